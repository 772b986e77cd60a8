// Stage file writing.
#include "assetkit/StageWriter.h"

#include "data/OutputStream.h"

namespace assetkit {

namespace {

void writeCellList(OutputStream& out, const std::vector<StageCellRecord>& list) {
    out.writeInt(static_cast<int>(list.size()));
    for (const StageCellRecord& r : list) {
        out.writeInt(r.kind);
        out.writeInt(r.row);
        out.writeInt(r.col);
    }
}

bool fail(std::string* error, const std::string& why) {
    if (error)
        *error = why;
    return false;
}

bool check(const StageModel& stage, std::string* error) {
    for (size_t i = 0; i < stage.events.size(); ++i) {
        const StageEventRecord& e = stage.events[i];
        const int want = StageWriter::payloadLength(e.kind);
        if (static_cast<int>(e.payload.size()) != want) {
            return fail(error, "event " + std::to_string(i) + " of kind " + std::to_string(e.kind) +
                                   " has " + std::to_string(e.payload.size()) +
                                   " payload values, needs " + std::to_string(want));
        }
    }
    if (stage.rows < 0 || stage.cols < 0)
        return fail(error, "negative map size");
    if (stage.cells.size() != static_cast<size_t>(stage.rows) * static_cast<size_t>(stage.cols)) {
        return fail(error, "the map has " + std::to_string(stage.cells.size()) +
                               " cell codes, needs rows * cols = " +
                               std::to_string(stage.rows * stage.cols));
    }
    return true;
}

}  // namespace

int StageWriter::payloadLength(int kind) {
    if (kind == 4 || kind == 20)
        return 6;
    if ((kind >= 1 && kind <= 6) || (kind >= 10 && kind <= 19))
        return 1;
    return 0;
}

std::vector<uint8_t> StageWriter::write(const StageModel& stage, std::string* error) {
    if (!check(stage, error))
        return {};
    OutputStream out;
    out.writeInt(stage.header);

    out.writeInt(static_cast<int>(stage.events.size()));
    for (const StageEventRecord& e : stage.events) {
        out.writeInt(e.kind);
        out.writeInt(e.reserved);
        for (int v : e.payload) out.writeInt(v);
    }

    out.writeInt(stage.rows);
    out.writeInt(stage.cols);
    out.writeInt(stage.mapUnused1);
    out.writeInt(stage.mapUnused2);
    for (int code : stage.cells) out.writeInt(code);

    writeCellList(out, stage.timbers);
    out.writeInt(static_cast<int>(stage.pieces.size()));
    for (const StagePieceRecord& p : stage.pieces) {
        out.writeInt(p.kind);
        out.writeInt(p.row);
        out.writeInt(p.col);
        out.writeInt(p.param);
    }
    writeCellList(out, stage.builders);
    writeCellList(out, stage.ice);
    writeCellList(out, stage.locks);
    writeCellList(out, stage.doors);
    return out.bytes();
}

}  // namespace assetkit

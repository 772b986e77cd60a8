// Stage file writing.
#include "assetkit/StageWriter.h"

#include "data/OutputStream.h"

namespace assetkit {

namespace {

// Checks an in-memory stage and then writes it as one run of ints: the header, the counted events,
// the map and the object lists. The check comes before the first write because event payloads and
// map cells carry no length of their own, so a wrong number of them would shift what follows. The
// object lists share one three-int record, except the pieces, which have a fourth value.
void writeCellList(OutputStream& out, const std::vector<StageCellRecord>& list) {
    out.writeInt(static_cast<int>(list.size()));
    for (const StageCellRecord& r : list) {
        out.writeInt(r.kind);
        out.writeInt(r.row);
        out.writeInt(r.col);
    }
}

// Returns false so that a check can report and leave in one statement; without an `error` string
// the reason is dropped.
bool fail(std::string* error, const std::string& why) {
    if (error)
        *error = why;
    return false;
}

bool check(const StageModel& stage, std::string* error) {
    for (size_t i = 0; i < stage.events.size(); ++i) {
        const StageEventRecord& e = stage.events[i];
        // The file does not store the payload's length, so the kind alone must fix it: an event of
        // kind 4 has to bring 6 values, one of kind 10 just 1.
        const int want = StageWriter::payloadLength(e.kind);
        if (static_cast<int>(e.payload.size()) != want) {
            return fail(error, "event " + std::to_string(i) + " of kind " + std::to_string(e.kind) +
                                   " has " + std::to_string(e.payload.size()) +
                                   " payload values, needs " + std::to_string(want));
        }
    }
    // Signs are tested before the unsigned product below. As unsigned values -1 times -1 wraps
    // round to 1, so a map of that size with one cell would otherwise pass.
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
    // The cells have no count in front; rows and cols, written above, tell how many follow.
    for (int code : stage.cells) out.writeInt(code);

    // Lists carry no tag, so their place in the enum's order is what identifies them. An empty one
    // still writes its zero count to keep that place.
    for (int l = 0; l < StageFormat::kListCount; ++l) {
        const auto list = static_cast<StageFormat::ObjectList>(l);
        if (list != StageFormat::kPieces) {
            writeCellList(out, stage.cellList(list));
            continue;
        }
        out.writeInt(static_cast<int>(stage.pieces.size()));
        for (const StagePieceRecord& p : stage.pieces) {
            out.writeInt(p.kind);
            out.writeInt(p.row);
            out.writeInt(p.col);
            out.writeInt(p.param);
        }
    }
    return out.bytes();
}

}  // namespace assetkit

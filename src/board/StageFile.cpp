// Reading stage files into records.
#include "board/StageFile.h"

#include <cstdint>

#include "data/InputStream.h"
#include "engine/Contract.h"

namespace {

using StageFormat::ObjectList;

// Refuses a count that is negative or claims more ints than the file has left.
bool checkCount(InputStream& in, int count, int recordInts, const std::string& list,
                std::string& error) {
    // Checked first, because a count read past the end means nothing.
    if (in.failed()) {
        error = "the file ends before the count of the " + list + " list";
        return false;
    }
    if (count < 0) {
        error = "the " + list + " list has a negative count (" + std::to_string(count) + ")";
        return false;
    }
    const int64_t intsLeft = in.remaining() / 4;
    // Multiplied in 64 bits: 1,000,000,000 claimed records of four ints make 4,000,000,000, beyond
    // a 32-bit int, and a wrapped product could pass. Refusing here also keeps a bad count from
    // driving the callers' loops and allocations.
    if (static_cast<int64_t>(count) * recordInts > intsLeft) {
        error = "the " + list + " list claims " + std::to_string(count) + " records of " +
                std::to_string(recordInts) + " ints, but only " + std::to_string(intsLeft) +
                " ints are left in the file";
        return false;
    }
    return true;
}

}  // namespace

bool StageFile::readHeader(InputStream& in, int& header, std::string& error) {
    header = in.readInt();
    if (in.failed()) {
        error = "the file ends inside its header";
        return false;
    }
    return true;
}

// Events vary in length, so the count check is only a lower bound and each record is checked again
// after its payload. On failure, out keeps the events read whole before the bad one.
bool StageFile::readEvents(InputStream& in, std::vector<StageEventRecord>& out,
                           std::string& error) {
    const int count = in.readInt();
    // Every event record holds at least its kind and reserved int.
    if (!checkCount(in, count, StageFormat::kEventHeadInts, "event", error))
        return false;
    for (int i = 0; i < count; ++i) {
        StageEventRecord record;
        record.kind = in.readInt();
        record.reserved = in.readInt();
        // The kind alone tells where the next event starts: kind 20 has six payload ints, eight in
        // all, while a kind without payload ends after two.
        const int length = StageFormat::eventPayloadLength(record.kind);
        for (int k = 0; k < length; ++k) record.payload.push_back(in.readInt());
        if (in.failed()) {
            error = "event " + std::to_string(i + 1) + " of " + std::to_string(count) + " (kind " +
                    std::to_string(record.kind) + ") runs past the end of the file";
            return false;
        }
        out.push_back(std::move(record));
    }
    return true;
}

bool StageFile::readMap(InputStream& in, StageFile& out, std::string& error) {
    out.rows = in.readInt();
    out.cols = in.readInt();
    out.mapUnused1 = in.readInt();
    out.mapUnused2 = in.readInt();
    if (in.failed()) {
        error = "the file ends inside the map's size";
        return false;
    }
    // Must come before the product below: within these limits rows * cols is at most 4096, so it
    // cannot overflow or be negative.
    if (out.rows < 1 || out.rows > StageFormat::kMaxRows || out.cols < 1 ||
        out.cols > StageFormat::kMaxCols) {
        error = "the map is " + std::to_string(out.rows) + " x " + std::to_string(out.cols) +
                " cells; a board has 1 to 64 rows and 1 to 64 columns";
        return false;
    }
    if (!checkCount(in, out.rows * out.cols, 1, "map cell", error))
        return false;
    // Allocated only once checkCount has found an int in the file for each cell; a 9 by 9 map
    // needs 81.
    out.cells.assign(static_cast<size_t>(out.rows * out.cols), 0);
    for (int& code : out.cells) code = in.readInt();
    return true;
}

bool StageFile::readList(InputStream& in, ObjectList list, std::vector<StagePieceRecord>& out,
                         std::string& error) {
    const int ints = StageFormat::recordInts(list);
    const std::string name = StageFormat::listName(list);
    const int count = in.readInt();
    // Records of one list have a fixed size, so this covers the whole list: 10 pieces need 40
    // ints, 10 locks need 30.
    if (!checkCount(in, count, ints, name, error))
        return false;
    for (int i = 0; i < count; ++i) {
        StagePieceRecord r;
        r.kind = in.readInt();
        r.row = in.readInt();
        r.col = in.readInt();
        if (ints == 4)
            r.param = in.readInt();
        if (in.failed()) {
            error = "record " + std::to_string(i + 1) + " of the " + name +
                    " list runs past the end of the file";
            return false;
        }
        out.push_back(r);
    }
    return true;
}

bool StageFile::read(InputStream& in, StageFile& out, std::string& error) {
    // Clears a reused record, since readEvents appends to its list; after a failure, out holds
    // what was read so far.
    out = StageFile();
    if (!readHeader(in, out.header, error) || !readEvents(in, out.events, error) ||
        !readMap(in, out, error)) {
        return false;
    }
    // The loop counter is also the list's place in the file, so ObjectList must keep the file's
    // order.
    for (int l = 0; l < StageFormat::kListCount; ++l) {
        const auto list = static_cast<ObjectList>(l);
        std::vector<StagePieceRecord> records;
        if (!readList(in, list, records, error))
            return false;
        // Pieces keep their param and have their own vector; cellList asserts on kPieces, so this
        // case must skip the loop below.
        if (list == StageFormat::kPieces) {
            out.pieces = std::move(records);
            continue;
        }
        for (const StagePieceRecord& r : records)
            out.cellList(list).push_back({r.kind, r.row, r.col});
    }
    return true;
}

// A stage file as records: what the file says, before anything is built from it. The reader
// here is the one every reader of stage files uses: the stage loader section by section (it
// builds each section's objects as it goes), the content compiler for whole files; assetkit's
// stage writer writes the same structure.
//
// A section that cannot be read whole is refused with the reason: a count or a record runs
// past the end, a count is negative, or the map is not 1 x 1 to 64 x 64.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "board/StageFormat.h"
#include "engine/Contract.h"

class InputStream;

struct StageEventRecord {
    int kind = 0;
    int reserved = 0;
    std::vector<int> payload;  // exactly StageFormat::eventPayloadLength(kind) values
};

// A record of the timber, builder, ice, lock and door lists.
struct StageCellRecord {
    int kind = 0;
    int row = 0;
    int col = 0;
};

struct StagePieceRecord {
    int kind = 0;
    int row = 0;
    int col = 0;
    int param = 0;
};

struct StageFile {
    int header = 0;
    std::vector<StageEventRecord> events;
    int rows = 0;
    int cols = 0;
    int mapUnused1 = 0;
    int mapUnused2 = 0;
    std::vector<int> cells;  // rows * cols codes: row 0 columns 0.., then row 1, ...
    std::vector<StageCellRecord> timbers;
    std::vector<StagePieceRecord> pieces;
    std::vector<StageCellRecord> builders;
    std::vector<StageCellRecord> ice;
    std::vector<StageCellRecord> locks;
    std::vector<StageCellRecord> doors;

    int& cell(int row, int col) { return cells[static_cast<size_t>(row * cols + col)]; }
    int cell(int row, int col) const { return cells[static_cast<size_t>(row * cols + col)]; }

    // The three-int list of the file (not the piece list). Inline, so that the stage writer
    // needs nothing of the board library but this header.
    std::vector<StageCellRecord>& cellList(StageFormat::ObjectList list) {
        ORCHARD_ASSERT(list != StageFormat::kPieces && list < StageFormat::kListCount,
                       "the piece list has four ints per record");
        std::vector<StageCellRecord>* lists[] = {&timbers, nullptr, &builders,
                                                 &ice,     &locks,  &doors};
        return *lists[list];
    }
    const std::vector<StageCellRecord>& cellList(StageFormat::ObjectList list) const {
        return const_cast<StageFile*>(this)->cellList(list);
    }

    // Reads a whole file from the stream's position; false with the reason in `error`.
    static bool read(InputStream& in, StageFile& out, std::string& error);

    // The sections, for a reader that acts on each as it is read. Each answers false with the
    // reason in `error` when its part of the file cannot be read whole.
    static bool readHeader(InputStream& in, int& header, std::string& error);
    static bool readEvents(InputStream& in, std::vector<StageEventRecord>& out, std::string& error);
    // rows, cols, the two unused ints and the cells.
    static bool readMap(InputStream& in, StageFile& out, std::string& error);
    // One object list; the records of three-int lists come with param 0.
    static bool readList(InputStream& in, StageFormat::ObjectList list,
                         std::vector<StagePieceRecord>& out, std::string& error);
};

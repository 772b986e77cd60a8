// Writer of stage files (".ocg") from an in-memory stage. Every value in the file is a
// big-endian 32-bit int; there are no strings, padding or lengths other than the counts:
//   header; event count, then per event: kind, reserved, payload (its length fixed by kind);
//   rows, cols, two unused ints, rows * cols cell codes (row 0, the bottom row, first);
//   six lists, each a count and records: timbers, pieces (with a parameter), builders, ice,
//   locks, doors.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetkit {

struct StageEventRecord {
    int kind = 0;
    int reserved = 0;
    std::vector<int> payload;  // exactly StageWriter::payloadLength(kind) values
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

struct StageModel {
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
};

class StageWriter {
public:
    // The number of payload ints the reader takes for an event kind: 6 for kinds 4 and 20,
    // 1 for kinds 1 to 6 and 10 to 19, 0 for every other kind.
    static int payloadLength(int kind);
    // The file's bytes; empty when the model cannot be read back as written (a payload of the
    // wrong length for its kind, a cell count other than rows * cols, a negative size), with
    // the reason in `error`.
    static std::vector<uint8_t> write(const StageModel& stage, std::string* error = nullptr);
};

}  // namespace assetkit

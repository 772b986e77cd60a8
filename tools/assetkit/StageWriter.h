// Writer of stage files (".ocg") from an in-memory stage: the records of board/StageFile.h, in
// the layout of board/StageFormat.h (every value a big-endian 32-bit int, no strings, padding
// or lengths other than the counts).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "board/StageFile.h"

namespace assetkit {

// The stage's records are the stage file reader's own.
using StageEventRecord = ::StageEventRecord;
using StageCellRecord = ::StageCellRecord;
using StagePieceRecord = ::StagePieceRecord;
using StageModel = ::StageFile;

class StageWriter {
public:
    // The number of payload ints the reader takes for an event kind: 6 for kinds 4 and 20,
    // 1 for kinds 1 to 6 and 10 to 19, 0 for every other kind.
    static int payloadLength(int kind) { return StageFormat::eventPayloadLength(kind); }
    // The file's bytes; empty when the model cannot be read back as written (a payload of the
    // wrong length for its kind, a cell count other than rows * cols, a negative size), with
    // the reason in `error`.
    static std::vector<uint8_t> write(const StageModel& stage, std::string* error = nullptr);
};

}  // namespace assetkit

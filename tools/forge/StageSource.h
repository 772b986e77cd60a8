// Stage sources: the text form of a stage file. A source holds the stage's rules, one per
// line, then its board as a grid of cell tokens (see StageGrid.h), top row first:
//
//   moves 20                      # or: time 90 (seconds)
//   scores 0 0 60 120 200 300     # points of a match of 1 to 6 entries
//   stars 5000                    # the score of three stars
//   mission red 20                # red green blue yellow purple timber cherry grass score
//   colours red green blue        # the colours of random pieces (red ... purple, orange)
//   gold 30                       # reward gold;   combo 100 (percent);   exp 10
//   bot 40 90                     # the greedy bot should win 40 % to 90 % of its games
//   board 10 9                    # rows and columns, counting row 0 and column 0
//   row 9  .  ?^ ?^ ?^ ...        # one line per row, from row rows-1 down to row 0
//
// Records the grid cannot say (unknown kinds, an order other than the grid's reading order,
// two records of one list on one cell) are written as raw lines after the grid, appended to
// their list: "timber|builder|ice|lock|door KIND ROW COL", "piece KIND ROW COL PARAM", and
// "cell ROW COL CODE" sets a cell code. "event KIND RESERVED PAYLOAD..." is a raw event and
// "header N" the header integer. The events keep the order of their lines.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "assetkit/StageWriter.h"
#include "forge/Diagnostics.h"
#include "forge/SourceText.h"

namespace forge {

// The largest number a named declaration of a stage source takes (moves, mission, scores ...);
// a stage file's value beyond it decompiles to a raw line.
constexpr int kStageSourceMax = 1000000000;

struct StageSource {
    assetkit::StageModel model;
    // The win rate ranges in percent that the designer intends for the greedy bot and for
    // the lookahead bot (`bot MIN MAX` or `bot greedy MIN MAX`; `bot lookahead MIN MAX`).
    std::optional<std::pair<int, int>> botWinRate;
    std::optional<std::pair<int, int>> lookaheadWinRate;
};

enum class StageChecks {
    Playable,  // also refuse stages the game cannot play as meant (no limit, no mission ...)
    FormOnly,  // only what the text itself must get right (for decompiled stage files)
};

// The stage a source describes; none when an error was reported.
std::optional<StageSource> parseStageSource(const SourceText& text, Diagnostics& diag,
                                            StageChecks checks = StageChecks::Playable);

// The source text of a stage, in the form parseStageSource reads back to the same model: the
// grid wherever it can say the records, raw lines otherwise.
std::string decompileStage(const assetkit::StageModel& stage);

// Reads a stage file's bytes into a model, as the stage loader reads them. None, with the
// reason, when the file is cut short, has a negative count or a map that is not 1 x 1 to
// 64 x 64. Bytes after the last list (which the loader never reads) are reported in
// `trailing`.
std::optional<assetkit::StageModel> readStageFile(const std::vector<uint8_t>& bytes,
                                                  std::string* error, size_t* trailing = nullptr);

}  // namespace forge

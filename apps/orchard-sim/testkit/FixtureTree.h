// A small asset tree for the runner's and the game screen's tests, built in code: piece and
// blast sprites whose collision shapes reach known cells, the game screen's sprites with short
// motions (so banners end in a few frames), obstacle, door and item sprites, every particle
// effect (a few small dots each), a small text font, digit sets, the shaders, a stage table
// and a few stage files written with the assetkit stage writer. It holds everything a stage
// loads, so a game on it logs no missing file; sounds and music are left out, since the
// headless audio back end only records what is played. It can be put into an in-memory file
// layer or written to a folder on disk.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "assetkit/StageWriter.h"

namespace engine {
class MemoryFiles;
}

namespace simtest {

// Frame counts of the screen's motions in this tree.
struct TreeMotions {
    static constexpr int kVictory = 6;
    static constexpr int kFailed = 4;
    static constexpr int kNoMoves = 5;
    static constexpr int kBanner = 3;  // "good", "great", "bonus_time"
    static constexpr int kArrow = 8;   // "up", "down", "left", "right"
    static constexpr int kTimeBegin = 5;
};

// Stage ids of the tree's stage table (each stage's file number is its id).
enum TreeStage {
    kWinnableStage = 1,    // 5 x 5, three colours, 15 swaps, collect 40 red
    kImpossibleStage = 2,  // the same board, 1 swap, collect 999 red
    kTimedStage = 3,       // 5 x 5, three colours, 60 s, collect 5 blue
    kNoMissionStage = 4,   // 5 x 5, three colours, 10 swaps, no mission
    kLargeStage = 5,       // 9 x 9, five colours, 40 swaps, collect 60 red (benchmarks)
};

using Tree = std::map<std::string, std::vector<uint8_t>>;

// An open board: rows x cols cells, every cell playable except row 0 and column 0, random
// jars everywhere, an entrance on every cell of the top row, the colours given.
assetkit::StageModel openBoard(int rows, int cols, const std::vector<int>& colors);
// Event records: swaps (kind 2), time (1), a colour mission (10 + colour - 1), the score
// table (4), stars (6).
void addSwaps(assetkit::StageModel& s, int swaps);
void addTime(assetkit::StageModel& s, int millis);
void addColorMission(assetkit::StageModel& s, int color, int target);
void addScoreTable(assetkit::StageModel& s);
void addStars(assetkit::StageModel& s, int threshold);

assetkit::StageModel treeStage(int id);
std::vector<uint8_t> stageBytes(const assetkit::StageModel& s);

// Everything: sprites, pictures, particles, the font, digits, shaders, the stage table and the
// stages above.
Tree fixtureTree();
void putTree(const Tree& tree, engine::MemoryFiles& files);
// Writes every file under root (root/base/...); false with the reason on failure.
bool writeTree(const Tree& tree, const std::string& root, std::string& error);

}  // namespace simtest

// One game played headless from start to outcome: the asset tree, the stage, the seed and the
// input (a log of touches, swipes by cell, or a bot) in; won or lost, stars, score, moves and
// time used, missions, frames and the hash of the final board out.
//
// The run is a pure function of its configuration: the virtual clock advances 1/30 s per
// frame in whole microseconds (frame n at start + floor(n / 30 s)), the game's random numbers
// are seeded with the run's seed after start-up, and nothing reads the wall clock. Every touch
// delivered is recorded in the result's log, which replays the run exactly.
//
// The application starts through the game's runtime object on the headless host's back ends,
// as every host starts it, with the stage loading screen as its first screen in place of the
// splash screen, after the start screen's resource loading (font, digit sets, screen pools).
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "sim/Bots.h"
#include "sim/InputLog.h"

class Game;

namespace engine {
class Files;
}

namespace sim {

struct RunConfig {
    // The asset tree on disk (the folder holding "base/"); empty with `files` set, or for a
    // run of a stage file alone (then nothing is drawn: no sprites, no shaders).
    std::string assetRoot;
    // An asset tree in memory, used instead of assetRoot when set (not owned).
    engine::Files* files = nullptr;
    int cityId = 1;
    // The stage id; 0 for the first stage of the tree's stage table (1 when a stage file is
    // played on a tree without one).
    int stageId = 0;
    // A stage file outside the stage table: a file on disk (stageFile) or a resource path of
    // the tree (stageResource, e.g. "data/stage/3.ocg"). Both empty: the stage table's file
    // for stageId.
    std::string stageFile;
    std::string stageResource;
    long seed = 1;
    std::vector<std::string> items;
    long maxFrames = 18000;

    // Input: touches by frame, swipes made one after another whenever the board is still,
    // or a bot ("random", "greedy").
    std::vector<TouchEvent> events;
    std::vector<Move> swipes;
    std::string bot;

    // Board dumps after these frames; a picture of this frame (real GL).
    std::set<long> dumpAt;
    long renderAt = -1;
    std::string renderFile;
    // Draw with real GL (EGL on Mesa) instead of the null back end.
    bool realGL = false;

    // Called after every frame (tests).
    std::function<void(long frame, Game* game)> observer;
    // Called just before every frame's step, once the bot has chosen and the frame's touches
    // are delivered (benchmarks time the game's own work apart from the bot's).
    std::function<void(long frame)> beforeStep;
};

struct MissionResult {
    std::string name;
    int count = 0;
    int target = 0;
};

struct RunResult {
    bool ok = false;
    std::string error;
    // The stage id the run played (the table's first when the configuration left it at 0).
    int stageId = 0;
    // "won", "lost" or "unfinished" (frame limit reached, or the input ran out on a board
    // that waits for a move).
    std::string outcome;
    int stars = 0;
    int score = 0;
    int movesUsed = 0;
    int movesMax = -1;  // -1: no swap limit
    int timeUsedMs = 0;
    int timeMaxMs = -1;  // -1: no time limit
    std::vector<MissionResult> missions;
    long frames = 0;
    std::string hash;
    std::vector<int> states;
    int swipesMade = 0;
    InputLog log;
    std::vector<std::pair<long, std::string>> dumps;
    bool rendered = false;
    // GL draw calls of the whole run and of its busiest frame (what batching saves).
    long drawCalls = 0;
    long busiestFrameDrawCalls = 0;
    long busiestFrame = 0;
};

RunResult runGame(const RunConfig& config);

// Puts the table's first stage in a configuration that leaves the stage at 0, reading the
// stage table of its tree; false with the reason when the table has no stage.
bool resolveStage(RunConfig& config, std::string& error);

// The swaps and time the player used, from the running stage's events: read when the stage is
// decided, before the bonus time of a won stage uses up what is left.
void readMovesAndTime(RunResult& r);
// Score, stars, missions, the game's states and the board hash of the running stage; the moves
// and time too unless the stage was decided (then they were read at that moment).
void readOutcome(RunResult& r, Game* game, bool decided);

std::string resultJson(const RunResult& r);
std::string resultText(const RunResult& r);

// The facts a recorded log carries about its run, and the configuration they describe.
void recordFacts(const RunConfig& config, const RunResult& result, InputLog& log);
bool configFromLog(const InputLog& log, RunConfig& config, std::string& error);

// Puts every static registry of the game back to its start-up state, so that runs in one
// process do not see each other (GameRuntime::resetGameStatics; runs do it themselves).
void resetGameStatics();

}  // namespace sim

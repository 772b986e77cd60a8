// The frames of a real 64 x 64 stage in play: a stage file written with the assetkit stage
// writer (63 x 63 playable cells of random pieces of five colours, an entrance on every cell
// of the top row, a swap limit, a colour mission and the score table), played by the random
// bot through the headless runner on the runner's fixture asset tree with the null GL back
// end. Random pieces make lines from the first frame, so the run has blasts, landings and
// entrances refilling the board throughout.
//
// One iteration is one game of kFrames frames; the time reported is the mean processor time
// of a frame of the game screen (its update and its draw, plus the bot's choice and the
// delivery of its touches), and the counters give the slowest such frame, the slowest
// update and draw of the game alone (`slowest_game_ms`), the slowest choice of the bot with
// its touches (`slowest_bot_ms`: the simulator's, not the game's) and the frames counted. Start-up and the loading screen are left out, except the loading screen's last
// frame, which updates the full board for the first time.
//
// BM_Stage64x64Building plays only the loading screen of the same stage (its 21 frames) and
// reports the processor time of its third frame, which reads the stage file (and builds the
// first of its 3969 pieces, each with its sprite, its actions and its swipe trackers), and, as
// counters, the slowest of the loading screen's other frames from the second on (the frames
// that build the rest of the pieces) and the slowest last frame (the full board's first
// update and the game screen's start).
//
// BM_Stage64x64FirstGame and BM_Stage64x64ContentFirstGame play the stage's game as the first
// game of a new process (this program started again, one process an iteration), where the
// games above are mostly a process's second and later: what a player's game pays once, for
// memory the process touches for the first time and one-time checks, lands there. The time
// reported is the mean processor time of the update and draw of the frame that puts the game
// screen up (the loading screen's last, the board's first update); the counters give that
// frame's minimum, median and maximum over the iterations, its median count of new pages
// (minor page faults), the slowest game frame of the game from there on, and the slowest of
// the loading screen's frames from the second on other than the building one (as
// BM_Stage64x64Building's other_loading_ms).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Files.h"
#include "sim/SimRun.h"
#include "testkit/FixtureTree.h"

namespace {

constexpr int kFrames = 240;
constexpr int kStageSize = 64;  // cells per side, row 0 and column 0 included
// The loading screen lives 21 frames; its third reads the stage and builds every piece.
constexpr int kLoadingFrames = 21;
constexpr int kBuildingFrame = 3;

// The processor time of this thread: on a shared machine, wall time would count the other
// programs' turns.
double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The 64 x 64 stage file.
std::vector<uint8_t> stageFileBytes() {
    assetkit::StageModel stage = simtest::openBoard(kStageSize, kStageSize, {1, 2, 3, 4, 5});
    simtest::addScoreTable(stage);
    simtest::addSwaps(stage, 500);
    simtest::addStars(stage, 50000);
    simtest::addColorMission(stage, 1, 100000);
    return simtest::stageBytes(stage);
}

// The fixture asset tree with the 64 x 64 stage at data/stage/64.ocg.
void putStage(engine::MemoryFiles& files) {
    simtest::Tree tree = simtest::fixtureTree();
    tree["base/data/stage/64.ocg"] = stageFileBytes();
    simtest::putTree(tree, files);
}

// Plays the games of `configure`'s runs and reports their frames (see the top of the file).
template <typename Configure>
void timeGames(benchmark::State& state, Configure configure) {
    double slowest = 0;
    double slowestStep = 0;    // the game's update and draw alone
    double slowestChoice = 0;  // the bot's choice and the delivery of its touches alone
    long slowestStepFrame = 0;
    long counted = 0;
    long swipes = 0;
    for (auto _ : state) {
        sim::RunConfig config;
        configure(config);
        config.bot = "random";
        config.seed = 7;
        config.maxFrames = kFrames;
        std::vector<double> frameSeconds;
        double last = threadSeconds();
        double stepStart = last;
        bool started = false;
        config.beforeStep = [&](long) { stepStart = threadSeconds(); };
        // Every frame from the one that puts the game screen up (the loading screen's last,
        // which updates the full board for the first time).
        config.observer = [&](long frame, Game* game) {
            const double now = threadSeconds();
            started = started || game != nullptr;
            if (started) {
                frameSeconds.push_back(now - last);
                if (now - stepStart > slowestStep) {
                    slowestStep = now - stepStart;
                    slowestStepFrame = frame;
                }
                slowestChoice = std::max(slowestChoice, stepStart - last);
            }
            last = now;
        };
        const sim::RunResult result = sim::runGame(config);
        if (!result.ok) {
            state.SkipWithError(result.error.c_str());
            return;
        }
        double total = 0;
        for (double s : frameSeconds) total += s;
        if (!frameSeconds.empty()) {
            state.SetIterationTime(total / static_cast<double>(frameSeconds.size()));
            slowest =
                std::max(slowest, *std::max_element(frameSeconds.begin(), frameSeconds.end()));
        }
        counted = static_cast<long>(frameSeconds.size());
        swipes = result.swipesMade;
    }
    state.counters["slowest_ms"] = slowest * 1000.0;
    state.counters["slowest_game_ms"] = slowestStep * 1000.0;
    state.counters["slowest_game_frame"] = static_cast<double>(slowestStepFrame);
    state.counters["slowest_bot_ms"] = slowestChoice * 1000.0;
    state.counters["frames"] = static_cast<double>(counted);
    state.counters["swipes"] = static_cast<double>(swipes);
}
void BM_Stage64x64(benchmark::State& state) {
    engine::MemoryFiles files;
    putStage(files);
    timeGames(state, [&](sim::RunConfig& config) {
        config.files = &files;
        config.stageResource = "data/stage/64.ocg";
    });
}
BENCHMARK(BM_Stage64x64)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// --- The first game of a process ---------------------------------------------------------

constexpr const char* kFirstGameArg = "--first-game-of-process";

// The minor page faults of this thread so far: each is a page touched for the first time.
long minorFaults() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt;
}

// Where the content tree is (ORCHARD_BENCH_ASSETS, default ./assets); empty when it is not.
std::string contentTree() {
    const char* fromEnv = std::getenv("ORCHARD_BENCH_ASSETS");
    const std::string assets = fromEnv != nullptr ? fromEnv : "assets";
    return std::filesystem::exists(assets + "/base/data/stage.data") ? assets : std::string();
}

// The child's side: plays one game of the stage on the fixture tree ("fixture") or the content
// tree ("content") and writes, for every frame, a line "frame update_and_draw_seconds
// minor_faults game_screen" to `out` (game_screen 1 from the frame that puts the game screen
// up). Returns the process's exit status.
int playFirstGame(const std::string& tree, int out) {
    sim::RunConfig config;
    engine::MemoryFiles files;
    std::string stageFile;
    if (tree == "content") {
        config.assetRoot = contentTree();
        if (config.assetRoot.empty())
            return 3;
        stageFile = (std::filesystem::temp_directory_path() /
                     ("orchard-bench-64-" + std::to_string(getpid()) + ".ocg"))
                        .string();
        const std::vector<uint8_t> bytes = stageFileBytes();
        std::ofstream file(stageFile, std::ios::binary);
        file.write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        config.stageFile = stageFile;
    } else {
        putStage(files);
        config.files = &files;
        config.stageResource = "data/stage/64.ocg";
    }
    config.bot = "random";
    config.seed = 7;
    config.maxFrames = kFrames;
    std::ostringstream lines;
    double stepStart = 0;
    long faultsBefore = 0;
    bool started = false;
    config.beforeStep = [&](long) {
        faultsBefore = minorFaults();
        stepStart = threadSeconds();
    };
    config.observer = [&](long frame, Game* game) {
        const double spent = threadSeconds() - stepStart;
        const long faults = minorFaults() - faultsBefore;
        started = started || game != nullptr;
        lines << frame << ' ' << spent << ' ' << faults << ' ' << (started ? 1 : 0) << '\n';
    };
    const sim::RunResult result = sim::runGame(config);
    if (!stageFile.empty())
        std::filesystem::remove(stageFile);
    if (!result.ok)
        return 4;
    const std::string text = lines.str();
    return write(out, text.data(), text.size()) == static_cast<ssize_t>(text.size()) ? 0 : 5;
}

struct FirstGameFrame {
    long frame = 0;
    double seconds = 0;
    long faults = 0;
    int gameScreen = 0;
};

// Starts this program again to play the first game of `tree` and reads its frames; empty
// with `error` set when the child failed.
std::vector<FirstGameFrame> firstGameInNewProcess(const std::string& tree, std::string& error) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        error = "no pipe";
        return {};
    }
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        const std::string fd = std::to_string(pipeEnds[1]);
        execl("/proc/self/exe", "board_stage_bench", kFirstGameArg, tree.c_str(), fd.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeEnds[1]);
    std::string text;
    char buffer[4096];
    ssize_t n = 0;
    while ((n = read(pipeEnds[0], buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<size_t>(n));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (child < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = "the game's process failed (status " + std::to_string(status) + ")";
        return {};
    }
    std::vector<FirstGameFrame> frames;
    std::istringstream in(text);
    FirstGameFrame f;
    while (in >> f.frame >> f.seconds >> f.faults >> f.gameScreen) frames.push_back(f);
    if (frames.empty() || frames.back().gameScreen == 0)
        error = "the game's process reported no frame of the game screen";
    return frames;
}

double medianOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

void timeFirstGames(benchmark::State& state, const std::string& tree) {
    if (tree == "content" && contentTree().empty()) {
        state.SkipWithError("no content tree at ORCHARD_BENCH_ASSETS or ./assets");
        return;
    }
    std::vector<double> first;
    std::vector<double> faults;
    double slowest = 0;
    long slowestFrame = 0;
    double slowestLoading = 0;
    for (auto _ : state) {
        std::string error;
        const std::vector<FirstGameFrame> frames = firstGameInNewProcess(tree, error);
        if (!error.empty()) {
            state.SkipWithError(error.c_str());
            return;
        }
        bool firstOfScreen = true;
        for (const FirstGameFrame& f : frames) {
            if (f.gameScreen == 0) {
                // As BM_Stage64x64Building: the first frame starts the runtime, the building
                // frame is its own figure there.
                if (f.frame > 1 && f.frame != kBuildingFrame)
                    slowestLoading = std::max(slowestLoading, f.seconds);
                continue;
            }
            if (firstOfScreen) {
                state.SetIterationTime(f.seconds);
                first.push_back(f.seconds);
                faults.push_back(static_cast<double>(f.faults));
                firstOfScreen = false;
            }
            if (f.seconds > slowest) {
                slowest = f.seconds;
                slowestFrame = f.frame;
            }
        }
    }
    state.counters["first_update_min_ms"] = *std::min_element(first.begin(), first.end()) * 1000.0;
    state.counters["first_update_median_ms"] = medianOf(first) * 1000.0;
    state.counters["first_update_max_ms"] = *std::max_element(first.begin(), first.end()) * 1000.0;
    state.counters["first_update_new_pages"] = medianOf(faults);
    state.counters["slowest_game_ms"] = slowest * 1000.0;
    state.counters["slowest_game_frame"] = static_cast<double>(slowestFrame);
    state.counters["other_loading_ms"] = slowestLoading * 1000.0;
}

void BM_Stage64x64FirstGame(benchmark::State& state) {
    timeFirstGames(state, "fixture");
}
BENCHMARK(BM_Stage64x64FirstGame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Stage64x64ContentFirstGame(benchmark::State& state) {
    timeFirstGames(state, "content");
}
BENCHMARK(BM_Stage64x64ContentFirstGame)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

void BM_Stage64x64Building(benchmark::State& state) {
    engine::MemoryFiles files;
    putStage(files);
    double slowestOther = 0;
    double lastFrame = 0;
    for (auto _ : state) {
        sim::RunConfig config;
        config.files = &files;
        config.stageResource = "data/stage/64.ocg";
        config.bot = "random";
        config.seed = 7;
        config.maxFrames = kLoadingFrames;
        double building = 0;
        double last = threadSeconds();
        config.observer = [&](long frame, Game* game) {
            const double now = threadSeconds();
            const double spent = now - last;
            last = now;
            if (frame == kBuildingFrame)
                building = spent;
            else if (game != nullptr)
                lastFrame = std::max(lastFrame, spent);
            else if (frame > 1)  // the first frame starts the runtime's clock and screens
                slowestOther = std::max(slowestOther, spent);
        };
        const sim::RunResult result = sim::runGame(config);
        if (!result.ok) {
            state.SkipWithError(result.error.c_str());
            return;
        }
        state.SetIterationTime(building);
    }
    state.counters["other_loading_ms"] = slowestOther * 1000.0;
    state.counters["last_loading_ms"] = lastFrame * 1000.0;
}
BENCHMARK(BM_Stage64x64Building)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The same stage on the built content tree (ORCHARD_BENCH_ASSETS, default ../assets beside
// this program's folder): the game's own sprites, particles and sealed pictures, where the
// fixture tree has few effects and pictures checked in full.
void BM_Stage64x64Content(benchmark::State& state) {
    const char* fromEnv = std::getenv("ORCHARD_BENCH_ASSETS");
    const std::string assets = fromEnv != nullptr ? fromEnv : "assets";
    if (!std::filesystem::exists(assets + "/base/data/stage.data")) {
        state.SkipWithError(("no content tree at " + assets + " (ORCHARD_BENCH_ASSETS)").c_str());
        return;
    }
    // One file per process: benchmarks run side by side on a shared machine must not write,
    // read and remove one another's stage file.
    const std::string stageFile = (std::filesystem::temp_directory_path() /
                                   ("orchard-bench-64-" + std::to_string(getpid()) + ".ocg"))
                                      .string();
    {
        const std::vector<uint8_t> bytes = stageFileBytes();
        std::ofstream out(stageFile, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
    timeGames(state, [&](sim::RunConfig& config) {
        config.assetRoot = assets;
        config.stageFile = stageFile;
    });
    std::filesystem::remove(stageFile);
}
BENCHMARK(BM_Stage64x64Content)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

// Started with kFirstGameArg, the program plays one first game for the benchmarks above;
// otherwise it runs the benchmarks.
int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], kFirstGameArg) == 0)
        return playFirstGame(argv[2], std::atoi(argv[3]));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

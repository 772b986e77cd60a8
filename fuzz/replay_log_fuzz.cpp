// Fuzz target: a replay log, read as `orchard-sim replay` reads it (the touches and the facts
// that configure the run), then played for a few frames on the tables and stages of a small
// asset tree in memory.
// Facts that would reach the disk (the asset folder, a stage file by path) are dropped, so
// every file the run opens is the tree's; the frame count is capped to keep runs short.
// Seeds are logs recorded on that tree.
#include <algorithm>
#include <string>

#include "FuzzTarget.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "sim/InputLog.h"
#include "sim/SimRun.h"
#include "testkit/FixtureTree.h"

namespace {

class QuietLog : public engine::LogSink {
public:
    void write(const std::string&, const std::string&) override {}
};

constexpr long kMaxFrames = 90;

// The fixture tree's tables and stages only: without pictures and sprites (which the game
// then goes without, logging each) a run costs milliseconds instead of the start screen's
// loads, and the campaign spends its time on the logs.
engine::MemoryFiles& tree() {
    static engine::MemoryFiles* files = [] {
        simtest::Tree data;
        for (auto& [path, bytes] : simtest::fixtureTree()) {
            if (path.rfind("base/data/", 0) == 0)
                data.emplace(path, std::move(bytes));
        }
        auto* f = new engine::MemoryFiles();
        simtest::putTree(data, *f);
        return f;
    }();
    return *files;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QuietLog quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    sim::InputLog log;
    std::string error;
    if (!sim::InputLog::parse(text, log, error))
        return 0;
    sim::RunConfig config;
    if (!sim::configFromLog(log, config, error))
        return 0;
    config.assetRoot.clear();
    config.stageFile.clear();
    config.files = &tree();
    config.maxFrames = std::clamp(config.maxFrames, 0L, kMaxFrames);
    engine::LogSink* previous = engine::setLogSink(&quiet);
    sim::runGame(config);
    // A run that stops early (a refused stage) leaves the game's statics to the next run.
    sim::resetGameStatics();
    engine::setLogSink(previous);
    return 0;
}

std::vector<std::vector<uint8_t>> orchardFuzzSeeds() {
    auto of = [](const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); };
    std::vector<std::vector<uint8_t>> seeds;
    static QuietLog quiet;
    engine::LogSink* previous = engine::setLogSink(&quiet);
    const struct {
        int stage;
        const char* bot;
        long seed;
    } runs[] = {{simtest::kWinnableStage, "greedy", 3}, {simtest::kTimedStage, "random", 4}};
    for (const auto& r : runs) {
        sim::RunConfig config;
        config.files = &tree();
        config.stageId = r.stage;
        config.bot = r.bot;
        config.seed = r.seed;
        config.maxFrames = kMaxFrames;
        const sim::RunResult result = sim::runGame(config);
        seeds.push_back(of(result.log.write()));
    }
    engine::setLogSink(previous);
    seeds.push_back(of("# stage 3\n# items 100,105,999\n# max_frames 40\n2 down 99 165\n"));
    seeds.push_back(of("# stage_resource data/stage/4.ocg\n# seed 9\n"));
    return seeds;
}

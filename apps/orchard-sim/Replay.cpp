// `orchard-sim replay LOG`: plays a recorded input log again and checks that the outcome and
// the final board's hash are the ones recorded.
#include <cstdio>
#include <iostream>
#include <string>

#include "Play.h"
#include "sim/Args.h"
#include "sim/InputLog.h"
#include "sim/Json.h"
#include "sim/SimRun.h"

// Rebuilds a run from a recorded log, plays it through the same sim::runGame that play uses, and
// compares two recorded facts with the new result. The steps depend on each other: the log is
// loaded, its facts are checked, the configuration is made from it, and only then is the asset
// tree checked, since the log may be what names it. Trouble before the run returns 2, a failed run
// 1, a mismatch 3.
int runReplayCommand(int argc, char** argv) {
    std::string path;
    std::string assets;
    bool json = false;
    bool realGL = false;
    CLI::App app(
        "Plays the touches of an input log recorded with 'play --record' on the stage, seed and\n"
        "items the log names, then compares the outcome and the hash of the final board with\n"
        "the recorded ones. Exits 0 when they match, 3 when not.",
        "orchard-sim replay");
    cli::configure(app);
    app.add_option("LOG", path, "the input log")->required()->type_name("LOG");
    app.add_option("--assets", assets, "the asset tree (default: the one the log names)")
        ->type_name("DIR");
    app.add_flag("--real-gl", realGL, "draw with real GL instead of the null back end");
    app.add_flag("--json", json, "print the outcome and the comparison as JSON");
    if (const int status = cli::parse(app, argc, argv, std::cout, std::cerr); status >= 0)
        return status;
    sim::InputLog log;
    std::string error;
    if (!sim::InputLog::load(path, log, error)) {
        std::fprintf(stderr, "orchard-sim replay: %s\n", error.c_str());
        return 2;
    }
    // A log is outside input: its facts pass the command line's checks before they are used.
    if (!sim::checkLogFacts(log, error)) {
        std::fprintf(stderr, "orchard-sim replay: %s: %s\n", path.c_str(), error.c_str());
        return 2;
    }
    sim::RunConfig config;
    // --assets and --real-gl are stored before configFromLog gets the configuration, so it can see
    // whether a tree was given; an empty assetRoot means that it was not.
    config.assetRoot = assets;
    config.realGL = realGL;
    if (!sim::configFromLog(log, config, error)) {
        std::fprintf(stderr, "orchard-sim replay: %s: %s\n", path.c_str(), error.c_str());
        return 2;
    }
    if (!sim::checkRunTree(config, error)) {
        std::fprintf(stderr, "orchard-sim replay: %s\n", error.c_str());
        return 2;
    }
    const sim::RunResult result = sim::runGame(config);
    if (!result.ok) {
        std::fprintf(stderr, "orchard-sim replay: %s\n", result.error.c_str());
        return 1;
    }
    const std::string wantOutcome = log.fact("outcome");
    const std::string wantHash = log.fact("hash");
    // Both facts must agree: the same outcome reached with a different final board still counts as
    // a mismatch.
    const bool matches = result.outcome == wantOutcome && result.hash == wantHash;
    if (json) {
        sim::Json j;
        // The new result and the recorded facts are printed side by side, so a reader of the JSON
        // can see which of the two differs.
        j.beginObject().key("result").raw(sim::resultJson(result));
        j.key("recorded").beginObject().key("outcome").value(wantOutcome);
        j.key("hash").value(wantHash).endObject();
        j.key("matches").value(matches).endObject();
        std::printf("%s\n", j.str().c_str());
    } else {
        std::printf("%s", sim::resultText(result).c_str());
        if (matches) {
            std::printf("replay matches the recording: %s, hash %s\n", result.outcome.c_str(),
                        result.hash.c_str());
        } else {
            std::printf("replay differs from the recording: %s, hash %s (recorded %s, hash %s)\n",
                        result.outcome.c_str(), result.hash.c_str(), wantOutcome.c_str(),
                        wantHash.c_str());
        }
    }
    // The mismatch has a status of its own, so a script can tell a game that played differently
    // from one that could not be played.
    return matches ? 0 : 3;
}

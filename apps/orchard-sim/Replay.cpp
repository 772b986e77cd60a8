// `orchard-sim replay LOG`: plays a recorded input log again and checks that the outcome and
// the final board's hash are the ones recorded.
#include <cstdio>
#include <string>

#include "Play.h"
#include "sim/Args.h"
#include "sim/InputLog.h"
#include "sim/Json.h"
#include "sim/SimRun.h"

namespace {

void usage(FILE* out) {
    std::fprintf(out,
                 "usage: orchard-sim replay LOG [--assets DIR] [--real-gl] [--json]\n"
                 "\n"
                 "Plays the touches of an input log recorded with 'play --record' on the stage,\n"
                 "seed and items the log names, then compares the outcome and the hash of the\n"
                 "final board with the recorded ones. Exits 0 when they match, 3 when not.\n"
                 "\n"
                 "  --assets DIR   the asset tree (default: the one the log names)\n"
                 "  --real-gl      draw with real GL instead of the null back end\n"
                 "  --json         print the outcome and the comparison as JSON\n"
                 "  --help         this text\n");
}

}  // namespace

int runReplayCommand(int argc, char** argv) {
    std::string path;
    std::string assets;
    bool json = false;
    bool realGL = false;
    for (int i = 0; i < argc; ++i) {
        const std::string opt = argv[i];
        if (opt == "--help" || opt == "-h") {
            usage(stdout);
            return 0;
        } else if (opt == "--json") {
            json = true;
        } else if (opt == "--real-gl") {
            realGL = true;
        } else if (opt == "--assets" && i + 1 < argc) {
            assets = argv[++i];
        } else if (path.empty() && !opt.empty() && opt[0] != '-') {
            path = opt;
        } else {
            std::fprintf(stderr, "orchard-sim replay: unknown argument '%s'\n", opt.c_str());
            usage(stderr);
            return 2;
        }
    }
    if (path.empty()) {
        std::fprintf(stderr, "orchard-sim replay: which log?\n");
        usage(stderr);
        return 2;
    }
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
    config.assetRoot = assets;
    config.realGL = realGL;
    if (!sim::configFromLog(log, config, error)) {
        std::fprintf(stderr, "orchard-sim replay: %s: %s\n", path.c_str(), error.c_str());
        return 2;
    }
    const sim::RunResult result = sim::runGame(config);
    if (!result.ok) {
        std::fprintf(stderr, "orchard-sim replay: %s\n", result.error.c_str());
        return 1;
    }
    const std::string wantOutcome = log.fact("outcome");
    const std::string wantHash = log.fact("hash");
    const bool matches = result.outcome == wantOutcome && result.hash == wantHash;
    if (json) {
        std::printf("{\"result\":%s,\"recorded\":{\"outcome\":%s,\"hash\":%s},\"matches\":%s}\n",
                    sim::resultJson(result).c_str(), sim::Json::quote(wantOutcome).c_str(),
                    sim::Json::quote(wantHash).c_str(), matches ? "true" : "false");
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
    return matches ? 0 : 3;
}

// `orchard-sim play`: plays one stage headless with touches from a log, swipes by cell or a
// bot, and prints the outcome; optionally records the input, dumps the board and renders a
// frame.
#include "Play.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "sim/Args.h"
#include "sim/SimRun.h"

namespace {

void usage(FILE* out) {
    std::fprintf(out,
                 "usage: orchard-sim play [OPTIONS]\n"
                 "\n"
                 "Plays one stage headless at virtual 30 frames a second and prints the outcome:\n"
                 "won or lost, stars, score, moves and time used, missions, frames, and a hash of\n"
                 "the final board. Input comes from a log, from swipes by cell, or from a bot; a\n"
                 "run is a function of the asset tree, the stage, the seed and the input.\n"
                 "\n"
                 "%s"
                 "  --record LOG        write the input log of the run (replays it exactly)\n"
                 "  --render FILE.png   write the frame given by --at, drawn with real GL\n"
                 "  --at FRAME          the frame --render draws\n"
                 "  --json              print the outcome (and dumps) as JSON\n"
                 "  --timing            also print the real time the run took (measured around\n"
                 "                      the run; the game itself never reads the wall clock)\n"
                 "  --stats             also print the GL draw calls a frame (average, busiest)\n"
                 "  --help              this text\n",
                 sim::runOptionsHelp());
}

}  // namespace

int runPlayCommand(int argc, char** argv) {
    sim::RunConfig config;
    std::string record;
    std::string render;
    long at = -1;
    bool json = false;
    bool timing = false;
    bool stats = false;
    const int status = sim::parseCommandLine(
        "play", argc, argv, config, usage, [&](const std::string& opt, int& i) {
            if (opt == "--json") {
                json = true;
            } else if (opt == "--timing") {
                timing = true;
            } else if (opt == "--stats") {
                stats = true;
            } else if ((opt == "--record" || opt == "--render" || opt == "--at") && i + 1 < argc) {
                const std::string value = argv[++i];
                if (opt == "--record") {
                    record = value;
                } else if (opt == "--render") {
                    render = value;
                } else if (!sim::parseLong(value, at, 1, 100000000)) {
                    std::fprintf(stderr,
                                 "orchard-sim play: --at wants a frame number, got '%s'\n",
                                 value.c_str());
                    return -1;
                }
            } else {
                return 0;
            }
            return 1;
        });
    if (status >= 0)
        return status;
    if (config.assetRoot.empty() && config.stageFile.empty()) {
        std::fprintf(stderr, "orchard-sim play: give --assets DIR (and a stage) or --stage-file\n");
        return 2;
    }
    if (render.empty() != (at < 0)) {
        std::fprintf(stderr, "orchard-sim play: --render and --at go together\n");
        return 2;
    }
    if (!render.empty()) {
        config.renderAt = at;
        config.renderFile = render;
    }
    if (!config.bot.empty() && (!config.events.empty() || !config.swipes.empty())) {
        std::fprintf(stderr, "orchard-sim play: a bot plays alone (no --input or --swipe)\n");
        return 2;
    }

    const auto started = std::chrono::steady_clock::now();
    const sim::RunResult result = sim::runGame(config);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (!result.ok) {
        std::fprintf(stderr, "orchard-sim play: %s\n", result.error.c_str());
        return 1;
    }
    if (!record.empty()) {
        std::string error;
        if (!result.log.save(record, error)) {
            std::fprintf(stderr, "orchard-sim play: %s\n", error.c_str());
            return 1;
        }
    }
    if (!render.empty() && !result.rendered) {
        std::fprintf(stderr, "orchard-sim play: the game ended at frame %ld, before --at %ld\n",
                     result.frames, at);
        return 1;
    }
    if (json) {
        std::string out = "{\"result\":" + sim::resultJson(result) + ",\"dumps\":[";
        for (size_t k = 0; k < result.dumps.size(); ++k) {
            out += (k ? "," : "") + result.dumps[k].second;
        }
        out += "]}";
        std::printf("%s\n", out.c_str());
    } else {
        std::printf("%s", sim::resultText(result).c_str());
        for (const auto& dump : result.dumps) std::printf("dump     %s\n", dump.second.c_str());
        if (!render.empty())
            std::printf("rendered frame %ld to %s\n", at, render.c_str());
        if (!record.empty())
            std::printf("recorded %zu touches to %s\n", result.log.events.size(), record.c_str());
    }
    if (timing) {
        std::fprintf(json ? stderr : stdout,
                     "timing   %ld frames in %.3f s of real time: %.0f frames per second, %.1f "
                     "times real time (30 frames per second)\n",
                     result.frames, seconds, result.frames / seconds,
                     result.frames / seconds / 30.0);
    }
    if (stats && result.frames > 0) {
        std::fprintf(json ? stderr : stdout,
                     "stats    %ld draw calls in %ld frames: %.1f a frame, at most %ld (frame %ld)\n",
                     result.drawCalls, result.frames,
                     static_cast<double>(result.drawCalls) / static_cast<double>(result.frames),
                     result.busiestFrameDrawCalls, result.busiestFrame);
    }
    return 0;
}

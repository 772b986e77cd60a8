// `orchard-sim play`: plays one stage headless with touches from a log, swipes by cell or a
// bot, and prints the outcome; optionally records the input, dumps the board and renders a
// frame.
#include "Play.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include "sim/Args.h"
#include "sim/Json.h"
#include "sim/SimRun.h"

// Builds one run configuration from the command line, hands it to sim::runGame and reports what
// comes back. Single values are checked while the line is parsed; rules that span options, such as
// --render with --at, are checked afterwards, before the game starts. The checks made here return
// 2 for a request that cannot be run and 1 for a run or an output file that failed. A finished
// game returns 0 whatever its outcome. With --json the timing and stats lines go to stderr, so
// that stdout holds one JSON document.
int runPlayCommand(int argc, char** argv) {
    sim::RunConfig config;
    std::string record;
    std::string render;
    long at = -1;
    bool json = false;
    bool timing = false;
    bool stats = false;
    CLI::App app(
        "Plays one stage headless at virtual 30 frames a second and prints the outcome: won or\n"
        "lost, stars, score, moves and time used, missions, frames, and a hash of the final\n"
        "board. Input comes from a log, from swipes by cell, or from a bot; a run is a function\n"
        "of the asset tree, the stage, the seed and the input.",
        "orchard-sim play");
    cli::configure(app);
    sim::addRunOptions(app, config);
    app.add_option("--record", record, "write the input log of the run (replays it exactly)")
        ->type_name("LOG");
    app.add_option("--render", render, "write the frame given by --at, drawn with real GL")
        ->type_name("FILE.png");
    app.add_option_function<std::string>(
           "--at",
           [&at](const std::string& v) {
               // The range starts at 1, which leaves the initial -1 free to mean that --at was not
               // given; parseLong leaves at untouched when it refuses the text.
               if (!sim::parseLong(v, at, 1, 100000000))
                   throw cli::UsageError("--at wants a frame number, got '" + v + "'");
           },
           "the frame --render draws")
        ->type_name("FRAME");
    app.add_flag("--json", json, "print the outcome (and dumps) as JSON");
    app.add_flag("--timing", timing,
                 "also print the real time the run took (measured around the run; the game "
                 "itself never reads the wall clock)");
    app.add_flag("--stats", stats, "also print the GL draw calls a frame (average, busiest)");
    // A negative status lets the command go on; zero or more is already its exit status.
    if (const int status = cli::parse(app, argc, argv, std::cout, std::cerr); status >= 0)
        return status;
    if (std::string error; !sim::checkRunTree(config, error)) {
        std::fprintf(stderr, "orchard-sim play: %s\n", error.c_str());
        return 2;
    }
    // The two tests are equal when both options are given or neither is. With --render alone this
    // compares false with true and the command is refused.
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
    // Only the game run lies between the two clock readings, so saving the log and printing are
    // not counted. The steady clock does not jump when the system time is set.
    const sim::RunResult result = sim::runGame(config);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (!result.ok) {
        std::fprintf(stderr, "orchard-sim play: %s\n", result.error.c_str());
        return 1;
    }
    // Saved before the render check below, so a game that ended before the --at frame still leaves
    // its recording although the command then returns 1.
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
        sim::Json j;
        j.beginObject().key("result").raw(sim::resultJson(result)).key("dumps").beginArray();
        // Each dump is JSON text already and goes in raw, as an element of the array.
        for (const auto& dump : result.dumps) j.raw(dump.second);
        j.endArray().endObject();
        std::printf("%s\n", j.str().c_str());
    } else {
        std::printf("%s", sim::resultText(result).c_str());
        for (const auto& dump : result.dumps) std::printf("dump     %s\n", dump.second.c_str());
        if (!render.empty())
            std::printf("rendered frame %ld to %s\n", at, render.c_str());
        if (!record.empty())
            std::printf("recorded %zu touches to %s\n", result.log.events.size(), record.c_str());
    }
    if (timing) {
        // For example, 900 frames in 1.5 s print as 600 frames per second and 20.0 times real
        // time.
        std::fprintf(json ? stderr : stdout,
                     "timing   %ld frames in %.3f s of real time: %.0f frames per second, %.1f "
                     "times real time (30 frames per second)\n",
                     result.frames, seconds, result.frames / seconds,
                     result.frames / seconds / 30.0);
    }
    // The frame count is the divisor of the average, so a run without frames prints no stats line.
    if (stats && result.frames > 0) {
        std::fprintf(json ? stderr : stdout,
                     "stats    %ld draw calls in %ld frames: %.1f a frame, at most %ld (frame %ld)\n",
                     result.drawCalls, result.frames,
                     static_cast<double>(result.drawCalls) / static_cast<double>(result.frames),
                     result.busiestFrameDrawCalls, result.busiestFrame);
    }
    return 0;
}

// orchard-sim: the headless runner of the game.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "App.h"
#include "Batch.h"
#include "FrameDriver.h"
#include "Play.h"
#include "StageDump.h"
#include "cli/CommandLine.h"

namespace {

// A command that takes argc/argv, given the arguments after its name.
cli::Command command(const char* name, const char* summary, int (*run)(int, char**)) {
    // The function pointer is captured by value, so the returned command stays usable after this
    // call ends.
    return {name, summary, [run](const std::vector<std::string>& args) {
                std::vector<std::string> copy = args;
                // The arguments come in as const, while run wants writable char pointers. The
                // pointers lead into this copy, which must stay unchanged in size until run
                // returns.
                std::vector<char*> argv;
                for (std::string& a : copy) argv.push_back(a.data());
                // Ends the array with a null, as C programs expect of argv, without counting it:
                // two arguments give an argc of 2 and an array of three entries.
                argv.push_back(nullptr);
                return run(static_cast<int>(copy.size()), argv.data());
            }};
}

int dispatch(int argc, char** argv) {
    const std::vector<cli::Command> commands = {
        command("frames", "run the application frame headless over demonstration layers",
                runFramesCommand),
        command("stage", "print a stage file as JSON, loaded through the stage loader",
                runStageCommand),
        command("play", "play one stage with a log, swipes or a bot and print the outcome",
                runPlayCommand),
        command("replay", "play a recorded input log again and check its outcome and hash",
                runReplayCommand),
        command("batch", "play many games of a stage with a bot and summarise them",
                runBatchCommand),
        command("app", "run the whole game from start-up with taps and a bot, records kept",
                runAppCommand),
    };
    return cli::dispatch("orchard-sim", "The headless runner of the game.", commands,
                         std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}

}  // namespace

int main(int argc, char** argv) {
    const int status = dispatch(argc, argv);
    // What was printed must have reached its file: a full disk under "> out.json" fails.
    std::cout.flush();
    // ferror also catches a write that failed earlier, even when this last flush succeeds, and the
    // stream's own state covers what went through std::cout.
    if (std::fflush(stdout) != 0 || std::ferror(stdout) || !std::cout) {
        std::fprintf(stderr, "orchard-sim: cannot write the output: %s\n", std::strerror(errno));
        // A command that failed keeps its own status; only a success is turned into 1.
        return status == 0 ? 1 : status;
    }
    return status;
}

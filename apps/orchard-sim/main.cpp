// orchard-sim: the headless runner of the game.
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "App.h"
#include "Batch.h"
#include "FrameDriver.h"
#include "Play.h"
#include "StageDump.h"

namespace {
void usage(FILE* out) {
    std::fprintf(out,
                 "usage: orchard-sim COMMAND [ARGS]\n"
                 "\n"
                 "commands:\n"
                 "  frames   run the application frame headless over demonstration layers\n"
                 "  stage    print a stage file as JSON, loaded through the stage loader\n"
                 "  play     play one stage with a log, swipes or a bot and print the outcome\n"
                 "  replay   play a recorded input log again and check its outcome and hash\n"
                 "  batch    play many games of a stage with a bot and summarise them\n"
                 "  app      run the whole game from start-up with taps and a bot, records kept\n"
                 "\n"
                 "Run 'orchard-sim COMMAND --help' for the options of a command.\n");
}

int dispatch(int argc, char** argv) {
    if (argc < 2 || !std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h")) {
        usage(argc < 2 ? stderr : stdout);
        return argc < 2 ? 2 : 0;
    }
    if (!std::strcmp(argv[1], "frames")) return runFramesCommand(argc - 2, argv + 2);
    if (!std::strcmp(argv[1], "stage")) return runStageCommand(argc - 2, argv + 2);
    if (!std::strcmp(argv[1], "play")) return runPlayCommand(argc - 2, argv + 2);
    if (!std::strcmp(argv[1], "replay")) return runReplayCommand(argc - 2, argv + 2);
    if (!std::strcmp(argv[1], "batch")) return runBatchCommand(argc - 2, argv + 2);
    if (!std::strcmp(argv[1], "app")) return runAppCommand(argc - 2, argv + 2);
    std::fprintf(stderr, "orchard-sim: unknown command '%s'\n", argv[1]);
    usage(stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const int status = dispatch(argc, argv);
    // What was printed must have reached its file: a full disk under "> out.json" fails.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "orchard-sim: cannot write the output: %s\n", std::strerror(errno));
        return status == 0 ? 1 : status;
    }
    return status;
}

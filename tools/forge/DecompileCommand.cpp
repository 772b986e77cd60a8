// orchard-forge decompile-stage: prints a stage file in its source form.
#include "engine/Files.h"
#include "forge/Commands.h"
#include "forge/StageSource.h"

namespace forge {

namespace {

const char* const kUsage =
    "usage: orchard-forge decompile-stage FILE\n"
    "\n"
    "Prints the stage file FILE (a .ocg file) as a stage source on standard output, in the\n"
    "form content/stages/N.txt uses; building that text gives the same bytes back. Records\n"
    "the board grid cannot hold are printed as raw lines after the grid. Exit status 1 when\n"
    "the file cannot be read as a stage.\n";

}  // namespace

int runDecompileStageCommand(const Args& args, std::ostream& out, std::ostream& err) {
    if (wantsHelp(args)) {
        out << kUsage;
        return 0;
    }
    if (args.size() != 1 || args[0].empty() || args[0][0] == '-') {
        err << kUsage;
        return 2;
    }
    std::vector<uint8_t> bytes;
    std::string error;
    if (!engine::readWholeFile(args[0], bytes, error)) {
        err << error << '\n';
        return 1;
    }
    size_t trailing = 0;
    const auto stage = readStageFile(bytes, &error, &trailing);
    if (!stage) {
        err << args[0] << ": not a stage file: " << error << '\n';
        return 1;
    }
    if (trailing) {
        err << args[0] << ": warning: " << trailing
            << " byte(s) after the last list are not part of the stage and are dropped\n";
    }
    out << decompileStage(*stage);
    return 0;
}

}  // namespace forge

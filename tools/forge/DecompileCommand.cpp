// orchard-forge decompile-stage: prints a stage file in its source form.
#include "cli/CommandLine.h"
#include "engine/Files.h"
#include "forge/Commands.h"
#include "forge/StageSource.h"

namespace forge {

int runDecompileStageCommand(const Args& args, std::ostream& out, std::ostream& err) {
    CLI::App app(
        "Prints the stage file FILE (a .ocg file) as a stage source on standard output, in the\n"
        "form content/stages/N.txt uses; building that text gives the same bytes back. Records\n"
        "the board grid cannot hold are printed as raw lines after the grid. Exit status 1 when\n"
        "the file cannot be read as a stage.",
        "orchard-forge decompile-stage");
    cli::configure(app);
    std::string file;
    app.add_option("FILE", file, "the stage file")->required()->type_name("FILE");
    if (const int status = cli::parse(app, args, out, err); status >= 0)
        return status;
    std::vector<uint8_t> bytes;
    std::string error;
    if (!engine::readWholeFile(file, bytes, error)) {
        err << error << '\n';
        return 1;
    }
    size_t trailing = 0;
    const auto stage = readStageFile(bytes, &error, &trailing);
    if (!stage) {
        err << file << ": not a stage file: " << error << '\n';
        return 1;
    }
    // Left-over bytes do not fail the command: it warns, prints the stage and still returns 0.
    // With 4 such bytes, the printed text stands for a file 4 bytes shorter.
    if (trailing) {
        err << file << ": warning: " << trailing
            << " byte(s) after the last list are not part of the stage and are dropped\n";
    }
    out << decompileStage(*stage);
    return 0;
}

}  // namespace forge

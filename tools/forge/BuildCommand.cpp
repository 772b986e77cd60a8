// orchard-forge build: compiles the content sources into the runtime asset tree.
#include "cli/CommandLine.h"
#include "forge/BuildContext.h"
#include "forge/Commands.h"

namespace forge {

// Turns the command line into BuildOptions and hands them to runBuild with a fresh OutputTree,
// Diagnostics and Progress. Diagnostics go to `err` and progress lines to `out`, so --quiet
// silences only the latter. The exit status is 2 for a missing output folder, 1 when the build
// fails and 0 when it succeeds.
int runBuildCommand(const Args& args, std::ostream& out, std::ostream& err) {
    CLI::App app(
        "Compiles the content sources under SOURCES (normally content/) into the runtime tree\n"
        "ASSETS/base/... that the game reads. The same sources always give the same bytes.\n"
        "Errors are printed as 'file:line: what is wrong'; with any error nothing is written\n"
        "and the exit status is 1. Files already up to date are left untouched; files an\n"
        "earlier build wrote and this one no longer makes are removed.",
        "orchard-forge build");
    cli::configure(app);
    BuildOptions options;
    bool quiet = false;
    bool dryRun = false;
    std::string sources, output;
    app.add_option("SOURCES", sources, "the content sources")->required()->type_name("SOURCES");
    app.add_option("-o", output, "the asset root to write (required unless --dry-run)")
        ->type_name("ASSETS");
    app.add_flag("--dry-run", dryRun, "build in memory and report, write nothing");
    app.add_flag("--quiet", quiet, "no progress lines, only diagnostics");
    // Zero or more means the parser has settled the command, as after --help or a usage error; a
    // negative status lets the build go on.
    if (const int status = cli::parse(app, args, out, err); status >= 0)
        return status;
    // The parser cannot mark -o as required because --dry-run waives it, so the pair is checked by
    // hand.
    if (output.empty() && !dryRun) {
        err << "orchard-forge build: give -o ASSETS, the asset root to write (or --dry-run)\n";
        return 2;
    }
    options.sources = sources;
    if (!output.empty())
        options.output = output;
    options.writeToDisk = !dryRun;
    Diagnostics diag(&err);
    Progress progress(quiet ? nullptr : &out);
    OutputTree tree;
    return runBuild(options, tree, diag, progress) ? 0 : 1;
}

}  // namespace forge

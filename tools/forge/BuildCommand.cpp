// orchard-forge build: compiles the content sources into the runtime asset tree.
#include "forge/BuildContext.h"
#include "forge/Commands.h"

namespace forge {

namespace {

const char* const kUsage =
    "usage: orchard-forge build SOURCES -o ASSETS [--dry-run] [--quiet]\n"
    "\n"
    "Compiles the content sources under SOURCES (normally content/) into the runtime tree\n"
    "ASSETS/base/... that the game reads. The same sources always give the same bytes.\n"
    "Errors are printed as 'file:line: what is wrong'; with any error nothing is written\n"
    "and the exit status is 1. Files already up to date are left untouched; files an\n"
    "earlier build wrote and this one no longer makes are removed.\n"
    "\n"
    "  -o ASSETS   the asset root to write (required unless --dry-run)\n"
    "  --dry-run   build in memory and report, write nothing\n"
    "  --quiet     no progress lines, only diagnostics\n";

}  // namespace

int runBuildCommand(const Args& args, std::ostream& out, std::ostream& err) {
    if (wantsHelp(args)) {
        out << kUsage;
        return 0;
    }
    BuildOptions options;
    bool quiet = false;
    bool haveSources = false;
    bool haveOutput = false;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "-o" && i + 1 < args.size()) {
            options.output = args[++i];
            haveOutput = true;
        } else if (args[i] == "--dry-run") {
            options.writeToDisk = false;
        } else if (args[i] == "--quiet") {
            quiet = true;
        } else if (!haveSources && !args[i].empty() && args[i][0] != '-') {
            options.sources = args[i];
            haveSources = true;
        } else {
            err << "orchard-forge build: unexpected argument '" << args[i] << "'\n" << kUsage;
            return 2;
        }
    }
    if (!haveSources || (!haveOutput && options.writeToDisk)) {
        err << kUsage;
        return 2;
    }
    Diagnostics diag(&err);
    Progress progress(quiet ? nullptr : &out);
    OutputTree tree;
    return runBuild(options, tree, diag, progress) ? 0 : 1;
}

}  // namespace forge

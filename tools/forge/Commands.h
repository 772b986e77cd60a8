// The command line of orchard-forge: one function per command, registered in the table in
// Commands.cpp. Every command declares its options on a CLI11 parser
// (cli/CommandLine.h): --help (or -h) prints its usage on `out` and exits 0, a usage error is
// named on `err` with exit 2.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace forge {

using Args = std::vector<std::string>;

struct ForgeCommand {
    const char* name;
    const char* summary;
    int (*run)(const Args& args, std::ostream& out, std::ostream& err);
};

const std::vector<ForgeCommand>& forgeCommands();

// The whole command line (args without the program name); answers the exit status.
int runForge(const Args& args, std::ostream& out, std::ostream& err);

// build SOURCES -o ASSETS
int runBuildCommand(const Args& args, std::ostream& out, std::ostream& err);

// decompile-stage FILE
int runDecompileStageCommand(const Args& args, std::ostream& out, std::ostream& err);

// check ASSETS
int runCheckCommand(const Args& args, std::ostream& out, std::ostream& err);

}  // namespace forge

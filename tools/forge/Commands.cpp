// The command table and dispatch of orchard-forge.
#include "forge/Commands.h"

#include "forge/Preview.h"

#include <algorithm>

namespace forge {

const std::vector<ForgeCommand>& forgeCommands() {
    static const std::vector<ForgeCommand> table = {
        {"build", "compile the content sources into the runtime asset tree", runBuildCommand},
        {"decompile-stage", "print a stage file in its source form", runDecompileStageCommand},
        {"check", "list the resources the game asks for that an asset tree lacks", runCheckCommand},
        {"preview", "draw contact sheets of every sprite motion and particle effect",
         runPreviewCommand},
    };
    return table;
}

bool wantsHelp(const Args& args) {
    for (const std::string& a : args) {
        if (a == "--help" || a == "-h")
            return true;
    }
    return false;
}

namespace {

void usage(std::ostream& out) {
    out << "usage: orchard-forge COMMAND [ARGS]\n\ncommands:\n";
    for (const ForgeCommand& c : forgeCommands()) {
        std::string name = c.name;
        name.resize(std::max<size_t>(name.size() + 2, 18), ' ');
        out << "  " << name << c.summary << '\n';
    }
    out << "\nRun 'orchard-forge COMMAND --help' for the options of a command.\n";
}

}  // namespace

int runForge(const Args& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        usage(err);
        return 2;
    }
    if (args[0] == "--help" || args[0] == "-h") {
        usage(out);
        return 0;
    }
    for (const ForgeCommand& c : forgeCommands()) {
        if (args[0] == c.name)
            return c.run(Args(args.begin() + 1, args.end()), out, err);
    }
    err << "orchard-forge: unknown command '" << args[0] << "'\n";
    usage(err);
    return 2;
}

}  // namespace forge

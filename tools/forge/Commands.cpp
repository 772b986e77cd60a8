// The command table and dispatch of orchard-forge.
#include "forge/Commands.h"

#include "cli/CommandLine.h"
#include "forge/Preview.h"

namespace forge {

// Holds the command table and runs the command line through it. runForge wraps each row in a
// function that already knows the output streams and gives the list to cli::dispatch, so a new
// command needs only a row here and a function with the same signature.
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

int runForge(const Args& args, std::ostream& out, std::ostream& err) {
    std::vector<cli::Command> commands;
    for (const ForgeCommand& c : forgeCommands()) {
        // `c` refers to a row of the static table, and the streams belong to the caller, so the
        // captured references hold for the whole dispatch.
        commands.push_back({c.name, c.summary, [&c, &out, &err](const std::vector<std::string>& a) {
                                return c.run(a, out, err);
                            }});
    }
    return cli::dispatch("orchard-forge", "The content compiler of the game.", commands, args, out,
                         err);
}

}  // namespace forge

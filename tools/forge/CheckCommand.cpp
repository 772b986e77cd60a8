// orchard-forge check: lists every resource the game asks for that an asset tree lacks.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "forge/Commands.h"
#include "forge/GameResources.h"

namespace forge {

namespace {

const char* const kUsage =
    "usage: orchard-forge check ASSETS\n"
    "\n"
    "Looks in the asset root ASSETS (the folder holding base/) for every resource the game\n"
    "asks for: digit sets, font, sprites, effects and particles of the pieces and the game\n"
    "screen, shaders, sounds and music, the three tables, the stage file of every stage in\n"
    "the stage table and the marker sprite of every city in the world map table. Prints one\n"
    "line per missing resource, 'missing: PATH (who asks)', then a summary. Exit status 1\n"
    "when anything is missing.\n";

using TableReader = std::optional<std::vector<GameResource>> (*)(const std::vector<uint8_t>&,
                                                                 std::string*);

// Adds what a table of the tree names to `wanted`. An absent table adds nothing (the fixed
// list already reports it missing); a damaged one is named.
void addTableResources(const std::filesystem::path& root, const std::string& table,
                       TableReader read, std::vector<GameResource>& wanted, std::ostream& out) {
    std::ifstream in(root / table, std::ios::binary);
    if (!in)
        return;
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    std::string error;
    if (auto named = read(bytes, &error)) {
        wanted.insert(wanted.end(), named->begin(), named->end());
    } else {
        out << "damaged: " << table << " (" << error << ")\n";
    }
}

}  // namespace

int runCheckCommand(const Args& args, std::ostream& out, std::ostream& err) {
    if (wantsHelp(args)) {
        out << kUsage;
        return 0;
    }
    if (args.size() != 1 || args[0].empty() || args[0][0] == '-') {
        err << kUsage;
        return 2;
    }
    const std::filesystem::path root = args[0];
    std::error_code ec;
    if (!std::filesystem::is_directory(root, ec)) {
        err << args[0] << ": no such folder\n";
        return 1;
    }
    std::vector<GameResource> wanted = gameResources();
    addTableResources(root, "base/data/stage.data", stageTableResources, wanted, out);
    addTableResources(root, "base/data/world_map.data", worldTableResources, wanted, out);
    size_t missing = 0;
    for (const GameResource& r : wanted) {
        if (std::filesystem::is_regular_file(root / r.path, ec))
            continue;
        out << "missing: " << r.path << " (" << r.why << ")\n";
        ++missing;
    }
    out << "check: " << wanted.size() - missing << " of " << wanted.size() << " resources present";
    if (missing)
        out << ", " << missing << " missing";
    out << '\n';
    return missing ? 1 : 0;
}

}  // namespace forge

// orchard-forge check: lists every resource the game asks for that an asset tree lacks.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <system_error>

#include "cli/CommandLine.h"
#include "engine/Files.h"
#include "forge/Commands.h"
#include "forge/GameMotions.h"
#include "forge/GameResources.h"
#include "forge/StageSource.h"
#include "forge/StageWindow.h"
#include "graphics/TextureAtlas.h"

namespace forge {

namespace {

using TableReader = std::optional<std::vector<GameResource>> (*)(const std::vector<uint8_t>&,
                                                                 std::string*);

// Adds what a table of the tree names to `wanted`. An absent table adds nothing (the fixed
// list already reports it missing); a damaged one is named.
void addTableResources(const std::filesystem::path& root, const std::string& table,
                       TableReader read, std::vector<GameResource>& wanted, std::ostream& out,
                       size_t& damaged) {
    // symlink_status looks at the link itself, so a dangling link counts as present here and goes
    // on to the read, whose failure names the table.
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(root / table, ec)))
        return;
    std::vector<uint8_t> bytes;
    std::string error;
    if (!engine::readWholeFile((root / table).string(), bytes, error)) {
        // The cut relies on the message opening with the full path and two separator characters;
        // the line already names the table by its path in the tree.
        out << "damaged: " << table << " (" << error.substr((root / table).string().size() + 2)
            << ")\n";
        ++damaged;
        return;
    }
    if (auto named = read(bytes, &error)) {
        // Appended without removing duplicates, so a path that is asked for twice is checked,
        // reported and counted twice.
        wanted.insert(wanted.end(), named->begin(), named->end());
    } else {
        out << "damaged: " << table << " (" << error << ")\n";
        ++damaged;
    }
}

// Names every stage file of the tree that has playable cells the screen cannot show, one line
// each, 'off the screen: PATH (who asks): CELLS: outside ...'; returns how many. A stage file
// that cannot be read is left to the game's own refusal.
size_t checkStagesOnScreen(const std::filesystem::path& root,
                           const std::vector<GameResource>& wanted, std::ostream& out) {
    size_t count = 0;
    std::error_code ec;
    for (const GameResource& r : wanted) {
        // The length is tested before the compare because size() - 4 is unsigned and would wrap
        // for a shorter path. Stage files that are absent are passed over here, since the caller
        // has already listed them as missing.
        if (r.path.size() < 4 || r.path.compare(r.path.size() - 4, 4, ".ocg") != 0 ||
            !std::filesystem::is_regular_file(root / r.path, ec))
            continue;
        std::vector<uint8_t> bytes;
        std::string error;
        if (!engine::readWholeFile((root / r.path).string(), bytes, error))
            continue;
        const auto stage = readStageFile(bytes, &error);
        if (!stage)
            continue;
        const auto cells = cellsOffScreen(*stage);
        if (cells.empty())
            continue;
        out << "off the screen: " << r.path << " (" << r.why << "): " << nameCells(cells)
            << offScreenReason() << '\n';
        // Counts stage files, not cells: a stage with five cells off the screen adds one.
        ++count;
    }
    return count;
}

}  // namespace

int runCheckCommand(const Args& args, std::ostream& out, std::ostream& err) {
    CLI::App app(
        "Looks in the asset root ASSETS (the folder holding base/) for every resource the game\n"
        "asks for: digit sets, font, sprites, effects and particles of the pieces and the game\n"
        "screen, shaders, sounds and music, the three tables, the stage file of every stage in\n"
        "the stage table and the marker sprite of every city in the world map table, and every\n"
        "motion the game plays on a sprite it asks for. Prints one line per missing resource,\n"
        "'missing: PATH (who asks)', per missing motion, 'missing motion: PATH \"NAME\" (who\n"
        "asks)', one per table that cannot be read, 'damaged: PATH (why)', one per stage file\n"
        "with playable cells the screen cannot show, 'off the screen: PATH (who asks): CELLS',\n"
        "then a summary. Exit status 1 when anything is missing, damaged or off the screen.",
        "orchard-forge check");
    cli::configure(app);
    std::string assets;
    app.add_option("ASSETS", assets, "the asset tree")->required()->type_name("ASSETS");
    if (const int status = cli::parse(app, args, out, err); status >= 0)
        return status;
    const std::filesystem::path root = assets;
    std::error_code ec;
    // A missing folder is named on `err` and ends with status 1, the same as a failed check, while
    // the findings below go to `out`.
    if (!std::filesystem::is_directory(root, ec)) {
        err << assets << ": no such folder\n";
        return 1;
    }
    // The fixed list comes first and the two tables add to it. The list has to be complete before
    // the loops below, which look for its files and examine its stages.
    std::vector<GameResource> wanted = gameResources();
    size_t damaged = 0;
    addTableResources(root, "base/data/stage.data", stageTableResources, wanted, out, damaged);
    addTableResources(root, "base/data/world_map.data", worldTableResources, wanted, out, damaged);
    // Pictures packed into atlas pages are present when the table names them and their page
    // is there.
    std::map<std::string, AtlasRegion> packed;
    {
        std::vector<uint8_t> bytes;
        std::string error;
        const std::filesystem::path index = root / "base" / TextureAtlas::kIndexName;
        // An absent index is no finding in itself: `packed` stays empty and every picture then has
        // to be a file of its own.
        if (std::filesystem::exists(index, ec)) {
            // The parse runs only when the read succeeded, so `error` holds the reason of
            // whichever step failed.
            if (!engine::readWholeFile(index.string(), bytes, error) ||
                !TextureAtlas::parseIndex(bytes, "base/", packed, error)) {
                out << "damaged: base/" << TextureAtlas::kIndexName << " (" << error << ")\n";
                ++damaged;
                // Drops whatever a failed parse could have left in the map, so that no picture
                // counts as present on the word of a damaged index.
                packed.clear();
            }
        }
    }
    size_t missing = 0;
    for (const GameResource& r : wanted) {
        // A file of its own is enough and the atlas is then not consulted. Otherwise both the
        // index entry and its page file are needed: a picture listed on a page that is absent is
        // reported missing under its own path, not the page's.
        if (std::filesystem::is_regular_file(root / r.path, ec))
            continue;
        const auto region = packed.find(r.path);
        if (region != packed.end() && std::filesystem::is_regular_file(root / region->second.page, ec))
            continue;
        out << "missing: " << r.path << " (" << r.why << ")\n";
        ++missing;
    }
    // Runs after the loop above so that the missing stage files it skips have already been named.
    const size_t offScreen = checkStagesOnScreen(root, wanted, out);
    size_t missingMotions = 0;
    // A sprite that is there but lacks a motion the game plays draws nothing in that motion.
    for (const SpriteMotions& s : gameMotions()) {
        const std::string file = (root / s.path).string();
        // Only a file at the sprite's own path is examined for motions; the atlas map plays no
        // part here.
        if (!std::filesystem::is_regular_file(file, ec))
            continue;  // reported missing above
        std::vector<uint8_t> bytes;
        std::string error;
        // Stays empty both when the file cannot be read and when describedMotions refuses its
        // bytes, so one branch below reports either case with the text left in `error`.
        std::optional<std::vector<std::string>> defined;
        if (engine::readWholeFile(file, bytes, error))
            defined = describedMotions(bytes, &error);
        if (!defined) {
            out << "damaged: " << s.path << " (" << engine::reasonOf(error, file) << ")\n";
            ++damaged;
            // Without a list of motions there is nothing to compare, so a damaged sprite gives one
            // line and not one for each motion.
            continue;
        }
        for (const std::string& motion : s.motions) {
            if (std::find(defined->begin(), defined->end(), motion) != defined->end())
                continue;
            out << "missing motion: " << s.path << " \"" << motion << "\" (" << s.why << ")\n";
            ++missingMotions;
        }
    }
    // The subtraction cannot wrap, because each entry of `wanted` raises `missing` by at most one.
    // With 120 wanted and 3 missing the line reads "117 of 120 resources present, 3 missing". A
    // damaged table whose file exists still counts as present and shows up under "damaged" as
    // well.
    out << "check: " << wanted.size() - missing << " of " << wanted.size() << " resources present";
    if (missing)
        out << ", " << missing << " missing";
    if (missingMotions)
        out << ", " << missingMotions << " motions missing";
    if (damaged)
        out << ", " << damaged << " damaged";
    if (offScreen)
        out << ", " << offScreen << (offScreen == 1 ? " stage" : " stages")
            << " with cells off the screen";
    out << '\n';
    // The conditional binds more loosely than ||, so the whole chain is its condition and a single
    // finding of any kind gives status 1.
    return missing || missingMotions || damaged || offScreen ? 1 : 0;
}

}  // namespace forge

// The world module: content/world.txt becomes the three data tables
// base/data/world_map.data, base/data/stage.data and base/data/item.data. It runs after the
// stages module and refuses stages whose stage file was not built. Without a world source
// it makes nothing (check reports the missing tables).
#include <set>

#include "assetkit/TableWriter.h"
#include "forge/Modules.h"
#include "forge/WorldSource.h"

namespace forge {

void buildWorld(BuildContext& ctx) {
    std::error_code ec;
    if (!std::filesystem::exists(ctx.sourceRoot / kWorldSource, ec))
        return;
    const std::string name = ctx.displayName(kWorldSource);
    const auto text = SourceText::load(ctx.sourceRoot / kWorldSource, name, ctx.diag);
    if (!text)
        return;
    const auto world = parseWorldSource(*text, ctx.diag);
    if (!world)
        return;
    std::set<int> used;
    for (size_t i = 0; i < world->stages.size(); ++i) {
        const stageexc& s = world->stages[i];
        used.insert(s.file);
        if (!ctx.out.has(stagePath(s.file))) {
            ctx.diag.error(name, world->stageLines[i],
                           "stage " + std::to_string(s.id) + ": its stage file " +
                               std::to_string(s.file) + " was not built (no stages/" +
                               std::to_string(s.file) + ".txt)");
        }
    }
    for (const auto& path : ctx.listSources("stages", ".txt")) {
        const auto number = stageFileNumber(path);
        if (number && !used.count(*number)) {
            ctx.diag.warning(ctx.displayName(path), 0, "no stage of the world uses this stage");
        }
    }
    ctx.emit("base/data/world_map.data", assetkit::TableWriter::writeWorldMap(world->cities), name);
    ctx.emit("base/data/stage.data", assetkit::TableWriter::writeStages(world->stages), name);
    ctx.emit("base/data/item.data", assetkit::TableWriter::writeItems(world->items), name);
    ctx.progress.report("world", std::to_string(world->cities.size()) + " cities, " +
                                     std::to_string(world->stages.size()) + " stages, " +
                                     std::to_string(world->items.size()) + " items");
}

}  // namespace forge

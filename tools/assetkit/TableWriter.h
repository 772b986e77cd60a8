// Writer of the three static data tables ("data/world_map.data", "data/stage.data",
// "data/item.data") from in-memory entries, in the layout their loaders read: a record count,
// then the records, numbers as big-endian 32-bit ints, texts as 16-bit-length strings.
#pragma once

#include <cstdint>
#include <vector>

#include "data/ItemEXC.h"
#include "data/StageEXC.h"
#include "data/WorldMapEXC.h"

namespace assetkit {

class TableWriter {
public:
    // A city's stage count is the size of its stageList; maxStar is derived on loading and not
    // stored.
    static std::vector<uint8_t> writeWorldMap(const std::vector<excworldmap>& cities);
    static std::vector<uint8_t> writeStages(const std::vector<stageexc>& stages);
    static std::vector<uint8_t> writeItems(const std::vector<itemexc>& items);
};

}  // namespace assetkit

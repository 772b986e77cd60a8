// Fuzz target: orchard-forge's own readers of the stage and world map tables (what `check`
// reads to know which stage files and city markers a tree must hold) on arbitrary bytes.
// Seeds are tables written by the table writer.
#include <string>

#include "FuzzTarget.h"
#include "assetkit/TableWriter.h"
#include "forge/GameResources.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> bytes(data, data + size);
    std::string error;
    if (!forge::stageTableResources(bytes, &error) && error.empty())
        __builtin_trap();
    error.clear();
    if (!forge::worldTableResources(bytes, &error) && error.empty())
        __builtin_trap();
    return 0;
}

std::vector<std::vector<uint8_t>> orchardFuzzSeeds() {
    using assetkit::TableWriter;
    excworldmap city;
    city.id = 1;
    city.x = 100;
    city.y = 200;
    city.sprite = 3101;
    city.lock = "no";
    city.nextCity = 2;
    city.stageList = {100, 101, 102};
    excworldmap other = city;
    other.id = 2;
    other.lock = "yes";
    other.stageList = {};
    return {
        TableWriter::writeWorldMap({city, other}),
        TableWriter::writeStages({{100, "1", "no", 101, 100}, {101, "2", "yes", 0, 7}}),
        TableWriter::writeStages({}),
    };
}

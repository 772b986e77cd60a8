// Fuzz target: orchard-forge's world source parser (cities, stages, items) on arbitrary text.
// Seeds are the content folder's world and cut and reordered forms of it.
#include <string>

#include "ContentSeeds.h"
#include "FuzzTarget.h"
#include "forge/WorldSource.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    forge::Diagnostics diag;
    const auto world =
        forge::parseWorldSource(forge::SourceText::parse("world.txt", text, &diag), diag);
    if (world.has_value() != diag.ok())
        __builtin_trap();
    if (world && world->stageLines.size() != world->stages.size())
        __builtin_trap();
    return 0;
}

std::vector<std::vector<uint8_t>> orchardFuzzSeeds() {
    std::vector<std::vector<uint8_t>> seeds;
    for (const auto& s : contentSeeds("", "world.txt")) {
        seeds.push_back(s);
        seeds.emplace_back(s.begin(), s.begin() + static_cast<long>(s.size() / 3));
    }
    const std::string small =
        "city 1 at 10 20 marker 3101 lock no next 0\n"
        "stage 100 name 1 lock no next 0 file 100\n"
        "item 105 sprite 105 name hammer prices 300 550 1200\n";
    seeds.emplace_back(small.begin(), small.end());
    return seeds;
}

// Fuzz target: the three static table readers on arbitrary bytes, served through in-memory
// files. Seeds are small tables of each kind written by the table writer.
#include "FuzzTarget.h"

#include "assetkit/TableWriter.h"
#include "engine/Log.h"
#include "engine/Services.h"

namespace {

// Offers one input to the world map, stage and item readers in turn, then checks the star total of
// each city that was loaded. The readers keep their rows in static lists, which are cleared before
// the services and log sink are restored. Each seed is a valid table for one reader and foreign
// bytes to the other two.
class QuietLog : public engine::LogSink {
public:
    void write(const std::string&, const std::string&) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QuietLog quiet;
    engine::LogSink* previous = engine::setLogSink(&quiet);
    engine::MemoryFiles files;
    const std::vector<uint8_t> bytes(data, data + size);
    files.put("base/data/world_map.data", bytes);
    files.put("base/data/stage.data", bytes);
    files.put("base/data/item.data", bytes);
    {
        engine::ScopedServices services({nullptr, nullptr, &files});
        WorldMapEXC::load("data/world_map.data");
        StageEXC::load("data/stage.data");
        ItemEXC::load("data/item.data");
        for (const excworldmap* city : WorldMapEXC::getDataList()) {
            // A city's maximum is three stars per listed stage, so a list of 3 stages must give 9.
            // A mismatch traps, which the fuzzer reports as a crash.
            if (city->maxStar != 3 * static_cast<int>(city->stageList.size()))
                __builtin_trap();
        }
        // Rows must not outlive their input, or the next call's check could read cities from this
        // one.
        WorldMapEXC::clear();
        StageEXC::clear();
        ItemEXC::clear();
    }
    engine::setLogSink(previous);
    return 0;
}

std::vector<std::vector<uint8_t>> orchardFuzzSeeds() {
    using assetkit::TableWriter;
    excworldmap city;
    city.id = 1;
    city.x = 100;
    city.y = 200;
    city.sprite = 3;
    city.lock = "no";
    city.nextCity = 2;
    city.stageList = {1, 2, 3};
    // The copy keeps the position, sprite and nextCity of 2, so this second city names its own id
    // as the next.
    excworldmap other = city;
    other.id = 2;
    other.lock = "yes";
    other.stageList = {4};
    return {
        TableWriter::writeWorldMap({city, other}),
        TableWriter::writeStages({{1, "1", "no", 2, 1}, {2, "2", "yes", 0, 2}}),
        TableWriter::writeItems({{100, 100, "step", 100, 180, 400}, {105, 105, "hammer", 1, 2, 3}}),
    };
}

// Fuzz target: the mission list reader on arbitrary bytes, served through in-memory files.
// Seeds are stages written by the stage writer with every goal kind and the kinds around them.
#include "FuzzTarget.h"

#include "assetkit/StageWriter.h"
#include "engine/Log.h"
#include "engine/Services.h"
#include "rules/OpenMission.h"
#include "sprite/PIMap.h"

namespace {

class QuietLog : public engine::LogSink {
public:
    void write(const std::string&, const std::string&) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QuietLog quiet;
    engine::LogSink* previous = engine::setLogSink(&quiet);
    engine::MemoryFiles files;
    files.put("base/data/stage/1.ocg", std::vector<uint8_t>(data, data + size));
    {
        engine::ScopedServices services({nullptr, nullptr, &files});
        for (const PIMap* m : OpenMission::loadMissionList("base/data/stage/1.ocg")) {
            // Every entry is a goal with its target, or a limit flag.
            if (m->size() == 0)
                __builtin_trap();
        }
        OpenMission::clearList();
    }
    engine::setLogSink(previous);
    return 0;
}

std::vector<std::vector<uint8_t>> orchardFuzzSeeds() {
    assetkit::StageModel s;
    s.rows = 2;
    s.cols = 2;
    s.cells = {0, 0, 0, 1};
    for (int kind = -1; kind <= 22; ++kind) {
        std::vector<int> payload(static_cast<size_t>(assetkit::StageWriter::payloadLength(kind)),
                                 kind);
        s.events.push_back({kind, 0, payload});
    }
    assetkit::StageModel limits = s;
    limits.events = {{1, 0, {60000}}, {2, 0, {25}}, {10, 0, {20}}};
    return {assetkit::StageWriter::write(s), assetkit::StageWriter::write(limits)};
}

// The mission list reader: the event section of a stage file turned into display maps.
#include "rules/OpenMission.h"

#include "board/StageFormat.h"
#include "data/InputStream.h"
#include "engine/Log.h"
#include "engine/Services.h"
#include "sprite/PIMap.h"

// Turns the event section of a stage file into display maps and keeps them in one static list.
// loadMissionList empties the list, reads a header and an event count, then reads each event as a
// kind, a reserved number and a payload whose length depends on the kind. Callers receive plain
// pointers into the list, which dangle after the next load or clearList.
std::vector<std::unique_ptr<PIMap>> OpenMission::missionList;

namespace {

struct Goal {
    const char* motion;
    const char* info;
};

// The counted goals, event kinds 10 to 18.
constexpr Goal kGoals[] = {
    {"red", "jewel"},     {"green", "jewel"},  {"blue", "jewel"},
    {"yellow", "jewel"},  {"purple", "jewel"}, {"timber", "timber"},
    {"cherry", "cherry"}, {"grass", "grass"},  {"score", "score"},
};

}  // namespace

void OpenMission::clearList() {
    missionList.clear();
}

std::vector<PIMap*> OpenMission::getMissionList() {
    std::vector<PIMap*> out;
    for (const auto& map : missionList) out.push_back(map.get());
    return out;
}

std::vector<PIMap*> OpenMission::loadMissionList(const std::string& path) {
    clearList();
    InputStream in;
    const std::string file = engine::files().fullPath(path);
    // Every failure goes through here, so maps already built from a damaged file are dropped and
    // the caller gets an empty list, never a partial one.
    auto refuse = [&](const std::string& why) {
        engine::logFormat(kLogTag, "mission list of %s refused: %s", file.c_str(), why.c_str());
        clearList();
        return getMissionList();
    };
    if (!in.open(path))
        return refuse("the file is missing or empty");
    in.readInt();  // header
    const int count = in.readInt();
    if (in.failed())
        return refuse("the file ends before the event count");
    if (count < 0)
        return refuse("the event count is negative (" + std::to_string(count) + ")");
    for (int i = 0; i < count; ++i) {
        const int kind = in.readInt();
        in.readInt();  // reserved
        int value = 0;
        const int length = StageFormat::eventPayloadLength(kind);
        // The whole payload is read even for kinds that are not shown; otherwise the next event's
        // kind would be taken from the middle of this one. Only the first number is kept, and an
        // empty payload leaves 0.
        for (int k = 0; k < length; ++k) {
            const int v = in.readInt();
            if (k == 0)
                value = v;
        }
        // Checked before the map is built, so a value from a cut-off event never reaches the list.
        if (in.failed()) {
            return refuse("event " + std::to_string(i + 1) + " of " + std::to_string(count) +
                          " (kind " + std::to_string(kind) + ") runs past the end of the file");
        }
        auto map = std::make_unique<PIMap>();
        if (kind == StageFormat::kEventTime) {
            map->put("time", "yes");
        } else if (kind == StageFormat::kEventSwaps) {
            map->put("swap", "yes");
        } else if (kind >= StageFormat::kEventMissionFirst &&
                   kind <= StageFormat::kEventMissionLast) {
            // The table order must follow the event kinds: kind 12 gives index 2, the blue goal.
            const Goal& goal = kGoals[kind - StageFormat::kEventMissionFirst];
            map->put("motion", goal.motion);
            map->put("num", value);
            map->put("info", goal.info);
        } else {
            // Other kinds add no map, and their payload has already been consumed.
            continue;
        }
        missionList.push_back(std::move(map));
    }
    return getMissionList();
}

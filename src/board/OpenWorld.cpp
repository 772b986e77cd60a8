// The stage loader: header, events and map, the refusal of damaged stages, and the report.
// The six object lists are read in OpenWorldObj.cpp.
#include "board/OpenWorld.h"

#include <cstdint>
#include <utility>

#include "board/EventLayer.h"
#include "board/MapLayer.h"
#include "board/ObjControl.h"
#include "board/ObjLayer.h"
#include "data/InputStream.h"
#include "engine/Log.h"
#include "engine/Services.h"
#include "rules/ColorEvent.h"
#include "rules/ComboEvent.h"
#include "rules/EventControl.h"
#include "rules/GoldEvents.h"
#include "rules/MissionEvents.h"
#include "rules/MoveEvents.h"
#include "rules/OneJarScoreEvent.h"
#include "rules/ScoreEvents.h"

EventLayer* OpenWorld::eventLayer = nullptr;
MapLayer* OpenWorld::mapLayer = nullptr;
ObjLayer* OpenWorld::objLayer = nullptr;
std::string OpenWorld::error;
std::string OpenWorld::currentFile;
StageLoadReport* OpenWorld::report = nullptr;

namespace {

// The colour event: the colours whose flag is exactly 1, in ascending order.
int buildColorEvent(const std::vector<int>& flags) {
    std::vector<int> colors;
    for (int c = 1; c <= 6; ++c) {
        if (flags[static_cast<size_t>(c - 1)] == 1)
            colors.push_back(c);
    }
    EventControl::buildColorEvent()->init(colors);
    return EVENT_COLOR;
}

// Builds the event of one record and answers its type id, or 0 when the kind builds none.
int buildEvent(int kind, const std::vector<int>& v) {
    switch (kind) {
        case 1:
            EventControl::buildTimer()->init(v[0]);
            return EVENT_TIMER;
        case 2:
            EventControl::buildSwap()->init(v[0]);
            return EVENT_SWAP;
        case 3:
            EventControl::buildExp()->init(v[0]);
            return EVENT_EXP;
        case 4:
            EventControl::buildOneJarScore()->init(v[0], v[1], v[2], v[3], v[4], v[5]);
            return EVENT_ONE_JAR_SCORE;
        case 5:
            EventControl::buildCombo()->init(v[0]);
            return EVENT_COMBO;
        case 6:
            EventControl::buildThreeStar()->init(v[0]);
            return EVENT_THREE_STAR;
        case 10:
            EventControl::buildMissionRed()->init(v[0]);
            return EVENT_MISSION_RED;
        case 11:
            EventControl::buildMissionGreen()->init(v[0]);
            return EVENT_MISSION_GREEN;
        case 12:
            EventControl::buildMissionBlue()->init(v[0]);
            return EVENT_MISSION_BLUE;
        case 13:
            EventControl::buildMissionYellow()->init(v[0]);
            return EVENT_MISSION_YELLOW;
        case 14:
            EventControl::buildMissionPurple()->init(v[0]);
            return EVENT_MISSION_PURPLE;
        case 15:
            EventControl::buildMissionTimber()->init(v[0]);
            return EVENT_MISSION_TIMBER;
        case 16:
            EventControl::buildMissionCherry()->init(v[0]);
            return EVENT_MISSION_CHERRY;
        case 17:
            EventControl::buildMissionGrass()->init(v[0]);
            return EVENT_MISSION_GRASS;
        case 18:
            EventControl::buildMissionScore()->init(v[0]);
            return EVENT_MISSION_SCORE;
        // The reward is set directly; its init is not called.
        case 19:
            EventControl::buildRewardGoldEvent()->setGold(v[0]);
            return EVENT_REWARD_GOLD;
        case 20:
            return buildColorEvent(v);
        default:
            return 0;
    }
}

}  // namespace

int OpenWorld::eventPayloadLength(int kind) {
    if (kind == 4 || kind == 20)
        return 6;
    if ((kind >= 1 && kind <= 6) || (kind >= 10 && kind <= 19))
        return 1;
    return 0;
}

std::array<WorldBase*, 3> OpenWorld::load(const std::string& path) {
    error.clear();
    currentFile = engine::files().fullPath(path);
    if (report != nullptr)
        *report = StageLoadReport{};
    eventLayer = nullptr;
    mapLayer = nullptr;
    objLayer = nullptr;

    InputStream in;
    bool ok = in.open(path) || fail("the file is missing or empty");
    if (ok) {
        const int header = in.readInt();
        if (report != nullptr)
            report->header = header;
        ok = !in.failed() || fail("the file ends inside its header");
    }
    ok = ok && loadEventLayer(in) != nullptr;
    ok = ok && loadMapLayer(in) != nullptr;
    ok = ok && loadObjLayer(in) != nullptr;
    if (ok)
        return {eventLayer, mapLayer, objLayer};

    engine::logFormat(kLogTag, "stage file %s refused: %s", currentFile.c_str(), error.c_str());
    // Deleting the event and object layers clears their registries; clear them directly too,
    // for a refusal that came before those layers existed.
    delete eventLayer;
    delete mapLayer;
    delete objLayer;
    eventLayer = nullptr;
    mapLayer = nullptr;
    objLayer = nullptr;
    EventControl::clear();
    ObjControl::clear();
    return {nullptr, nullptr, nullptr};
}

bool OpenWorld::fail(const std::string& why) {
    if (error.empty())
        error = why;
    return false;
}

void OpenWorld::warn(const std::string& what) {
    engine::logFormat(kLogTag, "stage file %s: warning: %s", currentFile.c_str(), what.c_str());
    if (report != nullptr)
        report->warnings.push_back(what);
}

bool OpenWorld::checkCount(InputStream& in, int count, int recordInts, const char* list) {
    if (in.failed()) {
        return fail(std::string("the file ends before the count of the ") + list + " list");
    }
    if (count < 0) {
        return fail(std::string("the ") + list + " list has a negative count (" +
                    std::to_string(count) + ")");
    }
    const int64_t intsLeft = in.remaining() / 4;
    if (static_cast<int64_t>(count) * recordInts > intsLeft) {
        return fail(std::string("the ") + list + " list claims " + std::to_string(count) +
                    " records of " + std::to_string(recordInts) + " ints, but only " +
                    std::to_string(intsLeft) + " ints are left in the file");
    }
    return true;
}

void OpenWorld::describe(const StageLoadReport::Record& record) {
    if (report != nullptr)
        report->records.push_back(record);
}

EventLayer* OpenWorld::loadEventLayer(InputStream& in) {
    const int count = in.readInt();
    // Every event record holds at least its kind and reserved int.
    if (!checkCount(in, count, 2, "event"))
        return nullptr;
    for (int i = 0; i < count; ++i) {
        StageLoadReport::Event record;
        record.kind = in.readInt();
        record.reserved = in.readInt();
        const int length = eventPayloadLength(record.kind);
        for (int k = 0; k < length; ++k) record.payload.push_back(in.readInt());
        if (in.failed()) {
            fail("event " + std::to_string(i + 1) + " of " + std::to_string(count) + " (kind " +
                 std::to_string(record.kind) + ") runs past the end of the file");
            return nullptr;
        }
        record.eventType = buildEvent(record.kind, record.payload);
        if (report != nullptr)
            report->events.push_back(std::move(record));
    }
    eventLayer = new EventLayer();
    return eventLayer;
}

MapLayer* OpenWorld::loadMapLayer(InputStream& in) {
    const int rows = in.readInt();
    const int cols = in.readInt();
    const int unused1 = in.readInt();
    const int unused2 = in.readInt();
    if (in.failed()) {
        fail("the file ends inside the map's size");
        return nullptr;
    }
    if (!MapLayer::isSizeAllowed(rows, cols)) {
        fail("the map is " + std::to_string(rows) + " x " + std::to_string(cols) +
             " cells; a board has 1 to 64 rows and 1 to 64 columns");
        return nullptr;
    }
    if (!checkCount(in, rows * cols, 1, "map cell"))
        return nullptr;
    std::vector<int> cells(static_cast<size_t>(rows * cols));
    for (int& code : cells) code = in.readInt();
    if (report != nullptr) {
        report->rows = rows;
        report->cols = cols;
        report->cells = cells;
    }
    auto* map = new MapLayer();
    if (!map->init(rows, cols, unused1, unused2, std::move(cells))) {
        delete map;
        fail("the map could not be set up");
        return nullptr;
    }
    setMapLayer(map);
    return map;
}

ObjLayer* OpenWorld::loadObjLayer(InputStream& in) {
    const bool ok = loadTimberObj(in) && loadJarObj(in) && loadBuilderObj(in) && loadIceObj(in) &&
                    loadLockObj(in) && loadDoorObj(in);
    if (!ok)
        return nullptr;
    objLayer = new ObjLayer();
    return objLayer;
}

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
#include "engine/Contract.h"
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

// The layers of the stage being loaded. A null pointer means that layer has not been made yet, so
// a refused load can delete all three without asking how far it got.
EventLayer* OpenWorld::eventLayer = nullptr;
MapLayer* OpenWorld::mapLayer = nullptr;
ObjLayer* OpenWorld::objLayer = nullptr;
std::string OpenWorld::error;
std::string OpenWorld::currentFile;
StageLoadReport* OpenWorld::report = nullptr;
// True only while loadStage reads a stage for open; it is false again before loadStage returns,
// whatever the outcome.
bool OpenWorld::deferring = false;
std::deque<std::function<void()>> OpenWorld::waiting;

namespace {

// The colour event: the colours whose flag is exactly 1, in ascending order.
int buildColorEvent(const std::vector<int>& flags) {
    // The flag at index c - 1 belongs to colour c: flags starting 1, 0, 1, 2 give colours 1 and 3
    // from those four, since a 2 does not count as set.
    std::vector<int> colors;
    for (int c = 1; c <= StageFormat::kColorFlags; ++c) {
        if (flags[static_cast<size_t>(c - 1)] == 1)
            colors.push_back(c);
    }
    EventControl::buildColorEvent()->init(colors);
    return EVENT_COLOR;
}

// Builds the event of one record and answers its type id, or 0 when the kind builds none.
int buildEvent(int kind, const std::vector<int>& v) {
    // The cases below index the payload without a check of their own, up to v[5] for the one-jar
    // scores, so they rely on this length.
    ORCHARD_ASSERT(static_cast<int>(v.size()) == StageFormat::eventPayloadLength(kind),
                   "an event's payload holds the values its kind reads");
    using namespace StageFormat;
    switch (kind) {
        case kEventTime:
            EventControl::buildTimer()->init(v[0]);
            return EVENT_TIMER;
        case kEventSwaps:
            EventControl::buildSwap()->init(v[0]);
            return EVENT_SWAP;
        case kEventExp:
            EventControl::buildExp()->init(v[0]);
            return EVENT_EXP;
        case kEventScores:
            EventControl::buildOneJarScore()->init(v[0], v[1], v[2], v[3], v[4], v[5]);
            return EVENT_ONE_JAR_SCORE;
        case kEventCombo:
            EventControl::buildCombo()->init(v[0]);
            return EVENT_COMBO;
        case kEventThreeStar:
            EventControl::buildThreeStar()->init(v[0]);
            return EVENT_THREE_STAR;
        case kEventMissionFirst:
            EventControl::buildMissionRed()->init(v[0]);
            return EVENT_MISSION_RED;
        case kEventMissionFirst + 1:
            EventControl::buildMissionGreen()->init(v[0]);
            return EVENT_MISSION_GREEN;
        case kEventMissionFirst + 2:
            EventControl::buildMissionBlue()->init(v[0]);
            return EVENT_MISSION_BLUE;
        case kEventMissionFirst + 3:
            EventControl::buildMissionYellow()->init(v[0]);
            return EVENT_MISSION_YELLOW;
        case kEventMissionFirst + 4:
            EventControl::buildMissionPurple()->init(v[0]);
            return EVENT_MISSION_PURPLE;
        case kEventMissionFirst + 5:
            EventControl::buildMissionTimber()->init(v[0]);
            return EVENT_MISSION_TIMBER;
        case kEventMissionFirst + 6:
            EventControl::buildMissionCherry()->init(v[0]);
            return EVENT_MISSION_CHERRY;
        case kEventMissionFirst + 7:
            EventControl::buildMissionGrass()->init(v[0]);
            return EVENT_MISSION_GRASS;
        case kEventMissionScore:
            EventControl::buildMissionScore()->init(v[0]);
            return EVENT_MISSION_SCORE;
        // The reward is set directly; its init is not called.
        case kEventRewardGold:
            EventControl::buildRewardGoldEvent()->setGold(v[0]);
            return EVENT_REWARD_GOLD;
        case kEventColors:
            return buildColorEvent(v);
        default:
            // No event is built, but the record still goes into the report, with type 0.
            return 0;
    }
}

}  // namespace

std::array<WorldBase*, 3> OpenWorld::load(const std::string& path) {
    return loadStage(path, false);
}

std::array<WorldBase*, 3> OpenWorld::open(const std::string& path) {
    return loadStage(path, true);
}

// Runs at most `steps` waiting steps, oldest first, and answers whether any are left. With five
// waiting, calls of buildSome(2) answer true, true, then false after the last one. A count of 0
// runs nothing and only answers the question.
bool OpenWorld::buildSome(int steps) {
    for (int k = 0; k < steps && !waiting.empty(); ++k) {
        // Taken off the queue before it runs, so a step never sees itself waiting.
        std::function<void()> step = std::move(waiting.front());
        waiting.pop_front();
        step();
    }
    return !waiting.empty();
}

void OpenWorld::buildAll() {
    // The count only bounds one round; the loop goes on until the queue is empty, including steps
    // added by other steps.
    while (buildSome(1 << 20)) {
    }
}

std::array<WorldBase*, 3> OpenWorld::loadStage(const std::string& path, bool defer) {
    // Steps left from a stage that was not finished build into a World that is gone.
    abandon();
    deferring = defer;
    error.clear();
    currentFile = engine::files().fullPath(path);
    if (report != nullptr)
        *report = StageLoadReport{};
    // Forgotten, not deleted: the layers of an earlier successful load were handed to its caller.
    eventLayer = nullptr;
    mapLayer = nullptr;
    objLayer = nullptr;

    InputStream in;
    // fail always answers false, so each `|| fail(...)` records the reason and leaves ok false in
    // one expression.
    bool ok = in.open(path) || fail("the file is missing or empty");
    if (ok) {
        int header = 0;
        std::string why;
        ok = StageFile::readHeader(in, header, why) || fail(why);
        // Reported even when the header is refused, so the report shows what was read.
        if (report != nullptr)
            report->header = header;
    }
    // The three parts are read from one stream, each starting where the one before it stopped, so
    // their order is fixed. The first null result skips the rest.
    ok = ok && loadEventLayer(in) != nullptr;
    ok = ok && loadMapLayer(in) != nullptr;
    ok = ok && loadObjLayer(in) != nullptr;
    deferring = false;
    if (ok)
        return {eventLayer, mapLayer, objLayer};
    // What load would have built (and logged) before it came to the damaged list.
    buildAll();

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
    // The object layer is made only after all six lists have been read, so objects built from the
    // lists before a damaged one have no layer to delete them. This call does.
    ObjControl::clear();
    return {nullptr, nullptr, nullptr};
}

// Keeps the first reason only: a later, more general failure on the way out does not overwrite it.
bool OpenWorld::fail(const std::string& why) {
    if (error.empty())
        error = why;
    return false;
}

// Unlike fail, this leaves the error untouched, so the stage can still load.
void OpenWorld::warn(const std::string& what) {
    engine::logFormat(kLogTag, "stage file %s: warning: %s", currentFile.c_str(), what.c_str());
    if (report != nullptr)
        report->warnings.push_back(what);
}

void OpenWorld::describe(const StageLoadReport::Record& record) {
    if (report != nullptr)
        report->records.push_back(record);
}

EventLayer* OpenWorld::loadEventLayer(InputStream& in) {
    std::vector<StageEventRecord> records;
    std::string why;
    // Every record is read before any event is built, so a damaged event section leaves no events
    // behind.
    if (!StageFile::readEvents(in, records, why)) {
        fail(why);
        return nullptr;
    }
    for (StageEventRecord& record : records) {
        // Must come before the report entry, which moves the payload out of the record.
        const int eventType = buildEvent(record.kind, record.payload);
        if (report != nullptr)
            report->events.push_back(
                {record.kind, record.reserved, std::move(record.payload), eventType});
    }
    eventLayer = new EventLayer();
    return eventLayer;
}

MapLayer* OpenWorld::loadMapLayer(InputStream& in) {
    StageFile file;
    std::string why;
    if (!StageFile::readMap(in, file, why)) {
        fail(why);
        return nullptr;
    }
    // The cells are copied here because the map's init below takes them by move.
    if (report != nullptr) {
        report->rows = file.rows;
        report->cols = file.cols;
        report->cells = file.cells;
    }
    auto* map = new MapLayer();
    // On failure the map is not yet held in mapLayer, so the clean-up in loadStage would miss it;
    // it is deleted here.
    if (!map->init(file.rows, file.cols, file.mapUnused1, file.mapUnused2, std::move(file.cells))) {
        delete map;
        fail("the map could not be set up");
        return nullptr;
    }
    setMapLayer(map);
    return map;
}

ObjLayer* OpenWorld::loadObjLayer(InputStream& in) {
    // The order is that of the lists in the stream, and && stops at the first one that fails,
    // leaving the later lists unread.
    const bool ok = loadTimberObj(in) && loadJarObj(in) && loadBuilderObj(in) && loadIceObj(in) &&
                    loadLockObj(in) && loadDoorObj(in);
    if (!ok)
        return nullptr;
    // Made once the lists are read, which after open can be before the waiting steps have run; the
    // caller drives those with buildSome or buildAll.
    objLayer = new ObjLayer();
    return objLayer;
}

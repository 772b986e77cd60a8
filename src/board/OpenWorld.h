// The stage loader: reads a stage file (every value a big-endian 32-bit int) and builds the
// three layers of its World: the stage rules (events), the grid (MapLayer) and every object
// standing on the board at the start (pieces, obstacles, emitters, doors, ice and locks).
//
// File layout: a header int; the event section (a count, then per event kind, a reserved int
// and a payload whose length depends on the kind); the map section (rows, cols, two unused
// ints, rows * cols cell codes, row 0 first); six object lists, each a count and fixed-size
// records: timbers, pieces (kind, row, col, param), builders, ice, locks, doors.
//
// A stage that cannot be read whole is refused: the file is missing or empty, a count or a
// record runs past the end, a count is negative, or the map is not 1 x 1 to 64 x 64. The
// loader then logs the file and the reason, deletes everything it built (the object and
// event registries are cleared) and returns no layers.
#pragma once

#include <array>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "board/StageFile.h"

class EventLayer;
struct INIT_EMIT_DATA;
class InputStream;
class MapLayer;
class ObjLayer;
class WorldBase;

// What the loader made of each record of a stage file, for the stage dump and for tests.
struct StageLoadReport {
    struct Event {
        int kind = 0;
        int reserved = 0;
        std::vector<int> payload;
        // The type id of the event built, 0 when the kind builds none.
        int eventType = 0;
    };
    struct Record {
        // "timbers", "pieces", "builders", "ice", "locks" or "doors".
        std::string list;
        int kind = 0;
        int row = 0;
        int col = 0;
        int param = 0;
        // The object built (or the piece a buff was attached to) and its object type; 0 and
        // 0 when the record made nothing.
        int objId = 0;
        int objType = 0;
        // What was done: the class built, the buff attached, or why nothing was.
        std::string what;
    };
    int header = 0;
    std::vector<Event> events;
    int rows = 0;
    int cols = 0;
    std::vector<int> cells;
    std::vector<Record> records;
    std::vector<std::string> warnings;
};

class OpenWorld {
public:
    // Log tag of the loader's lines.
    static constexpr const char* kLogTag = "stage";

    // Reads the stage file at `path` (a resource path, e.g. "base/data/stage/3.ocg") and
    // returns [event layer, map layer, object layer] for a World, or three nulls when the
    // stage is refused. The registries must be empty when it starts (the previous World has
    // been deleted); on refusal they are empty again.
    static std::array<WorldBase*, 3> load(const std::string& path);

    // The loading screen's form of load: the same reading, checks, layers, refusal, log lines
    // and report, but the records of the six object lists are built afterwards, one build
    // step per record in file order, by buildSome and buildAll, so that the loading screen can
    // spread a large stage over its frames. Every list is read (and so checked) first; a
    // stage with a list that cannot be read whole runs every waiting step at once and is then
    // refused, exactly as load does. The objects are built by the same steps in the same
    // order as load builds them, so ids, random colours and log lines are the same.
    static std::array<WorldBase*, 3> open(const std::string& path);
    // Runs up to `steps` waiting build steps; answers whether steps are left.
    static bool buildSome(int steps);
    static void buildAll();
    static bool isBuilding() { return !waiting.empty(); }
    // Drops the waiting steps (the World they would build into is being deleted).
    static void abandon() { waiting.clear(); }

    // The sections, in file order. Each answers null when its part of the file cannot be read
    // whole (the reason is then in getError()).
    static EventLayer* loadEventLayer(InputStream& in);
    static MapLayer* loadMapLayer(InputStream& in);
    static ObjLayer* loadObjLayer(InputStream& in);

    // The six object lists of the object section, in file order; false when the list cannot
    // be read whole.
    static bool loadTimberObj(InputStream& in);
    static bool loadJarObj(InputStream& in);
    static bool loadBuilderObj(InputStream& in);
    static bool loadIceObj(InputStream& in);
    static bool loadLockObj(InputStream& in);
    static bool loadDoorObj(InputStream& in);

    // The number of payload ints after kind and reserved int for an event kind: 6 for kinds
    // 4 and 20, 1 for kinds 1 to 6 and 10 to 19, 0 for every other kind (StageFormat).
    static int eventPayloadLength(int kind) { return StageFormat::eventPayloadLength(kind); }

    // The layers of the stage being loaded or last loaded (null after a refusal). The object
    // records are placed through getMapLayer(), set before the object section is read.
    static EventLayer* getEventLayer() { return eventLayer; }
    static MapLayer* getMapLayer() { return mapLayer; }
    static ObjLayer* getObjLayer() { return objLayer; }
    static void setEventLayer(EventLayer* layer) { eventLayer = layer; }
    static void setMapLayer(MapLayer* layer) { mapLayer = layer; }
    static void setObjLayer(ObjLayer* layer) { objLayer = layer; }

    // Why the last load was refused ("" after a load that succeeded).
    static const std::string& getError() { return error; }
    // When set, the next loads describe every record they read there (not owned; null for
    // none). The report is emptied at the start of each load.
    static void setReport(StageLoadReport* r) { report = r; }

private:
    // One record of an object list as it stands in the file (param only in the piece list).
    using FileRecord = StagePieceRecord;
    // Reads the count and then the records of one list.
    static bool readList(InputStream& in, StageFormat::ObjectList list,
                         std::vector<FileRecord>& out);
    // Whether the record's cell lies on the 64 x 64 grid of the board; warns when not.
    static bool onGrid(const FileRecord& r, const char* list);
    static StageLoadReport::Record recordOf(const char* list, const FileRecord& r);
    // The ice and lock lists: a buff for the piece standing in each listed cell.
    static bool loadBuffList(InputStream& in, StageFormat::ObjectList list, int buffType);
    // The creation record of an emitter or door in the record's cell.
    static INIT_EMIT_DATA emitDataOf(const FileRecord& r, int number);
    static bool fail(const std::string& why);
    static void warn(const std::string& what);
    static void describe(const StageLoadReport::Record& record);

    static EventLayer* eventLayer;
    static MapLayer* mapLayer;
    static ObjLayer* objLayer;
    static std::string error;
    static std::string currentFile;
    static StageLoadReport* report;

    static std::array<WorldBase*, 3> loadStage(const std::string& path, bool defer);
    // Runs a build step now, or queues it while open() defers the object lists.
    template <typename Step>
    static void later(Step&& step);
    static bool deferring;
    static std::deque<std::function<void()>> waiting;
};

// The stage dump: a stage file loaded through the stage loader, written out as JSON from the
// loader's report and from the objects it put in the registry.
#include "StageDump.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>

#include "board/ObjControl.h"
#include "board/OpenWorld.h"
#include "board/World.h"
#include "cli/CommandLine.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/headless/HeadlessHost.h"
#include "pieces/objects/GameObjBase.h"
#include "pieces/objects/ObjType.h"
#include "rules/EventBase.h"
#include "sim/Json.h"
#include "sprite/SpriteList.h"

namespace {

// Loads a stage through OpenWorld with a report attached, then writes JSON from two sources: the
// report, for what the file said, and the live objects in ObjControl, for what was built.
// dumpStage sets up the headless host and the registry, runs the loader and keeps the world alive
// while writeJson works, because builtObject looks objects up by the ids in the report.
// runStageCommand only adds the command line and prints the finished text.
void intList(sim::Json& j, const std::vector<int>& values) {
    j.beginArray();
    for (int v : values) j.value(v);
    j.endArray();
}

// Returns a string literal, or null for a type outside the list, which writeJson prints as a null
// "built" entry. An event type added to the game needs a case here to show up by name.
const char* eventName(int type) {
    switch (type) {
        case EVENT_TIMER:
            return "TimerEvent";
        case EVENT_EXP:
            return "ExpEvent";
        case EVENT_MISSION_RED:
            return "MissionRedEvent";
        case EVENT_MISSION_GREEN:
            return "MissionGreenEvent";
        case EVENT_MISSION_BLUE:
            return "MissionBlueEvent";
        case EVENT_MISSION_YELLOW:
            return "MissionYellowEvent";
        case EVENT_MISSION_PURPLE:
            return "MissionPurpleEvent";
        case EVENT_MISSION_TIMBER:
            return "MissionTimberEvent";
        case EVENT_MISSION_CHERRY:
            return "MissionCherryEvent";
        case EVENT_MISSION_GRASS:
            return "MissionGrassEvent";
        case EVENT_ONE_JAR_SCORE:
            return "OneJarScoreEvent";
        case EVENT_COMBO:
            return "ComboEvent";
        case EVENT_SWAP:
            return "SwapEvent";
        case EVENT_THREE_STAR:
            return "ThreeStarEvent";
        case EVENT_MISSION_SCORE:
            return "MissionScoreEvent";
        case EVENT_REWARD_GOLD:
            return "RewardGoldEvent";
        case EVENT_COLOR:
            return "ColorEvent";
        default:
            return nullptr;
    }
}

// The object a record built, as it stands in the registry.
void builtObject(sim::Json& j, const StageLoadReport::Record& r) {
    // Id 0 is not looked up; it gives the same null as an id that the registry does not find.
    ObjBase* obj = r.objId != 0 ? ObjControl::getObj(r.objId) : nullptr;
    if (obj == nullptr) {
        j.null();
        return;
    }
    j.beginObject();
    j.key("id").value(obj->getID()).key("type").value(obj->getType());
    j.key("row").value(obj->getRow()).key("col").value(obj->getCol());
    j.key("x").value(obj->getX()).key("y").value(obj->getY());
    // Every object a piece record, an ice or a lock record names is a piece.
    if (r.list == "pieces" || r.list == "ice" || r.list == "locks")
        j.key("color").value(static_cast<GameObjBase*>(obj)->getColor());
    j.endObject();
}

// The dump, one list entry a line.
std::string writeJson(const std::string& file, const StageLoadReport& report) {
    sim::Json j(sim::Json::Layout::Spaced);
    j.beginObject();
    j.br(2).key("file").value(file);
    j.br(2).key("header").value(report.header);
    j.br(2).key("events").beginArray();
    for (const StageLoadReport::Event& e : report.events) {
        const char* name = eventName(e.eventType);
        j.br(4).beginObject().key("kind").value(e.kind).key("reserved").value(e.reserved);
        j.key("values");
        intList(j, e.payload);
        j.key("built");
        if (name)
            j.value(name).key("type").value(e.eventType);
        else
            j.null();
        j.endObject();
    }
    // The closing bracket gets a line of its own only when the list has entries.
    if (!report.events.empty())
        j.br(2);
    j.endArray();

    j.br(2).key("map").beginObject().key("rows").value(report.rows).key("cols").value(report.cols);
    j.key("order").value("row 0 (the bottom row) first, column 0 first").key("cells").beginArray();
    for (int r = 0; r < report.rows; ++r) {
        // The cells lie row after row in one sequence, so row r starts at r times the column
        // count: with 9 columns, row 2 covers cells 18 to 26. The sequence must hold rows times
        // cols values, since nothing here checks its length.
        const auto first = report.cells.begin() + static_cast<long>(r) * report.cols;
        j.br(4);
        intList(j, std::vector<int>(first, first + report.cols));
    }
    j.br(2).endArray().endObject();

    // The records are walked once for each name, so a list keeps the order of the report and a
    // list without records still appears as an empty array. A record whose list name is not among
    // these six would not be printed.
    for (const char* list : {"timbers", "pieces", "builders", "ice", "locks", "doors"}) {
        j.br(2).key(list).beginArray();
        bool any = false;
        for (const StageLoadReport::Record& r : report.records) {
            if (r.list != list)
                continue;
            j.br(4).beginObject().key("kind").value(r.kind).key("row").value(r.row);
            j.key("col").value(r.col);
            // Only the pieces list prints its records' param.
            if (r.list == "pieces")
                j.key("param").value(r.param);
            j.key("what").value(r.what).key("built");
            builtObject(j, r);
            j.endObject();
            any = true;
        }
        if (any)
            j.br(2);
        j.endArray();
    }

    j.br(2).key("warnings").beginArray();
    for (const std::string& w : report.warnings) j.value(w);
    j.endArray();
    j.br(0).endObject();
    return j.str() + "\n";
}

}  // namespace

bool dumpStage(const std::string& path, std::string& json, std::string& error) {
    // A folder, a device or a huge file is refused here with its reason, before the loader
    // sees only an empty stream.
    std::vector<uint8_t> bytes;
    std::string reason;
    // A missing file is let through on purpose, so that the refusal comes from the loader in its
    // own words. The test compares the whole message, so it depends on the exact wording used by
    // readWholeFile. The bytes are read only to learn whether the file can be read.
    if (!engine::readWholeFile(path, bytes, reason) && reason != path + ": no such file") {
        error = "stage file " + path + " refused: " + engine::reasonOf(reason, path);
        return false;
    }
    // The real place of the file (a link followed), whose folder is the loader's root.
    std::error_code ignored;
    // weakly_canonical also accepts a path whose last part does not exist, which a missing file
    // needs to get as far as the loader. The error_code form reports a file system failure without
    // throwing.
    const std::filesystem::path file = std::filesystem::weakly_canonical(path, ignored);
    engine::HeadlessConfig config;
    config.assetRoot = file.parent_path().string();
    engine::HeadlessHost host(config);
    // The registry is set up before the load, which puts the stage's objects in it.
    ObjControl::init();

    // The loader's own lines are what matters here; the pieces also ask for their sprites,
    // which a bare stage file does not come with.
    engine::ScopedLogCapture capture;
    StageLoadReport report;
    // The report is a local variable, so the loader holds its address only for the length of the
    // load; the pointer is cleared before either way out of this function.
    OpenWorld::setReport(&report);
    // The loader gets the bare file name because the host's root is already the file's folder: for
    // levels/12.ocg the root is the full path of levels and the name is 12.ocg.
    const std::array<WorldBase*, 3> layers = OpenWorld::load(file.filename().string());
    OpenWorld::setReport(nullptr);
    // A null first layer stands for a refused load; the other two are not looked at.
    if (layers[0] == nullptr) {
        error = "stage file " + host.fileSystem().fullPath(file.filename().string()) +
                " refused: " + OpenWorld::getError();
        SpriteList::reset();
        return false;
    }
    auto world = std::make_unique<World>(layers);
    // The order matters here: writeJson reads the objects through the registry, so the world is
    // destroyed only once the text is complete, and the sprite list is reset after that.
    json = writeJson(path, report);
    world.reset();
    SpriteList::reset();
    return true;
}

int runStageCommand(int argc, char** argv) {
    std::string path;
    bool jsonFormat = true;
    CLI::App app(
        "Loads the stage file FILE (\".ocg\") through the stage loader, headless, and prints it\n"
        "as JSON: the events with their values and what they built, the map as rows of cell\n"
        "codes (row 0, the bottom row, first), and every object list with its records' kinds\n"
        "and cells and the object built for each (id, type, cell, position, colour), then the\n"
        "loader's warnings. A file the loader refuses gives its reason on stderr and exit\n"
        "status 1.",
        "orchard-sim stage");
    cli::configure(app);
    app.add_option("FILE", path, "the stage file")->required()->type_name("FILE");
    app.add_flag("--json", jsonFormat, "JSON output (the default and only format)");
    if (const int status = cli::parse(app, argc, argv, std::cout, std::cerr); status >= 0)
        return status;
    std::string json;
    std::string error;
    // The text is printed only after the whole dump has succeeded, so a refused stage leaves
    // stdout empty.
    if (!dumpStage(path, json, error)) {
        std::fprintf(stderr, "orchard-sim stage: %s\n", error.c_str());
        return 1;
    }
    // writeJson already ended the text with a newline, and fputs adds none.
    std::fputs(json.c_str(), stdout);
    return 0;
}

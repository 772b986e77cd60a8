// The stage dump: a stage file loaded through the stage loader, written out as JSON from the
// loader's report and from the objects it put in the registry.
#include "StageDump.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <sstream>

#include "board/ObjControl.h"
#include "board/OpenWorld.h"
#include "board/World.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/headless/HeadlessHost.h"
#include "pieces/objects/GameObjBase.h"
#include "pieces/objects/ObjType.h"
#include "rules/EventBase.h"
#include "sprite/SpriteList.h"

namespace {

std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (const unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

std::string intList(const std::vector<int>& values) {
    std::string out = "[";
    for (size_t i = 0; i < values.size(); ++i) out += (i ? ", " : "") + std::to_string(values[i]);
    return out + "]";
}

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
std::string builtObject(const StageLoadReport::Record& r) {
    ObjBase* obj = r.objId != 0 ? ObjControl::getObj(r.objId) : nullptr;
    if (obj == nullptr)
        return "null";
    std::ostringstream out;
    out << "{\"id\": " << obj->getID() << ", \"type\": " << obj->getType()
        << ", \"row\": " << obj->getRow() << ", \"col\": " << obj->getCol()
        << ", \"x\": " << obj->getX() << ", \"y\": " << obj->getY();
    // Every object a piece record, an ice or a lock record names is a piece.
    if (r.list == "pieces" || r.list == "ice" || r.list == "locks") {
        out << ", \"color\": " << static_cast<GameObjBase*>(obj)->getColor();
    }
    out << "}";
    return out.str();
}

void writeJson(std::ostringstream& out, const std::string& file, const StageLoadReport& report) {
    out << "{\n  \"file\": " << quoted(file) << ",\n  \"header\": " << report.header
        << ",\n  \"events\": [";
    for (size_t i = 0; i < report.events.size(); ++i) {
        const StageLoadReport::Event& e = report.events[i];
        const char* name = eventName(e.eventType);
        out << (i ? "," : "") << "\n    {\"kind\": " << e.kind << ", \"reserved\": " << e.reserved
            << ", \"values\": " << intList(e.payload)
            << ", \"built\": " << (name ? quoted(name) : "null");
        if (name)
            out << ", \"type\": " << e.eventType;
        out << "}";
    }
    out << (report.events.empty() ? "" : "\n  ") << "],\n";

    out << "  \"map\": {\"rows\": " << report.rows << ", \"cols\": " << report.cols
        << ", \"order\": \"row 0 (the bottom row) first, column 0 first\", \"cells\": [";
    for (int r = 0; r < report.rows; ++r) {
        const auto first = report.cells.begin() + static_cast<long>(r) * report.cols;
        out << (r ? "," : "") << "\n    " << intList(std::vector<int>(first, first + report.cols));
    }
    out << "\n  ]},\n";

    for (const char* list : {"timbers", "pieces", "builders", "ice", "locks", "doors"}) {
        out << "  " << quoted(list) << ": [";
        bool first = true;
        for (const StageLoadReport::Record& r : report.records) {
            if (r.list != list)
                continue;
            out << (first ? "" : ",") << "\n    {\"kind\": " << r.kind << ", \"row\": " << r.row
                << ", \"col\": " << r.col;
            if (r.list == "pieces")
                out << ", \"param\": " << r.param;
            out << ", \"what\": " << quoted(r.what) << ", \"built\": " << builtObject(r) << "}";
            first = false;
        }
        out << (first ? "" : "\n  ") << "],\n";
    }

    out << "  \"warnings\": [";
    for (size_t i = 0; i < report.warnings.size(); ++i) {
        out << (i ? ", " : "") << quoted(report.warnings[i]);
    }
    out << "]\n}\n";
}

void usage(FILE* out) {
    std::fprintf(out,
                 "usage: orchard-sim stage FILE [--json]\n"
                 "\n"
                 "Loads the stage file FILE (\".ocg\") through the stage loader, headless, and\n"
                 "prints it as JSON: the events with their values and what they built, the map as\n"
                 "rows of cell codes (row 0, the bottom row, first), and every object list with\n"
                 "its records' kinds and cells and the object built for each (id, type, cell,\n"
                 "position, colour), then the loader's warnings. A file the loader refuses gives\n"
                 "its reason on stderr and exit status 1.\n"
                 "\n"
                 "  --json   JSON output (the default and only format)\n"
                 "  --help   this text\n");
}

}  // namespace

bool dumpStage(const std::string& path, std::string& json, std::string& error) {
    // A folder, a device or a huge file is refused here with its reason, before the loader
    // sees only an empty stream.
    std::vector<uint8_t> bytes;
    std::string reason;
    if (!engine::readWholeFile(path, bytes, reason) && reason != path + ": no such file") {
        error = "stage file " + path + " refused: " + engine::reasonOf(reason, path);
        return false;
    }
    // The real place of the file (a link followed), whose folder is the loader's root.
    std::error_code ignored;
    const std::filesystem::path file = std::filesystem::weakly_canonical(path, ignored);
    engine::HeadlessConfig config;
    config.assetRoot = file.parent_path().string();
    engine::HeadlessHost host(config);
    ObjControl::init();

    // The loader's own lines are what matters here; the pieces also ask for their sprites,
    // which a bare stage file does not come with.
    engine::ScopedLogCapture capture;
    StageLoadReport report;
    OpenWorld::setReport(&report);
    const std::array<WorldBase*, 3> layers = OpenWorld::load(file.filename().string());
    OpenWorld::setReport(nullptr);
    if (layers[0] == nullptr) {
        error = "stage file " + host.fileSystem().fullPath(file.filename().string()) +
                " refused: " + OpenWorld::getError();
        SpriteList::reset();
        return false;
    }
    auto world = std::make_unique<World>(layers);
    std::ostringstream out;
    writeJson(out, path, report);
    json = out.str();
    world.reset();
    SpriteList::reset();
    return true;
}

int runStageCommand(int argc, char** argv) {
    const char* path = nullptr;
    for (int i = 0; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) {
            usage(stdout);
            return 0;
        } else if (!std::strcmp(argv[i], "--json")) {
            continue;
        } else if (argv[i][0] == '-' || path != nullptr) {
            std::fprintf(stderr, "orchard-sim stage: unexpected argument '%s'\n", argv[i]);
            usage(stderr);
            return 2;
        } else {
            path = argv[i];
        }
    }
    if (path == nullptr) {
        std::fprintf(stderr, "orchard-sim stage: no stage file given\n");
        usage(stderr);
        return 2;
    }
    std::string json;
    std::string error;
    if (!dumpStage(path, json, error)) {
        std::fprintf(stderr, "orchard-sim stage: %s\n", error.c_str());
        return 1;
    }
    std::fputs(json.c_str(), stdout);
    return 0;
}

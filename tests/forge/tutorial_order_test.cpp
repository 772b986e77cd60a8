// The order in which the world brings its mechanics: a stage may use a mechanic only from the
// stage whose tutorial teaches it on, in the order the player meets the stages (the cities of
// content/world.txt, each city's stages as listed). The stage sources are read with the
// content compiler's own parser, the tutorial stages come from the game's tutorial table.
//
// Items (hammer, shovel, storm) are the player's choice, never part of a stage source, and
// special pieces and their combinations can be made on any stage, so neither can be checked
// here.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "board/StageFormat.h"
#include "forge/StageSource.h"
#include "forge/WorldSource.h"
#include "screens/Teach.h"

namespace fs = std::filesystem;
using assetkit::StageModel;
using namespace StageFormat;

namespace {

const fs::path kContent = fs::path(ORCHARD_SOURCE_DIR) / "content";

bool hasEvent(const StageModel& m, int kind) {
    return std::any_of(m.events.begin(), m.events.end(),
                       [&](const StageEventRecord& e) { return e.kind == kind; });
}
bool hasPiece(const StageModel& m, bool (*is)(int kind)) {
    return std::any_of(m.pieces.begin(), m.pieces.end(),
                       [&](const StagePieceRecord& p) { return is(p.kind); });
}
bool hasBuilder(const StageModel& m, int kind) {
    return std::any_of(m.builders.begin(), m.builders.end(),
                       [&](const StageCellRecord& b) { return b.kind == kind; });
}

struct Mechanic {
    const char* name;
    int tutorialStage;  // the stage whose tutorial shows it first
    bool (*uses)(const StageModel&);
};

// What each tutorial of the game's table teaches that a stage source can hold.
const Mechanic kMechanics[] = {
    {"the clock (a time limit)", 102, [](const StageModel& m) { return hasEvent(m, kEventTime); }},
    {"grass", 106,
     [](const StageModel& m) {
         return hasEvent(m, kEventMissionGrass) ||
                hasPiece(m, [](int k) { return grassLevel(k) > 0; });
     }},
    {"time bombs", 112,
     [](const StageModel& m) {
         return hasPiece(m, isTimeBombKind) || hasBuilder(m, kTimeBombEntrance);
     }},
    {"locks", 118, [](const StageModel& m) { return !m.locks.empty(); }},
    {"cherries", 124,
     [](const StageModel& m) {
         return hasEvent(m, kEventMissionCherry) ||
                hasPiece(m, [](int k) { return k == kCherry; }) || hasBuilder(m, kCherryEntrance) ||
                hasBuilder(m, kCherryDoor);
     }},
    {"portals", 130, [](const StageModel& m) { return !m.doors.empty(); }},
    {"timber", 200,
     [](const StageModel& m) { return !m.timbers.empty() || hasEvent(m, kEventMissionTimber); }},
    {"ice", 300, [](const StageModel& m) { return !m.ice.empty(); }},
    {"black sprites", 318,
     [](const StageModel& m) {
         return hasPiece(m, [](int k) { return k == kBlackSprite; }) ||
                hasBuilder(m, kBlackSpriteEntrance);
     }},
};

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

StageModel parseStage(const std::string& name, const std::string& text) {
    forge::Diagnostics diag;
    auto stage = forge::parseStageSource(forge::SourceText::parse(name, text, &diag), diag);
    for (const auto& d : diag.all()) ADD_FAILURE() << d.text();
    return stage ? stage->model : StageModel{};
}

struct PlayedStage {
    int id;
    StageModel model;
};

// Every stage of the world in the order the player meets them.
std::vector<PlayedStage> worldInPlayOrder() {
    forge::Diagnostics diag;
    auto world = forge::parseWorldSource(
        forge::SourceText::parse("world.txt", readFile(kContent / "world.txt"), &diag), diag);
    for (const auto& d : diag.all()) ADD_FAILURE() << d.text();
    std::vector<PlayedStage> out;
    if (!world)
        return out;
    for (const excworldmap& city : world->cities) {
        for (int id : city.stageList) {
            auto s = std::find_if(world->stages.begin(), world->stages.end(),
                                  [&](const stageexc& e) { return e.id == id; });
            if (s == world->stages.end()) {
                ADD_FAILURE() << "city " << city.id << " lists stage " << id
                              << ", which world.txt does not declare";
                continue;
            }
            const std::string file = std::to_string(s->file) + ".txt";
            out.push_back({id, parseStage(file, readFile(kContent / "stages" / file))});
        }
    }
    return out;
}

TEST(TutorialOrder, DetectorsSeeEachMechanicInAStageSource) {
    // One small board per mechanic, and a plain board that uses none of them.
    const std::string head = "scores 0 0 60 120 200 300\nstars 1000\ncolours red green blue\n";
    const std::string plain = "moves 10\n" + head + "mission red 5\n";
    struct Case {
        std::string text;
        const char* mechanic;  // null: none
    };
    const Case cases[] = {
        {plain + "board 3 4\nrow 2 . ? ? ?\nrow 1 . ? ? ?\nrow 0 . . . .\n", nullptr},
        {"time 60\n" + head +
             "mission red 5\nboard 3 4\nrow 2 . ? ? ?\nrow 1 . ? ? ?\n"
             "row 0 . . . .\n",
         "the clock (a time limit)"},
        {plain + "board 3 4\nrow 2 . ? ? ?\nrow 1 . G2 ? ?\nrow 0 . . . .\n", "grass"},
        {plain + "board 3 4\nrow 2 . ?^T ? ?\nrow 1 . ? ? ?\nrow 0 . . . .\n", "time bombs"},
        {plain + "board 3 4\nrow 2 . ? ? ?\nrow 1 . ? ?l ?\nrow 0 . . . .\n", "locks"},
        {plain + "board 3 4\nrow 2 . C ? ?\nrow 1 . ?v ? ?\nrow 0 . . . .\n", "cherries"},
        {plain + "board 3 4\nrow 2 . ?>1 . ?\nrow 1 . ? . ?<1\nrow 0 . . . .\n", "portals"},
        {plain + "board 3 4\nrow 2 . ? ? ?\nrow 1 . ?W ? ?\nrow 0 . . . .\n", "timber"},
        {plain + "board 3 4\nrow 2 . ?i ? ?\nrow 1 . ? ? ?\nrow 0 . . . .\n", "ice"},
        {plain + "board 3 4\nrow 2 . ?^K ? ?\nrow 1 . ? ? ?\nrow 0 . . . .\n", "black sprites"},
    };
    for (const Case& c : cases) {
        const StageModel m = parseStage("stage.txt", c.text);
        for (const Mechanic& mech : kMechanics) {
            const bool expected = c.mechanic != nullptr && std::string(c.mechanic) == mech.name;
            EXPECT_EQ(mech.uses(m), expected) << mech.name << " on:\n" << c.text;
        }
    }
}

TEST(TutorialOrder, EveryMechanicFirstAppearsOnTheStageThatTeachesIt) {
    const std::vector<PlayedStage> stages = worldInPlayOrder();
    ASSERT_FALSE(stages.empty());
    for (const Mechanic& mech : kMechanics) {
        SCOPED_TRACE(mech.name);
        EXPECT_TRUE(Teach::isNeedTeach(mech.tutorialStage))
            << "stage " << mech.tutorialStage << " has no tutorial in the game's table";
        auto tutorial = std::find_if(stages.begin(), stages.end(), [&](const PlayedStage& s) {
            return s.id == mech.tutorialStage;
        });
        ASSERT_NE(tutorial, stages.end()) << "the world has no stage " << mech.tutorialStage;
        EXPECT_TRUE(mech.uses(tutorial->model))
            << "its tutorial stage " << mech.tutorialStage << " does not use it";
        std::vector<int> early;
        for (auto s = stages.begin(); s != tutorial; ++s) {
            if (mech.uses(s->model))
                early.push_back(s->id);
        }
        std::string list;
        for (int id : early) list += " " + std::to_string(id);
        EXPECT_TRUE(early.empty())
            << "used before its tutorial stage " << mech.tutorialStage << " on stages" << list;
    }
}

}  // namespace

// The mission list of a stage file: display entries for the goals, read with exactly the
// payload lengths of the stage loader, and nothing left over from an earlier file.
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "board/OpenWorld.h"
#include "board/World.h"
#include "engine/Log.h"
#include "fixtures/SpriteFixtures.h"
#include "fixtures/StageFixtures.h"
#include "rules/OpenMission.h"
#include "sprite/PIMap.h"

using assetkit::StageModel;
using stagetest::bytesOf;
using stagetest::kPath;

namespace {

std::string describe(const PIMap* m) {
    if (!m->getString("time").empty())
        return "time=" + m->getString("time");
    if (!m->getString("swap").empty())
        return "swap=" + m->getString("swap");
    return m->getString("motion") + " " + std::to_string(m->getInt("num")) + " " +
           m->getString("info");
}

std::vector<std::string> describe(const std::vector<PIMap*>& list) {
    std::vector<std::string> out;
    for (const PIMap* m : list) out.push_back(describe(m));
    return out;
}

class MissionList : public ::testing::Test {
protected:
    void TearDown() override { OpenMission::clearList(); }
    std::vector<std::string> read(const StageModel& s) {
        assets.files().put(kPath, bytesOf(s));
        return describe(OpenMission::loadMissionList(kPath));
    }
    ScopedSpriteAssets assets;
    engine::ScopedLogCapture capture;
};

TEST_F(MissionList, TimerSwapLimitAndARedMission) {
    StageModel s = stagetest::openStage();
    s.events = {{1, 0, {60000}}, {2, 0, {25}}, {10, 0, {20}}};
    EXPECT_EQ(read(s), (std::vector<std::string>{"time=yes", "swap=yes", "red 20 jewel"}));
}

TEST_F(MissionList, EveryGoalKind) {
    StageModel s = stagetest::openStage();
    for (int kind = 10; kind <= 18; ++kind) s.events.push_back({kind, 0, {kind * 10}});
    EXPECT_EQ(read(s), (std::vector<std::string>{
                           "red 100 jewel", "green 110 jewel", "blue 120 jewel", "yellow 130 jewel",
                           "purple 140 jewel", "timber 150 timber", "cherry 160 cherry",
                           "grass 170 grass", "score 180 score"}));
}

// Every event kind, each followed by a marker goal: a reader that took a wrong payload length
// for any kind would misread the marker after it. The stage loader reads the same file and
// finds the map after the events.
TEST_F(MissionList, ReadsTheSamePayloadLengthsAsTheStageLoader) {
    for (int kind = -5; kind <= 30; ++kind) {
        EXPECT_EQ(OpenWorld::eventPayloadLength(kind), assetkit::StageWriter::payloadLength(kind))
            << kind;
    }
    StageModel s = stagetest::openStage(4, 5);
    std::vector<std::string> expected;
    for (int kind = -2; kind <= 24; ++kind) {
        if (kind == 1 || kind == 2 || (kind >= 10 && kind <= 18))
            continue;
        std::vector<int> payload(static_cast<size_t>(assetkit::StageWriter::payloadLength(kind)));
        // Flags of 1 also make kind 20 a valid colour set for the loader.
        for (int& v : payload) v = 1;
        s.events.push_back({kind, 3, payload});
        s.events.push_back({18, 0, {kind + 100}});
        expected.push_back("score " + std::to_string(kind + 100) + " score");
    }
    EXPECT_EQ(read(s), expected);

    StageLoadReport report;
    OpenWorld::setReport(&report);
    const std::array<WorldBase*, 3> layers = OpenWorld::load(kPath);
    OpenWorld::setReport(nullptr);
    ASSERT_NE(layers[0], nullptr) << OpenWorld::getError();
    World world(layers);
    EXPECT_EQ(report.events.size(), s.events.size());
    EXPECT_EQ(report.rows, 4);
    EXPECT_EQ(report.cols, 5);
}

TEST_F(MissionList, ASecondFileReplacesTheFirstFilesEntries) {
    StageModel first = stagetest::openStage();
    first.events = {{10, 0, {5}}, {11, 0, {6}}};
    StageModel second = stagetest::openStage();
    second.events = {{17, 0, {9}}};
    read(first);
    EXPECT_EQ(read(second), (std::vector<std::string>{"grass 9 grass"}));
    EXPECT_EQ(OpenMission::getMissionList().size(), 1u);
}

TEST_F(MissionList, ADamagedEventSectionGivesNoEntriesAndALoggedReason) {
    StageModel s = stagetest::openStage();
    s.events = {{10, 0, {5}}, {4, 0, {1, 2, 3, 4, 5, 6}}};
    std::vector<uint8_t> bytes = bytesOf(s);
    // Header, count, the red goal (3 ints) and the kind 4 record without its last value.
    bytes.resize(4 * (2 + 3 + 7));
    assets.files().put(kPath, bytes);
    EXPECT_TRUE(OpenMission::loadMissionList(kPath).empty());
    EXPECT_TRUE(capture.log().contains("mission list of mem:/" + kPath +
                                       " refused: event 2 of 2 (kind 4) runs past the end"));

    assets.files().put(kPath, stagetest::intsToBytes({0, -2}));
    EXPECT_TRUE(OpenMission::loadMissionList(kPath).empty());
    EXPECT_TRUE(capture.log().contains("the event count is negative (-2)"));

    EXPECT_TRUE(OpenMission::loadMissionList("base/data/stage/404.ocg").empty());
    EXPECT_TRUE(
        capture.log().contains("mission list of mem:/base/data/stage/404.ocg refused: "
                               "the file is missing or empty"));
}

}  // namespace

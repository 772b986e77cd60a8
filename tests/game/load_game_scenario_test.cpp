// Stage entry: the loading screen's steps (the previous stage deleted, the stage file loaded,
// the standing events added after the file's own, the game screen after 21 updates) and the
// tips panel's timing on plain and timed stages.
#include <gtest/gtest.h>

#include "audio/MusicControl.h"
#include "board/GameControl.h"
#include "board/ObjControl.h"
#include "data/StageEXC.h"
#include "engine/Audio.h"
#include "engine/Clock.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Services.h"
#include "frame/Scene.h"
#include "frame/SystemTime.h"
#include "game/Game.h"
#include "game/GameTips.h"
#include "game/LoadGame.h"
#include "rules/ComboEvent.h"
#include "rules/EventBase.h"
#include "rules/EventControl.h"
#include "sim/SimRun.h"
#include "sprite/SpriteList.h"
#include "testkit/FixtureTree.h"

namespace {

class StageEntry : public ::testing::Test {
protected:
    StageEntry() {
        sim::resetGameStatics();
        simtest::putTree(simtest::fixtureTree(), files);
        engine::Services s = engine::services();
        s.clock = &clock;
        s.files = &files;
        s.audio = &audio;
        services = std::make_unique<engine::ScopedServices>(s);
        SystemTime::restartRunClock();
        SystemTime::curSystemTime();
        StageEXC::load("data/stage.data");
        SpriteList::loadTexture();
        SpriteList::loadUI();
    }
    ~StageEntry() override { sim::resetGameStatics(); }

    void frame() {
        clock.advanceMicros(1000000 / 30);
        Scene::draw();
        Scene::updata(0);
    }
    // Updates until the game screen is on the stack; answers the updates it took.
    int untilGame(int limit = 60) {
        for (int k = 1; k <= limit; ++k) {
            frame();
            if (Scene::getLayer(LAYER_TYPE_GAME) != nullptr)
                return k;
        }
        return -1;
    }
    std::vector<int> eventTypes() const {
        std::vector<int> types;
        for (EventBase* e : EventControl::getEventList()) types.push_back(e->getType());
        return types;
    }
    void putStage(int file, const assetkit::StageModel& s) {
        files.put("base/data/stage/" + std::to_string(file) + ".ocg", simtest::stageBytes(s));
    }

    engine::VirtualClock clock;
    engine::MemoryFiles files;
    engine::RecordingAudio audio;
    std::unique_ptr<engine::ScopedServices> services;
};

TEST_F(StageEntry, TheGameReplacesTheLoadingScreenOnItsTwentyFirstUpdate) {
    Scene::setLayer(new LoadGame(1, simtest::kWinnableStage, {}));
    EXPECT_EQ(untilGame(), 21);
    // The stage file's events (colours, score table, swaps, stars, red), then the standing
    // events in their order: score, gold, ice, combo.
    EXPECT_EQ(eventTypes(), (std::vector<int>{EVENT_COLOR, EVENT_ONE_JAR_SCORE, EVENT_SWAP,
                                              EVENT_THREE_STAR, EVENT_MISSION_RED, EVENT_SCORE,
                                              EVENT_GOLD, EVENT_ICE, EVENT_COMBO}));
    EXPECT_EQ(ObjControl::getGameObjCount(), 25);
    EXPECT_TRUE(MusicControl::isMusicOpen());
    EXPECT_TRUE(MusicControl::isSoundOpen());
    EXPECT_EQ(MusicControl::getMusicName(), "game_music.mp3");
}

TEST_F(StageEntry, StartingAStageAgainDeletesTheFirstStagesObjectsAndEvents) {
    Scene::setLayer(new LoadGame(1, simtest::kWinnableStage, {}));
    ASSERT_EQ(untilGame(), 21);
    const int firstObjects = ObjControl::getObjCount();
    ASSERT_GT(firstObjects, 25);
    Scene::setLayer(new LoadGame(1, simtest::kNoMissionStage, {}));
    for (int k = 0; k < 3; ++k) frame();
    // Loaded on the third update: only the second stage's events and pieces are left.
    EXPECT_EQ(eventTypes(), (std::vector<int>{EVENT_COLOR, EVENT_ONE_JAR_SCORE, EVENT_SWAP}));
    EXPECT_EQ(ObjControl::getGameObjCount(), 25);
    EXPECT_EQ(ObjControl::getObjCount(), 25 + 5);  // the pieces and the five entrances
    EXPECT_EQ(untilGame(), 18);
}

TEST_F(StageEntry, AComboRecordGivesTwoComboEventsAndTheFilesComesFirst) {
    assetkit::StageModel s = simtest::treeStage(simtest::kNoMissionStage);
    s.events.push_back({5, 0, {250}});
    putStage(simtest::kNoMissionStage, s);
    Scene::setLayer(new LoadGame(1, simtest::kNoMissionStage, {}));
    ASSERT_EQ(untilGame(), 21);
    int combos = 0;
    for (int type : eventTypes()) combos += type == EVENT_COMBO;
    EXPECT_EQ(combos, 2);
    auto* first = static_cast<ComboEvent*>(EventControl::getEvent(EVENT_COMBO));
    EXPECT_FLOAT_EQ(first->getComboRate(), 2.5f);
}

// A stage of more records than an update builds is built over the loading screen's updates,
// from the third on, and is whole when the game screen comes; a screen replaced while it
// builds leaves nothing of its stage behind.
TEST_F(StageEntry, ALargeStageIsBuiltOverTheLoadingScreensUpdates) {
    assetkit::StageModel big = simtest::openBoard(64, 64, {1, 2, 3, 4, 5});
    putStage(simtest::kNoMissionStage, big);
    const int pieces = 63 * 63;
    Scene::setLayer(new LoadGame(1, simtest::kNoMissionStage, {}));
    std::vector<int> counts;
    for (int k = 1; k <= 20; ++k) {
        frame();
        counts.push_back(ObjControl::getGameObjCount());
    }
    EXPECT_EQ(counts[1], 0);
    // The third update's steps include the piece list's preparation.
    EXPECT_EQ(counts[2], LoadGame::kBuildSteps - 1);
    EXPECT_EQ(counts[3], counts[2] + LoadGame::kBuildSteps);
    EXPECT_EQ(counts.back(), pieces);
    EXPECT_EQ(untilGame(), 1);
    EXPECT_EQ(ObjControl::getGameObjCount(), pieces);
    EXPECT_EQ(ObjControl::getObjCount(), pieces + 63);  // and the entrances

    // Left on its fourth update for a small stage: only the small stage is built.
    Scene::setLayer(new LoadGame(1, simtest::kNoMissionStage, {}));
    for (int k = 0; k < 4; ++k) frame();
    ASSERT_GT(ObjControl::getGameObjCount(), 0);
    ASSERT_LT(ObjControl::getGameObjCount(), pieces);
    Scene::setLayer(new LoadGame(1, simtest::kWinnableStage, {}));
    EXPECT_EQ(untilGame(), 21);
    EXPECT_EQ(ObjControl::getGameObjCount(), 25);
}

TEST_F(StageEntry, ARefusedStageStaysOnTheLoadingScreen) {
    files.put("base/data/stage/" + std::to_string(simtest::kNoMissionStage) + ".ocg", {0, 0, 0});
    engine::ScopedLogCapture capture;
    auto* loader = new LoadGame(1, simtest::kNoMissionStage, {});
    Scene::setLayer(loader);
    EXPECT_EQ(untilGame(30), -1);
    EXPECT_TRUE(loader->isFailed());
    EXPECT_EQ(Scene::getLayer(), loader);
    EXPECT_EQ(GameControl::getWorld(), nullptr);
    EXPECT_TRUE(capture.log().contains("was refused"));
}

TEST_F(StageEntry, TheTipsPanelSlidesInAndLeavesAfter46Draws) {
    auto* tips = new GameTips(simtest::kWinnableStage);
    Scene::addLayer(tips);
    EXPECT_FALSE(tips->isTimeMode());
    int target = 0;
    for (const auto& e : simtest::treeStage(simtest::kWinnableStage).events) {
        if (e.kind == 10)
            target = e.payload[0];
    }
    int shown = 0;
    for (const GameTips::Tip& tip : tips->getMissions()) {
        if (!tip.motion.empty()) {
            ++shown;
            EXPECT_EQ(tip.num, target);
        }
    }
    EXPECT_EQ(shown, 1);
    std::vector<int> ys;
    int draws = 0;
    while (Scene::size() > 0 && !tips->isDead() && draws < 100) {
        Scene::draw();
        ++draws;
        ys.push_back(tips->getBoardY());
    }
    EXPECT_EQ(draws, 46);
    EXPECT_EQ(std::vector<int>(ys.begin(), ys.begin() + 6),
              (std::vector<int>{960, 870, 780, 690, 600, 580}));
    EXPECT_EQ(ys.back(), 580);
}

TEST_F(StageEntry, OnATimedStageTheClockAnimationFollowsFortyStillFrames) {
    auto* tips = new GameTips(simtest::kTimedStage);
    Scene::addLayer(tips);
    ASSERT_TRUE(tips->isTimeMode());
    int atRest = 0;
    int draws = 0;
    while (!tips->isShowingTimeBegin() && draws < 100) {
        Scene::draw();
        ++draws;
        atRest += tips->getBoardY() == 580 && !tips->isShowingTimeBegin();
    }
    EXPECT_EQ(atRest, 40);
    int animation = 1;
    while (!tips->isDead() && animation < 100) {
        Scene::draw();
        ++animation;
    }
    // Drawn, advanced, then tested: the panel goes once the last frame is reached.
    EXPECT_EQ(animation, simtest::TreeMotions::kTimeBegin - 1);
    EXPECT_EQ(draws - 1, GameTips::kPositionCount);
}

}  // namespace

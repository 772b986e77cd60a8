// The panels over a stage and the small panels: the win recording in its order, the road back
// to the map and on to the next stage, the lose panel's retry, the pause panel's music switch
// kept after a restart, the waiting overlay's time-out and the tutorial's steps.
#include "screens/AppFixture.h"

#include "audio/MusicControl.h"
#include "data/GoldDB.h"
#include "data/LifeDB.h"
#include "data/StageDB.h"
#include "data/UserDB.h"
#include "data/WorldMapDB.h"
#include "engine/Log.h"
#include "fixtures/TempDir.h"
#include "frame/SystemTime.h"
#include "game/Game.h"
#include "game/LoadGame.h"
#include "rules/EventControl.h"
#include "rules/GoldEvents.h"
#include "rules/ScoreEvents.h"
#include "rules/SensorBase.h"
#include "rules/SensorControl.h"
#include "screens/Cover.h"
#include "screens/LoadMap.h"
#include "screens/Over.h"
#include "screens/Pause.h"
#include "screens/StageInfo.h"
#include "screens/Teach.h"
#include "screens/Waiting.h"
#include "screens/Win.h"
#include "screens/WorldMap.h"
#include "sprite/FSprite.h"
#include "ui/OuiButton.h"
#include "ui/OuiToggleButton.h"

namespace {

using simtest::AppWorld;

// The app past its loading, on the cover, with the records loaded.
void loaded(AppFixture& f) {
    f.untilTop<Cover>();
}

// The events a won stage leaves for its win panel: a score giving `stars` stars (threshold
// 300) and a reward of `gold`.
void wonStage(int stars, int gold) {
    EventControl::clear();
    EventControl::buildScore()->init();
    EventControl::buildThreeStar()->init(300);
    EventControl::buildRewardGoldEvent()->setGold(gold);
    const int points[] = {0, 80, 170, 300};
    ScoreSensor score(points[stars], 0, nullptr);
    SensorControl::activeSencor(score);
}

Win* pushWin(AppFixture& f, int city, int stage) {
    auto* win = new Win(city, stage);
    Scene::addLayer(win);
    f.frame();
    return win;
}

TEST(WinPanel, AFirstWinPaysTheRewardAndALifeAndAReplayAFifth) {
    AppFixture f;
    loaded(f);
    LifeDB::saveDecLifeRMS(2);
    wonStage(2, 100);
    Win* win = pushWin(f, 1, 100);
    EXPECT_EQ(win->getReward(), 100);
    EXPECT_TRUE(win->isLifeAwarded());
    EXPECT_EQ(GoldDB::getGold(), 3100);
    EXPECT_EQ(LifeDB::getLife(), 4);
    const dbstage* record = StageDB::getBaseRmsData(100);
    EXPECT_EQ(record->first, "no");
    EXPECT_EQ(record->lock, "no");
    EXPECT_EQ(record->star, 2);
    EXPECT_EQ(StageDB::getBaseRmsData(101)->lock, "no");
    EXPECT_EQ(WorldMapDB::getBaseRmsData(1)->star, 2);
    EXPECT_TRUE(win->getNextStageButton()->isVisible());
    EXPECT_FALSE(win->getNewCityButton()->isVisible());

    // A replay with fewer stars: a fifth of the reward, no life, the best stars kept.
    wonStage(1, 100);
    win = pushWin(f, 1, 100);
    EXPECT_EQ(win->getReward(), 20);
    EXPECT_FALSE(win->isLifeAwarded());
    EXPECT_EQ(GoldDB::getGold(), 3120);
    EXPECT_EQ(LifeDB::getLife(), 4);
    EXPECT_EQ(StageDB::getBaseRmsData(100)->star, 2);
    EXPECT_EQ(Win::replayReward(7), 1);
    EXPECT_EQ(Win::replayReward(100), 20);
}

TEST(WinPanel, TheNextCityOpensAtEightyPercentOfTheStarsOrAfterTheLastStage) {
    struct Case {
        const char* name;
        int starsBefore;  // 3 on each of stages 201 to 207, or none
        int stage;
        int stars;
        bool opens;
    };
    const Case cases[] = {
        {"23 of 30", 21, 200, 2, false},
        {"24 of 30", 21, 200, 3, true},
        {"the last stage with 1 star", 0, 209, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppFixture f;
        loaded(f);
        // Stages 201..207 hold 3 stars each (21); the won stage adds its own.
        for (int id = 201; id <= 207 && c.starsBefore == 21; ++id) StageDB::saveStarRMS(id, 3);
        wonStage(c.stars, 100);
        pushWin(f, AppWorld::kSecondCity, c.stage);
        EXPECT_EQ(WorldMapDB::getRmsData(AppWorld::kSecondCity)->star, c.starsBefore + c.stars);
        EXPECT_EQ(WorldMapDB::getRmsData(AppWorld::kThirdCity)->lock, c.opens ? "no" : "yes");
    }
}

TEST(WinPanel, TheLastStageOfACityOffersTheNewCityAndRecordsNoStageZero) {
    AppFixture f;
    loaded(f);
    wonStage(3, 100);
    Win* win = pushWin(f, AppWorld::kThirdCity, 300);
    EXPECT_TRUE(win->getNewCityButton()->isVisible());
    EXPECT_FALSE(win->getNextStageButton()->isVisible());
    EXPECT_EQ(StageDB::getBaseRmsData(0), nullptr);
    // City 3 has no next city: no record is made for a city 0 either.
    EXPECT_EQ(WorldMapDB::getBaseRmsData(0), nullptr);
}

TEST(WinPanel, AStageWithoutStarOrRewardEventsEarnsNothingAndAMissingCityIsLogged) {
    AppFixture f;
    loaded(f);
    EventControl::clear();
    engine::ScopedLogCapture log;
    Win* win = pushWin(f, 42, 100);
    EXPECT_EQ(win->getStars(), 0);
    EXPECT_EQ(win->getReward(), 0);
    EXPECT_EQ(GoldDB::getGold(), 3000);
    EXPECT_TRUE(log.log().contains("city 42 is not in the world map table"));
    EXPECT_EQ(WorldMapDB::getBaseRmsData(42), nullptr);
    EXPECT_EQ(StageDB::getBaseRmsData(101)->lock, "no");
}

TEST(WinPanel, BackToTheMapGoesThroughTheLoadingScreenAndNextStageOpensItsInfo) {
    AppFixture f;
    loaded(f);
    wonStage(3, 100);
    pushWin(f, 1, 100);
    f.tap(449, 262);
    auto* info = AppFixture::top<StageInfo>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->getStageId(), 101);
    f.tap(565, 776);  // close the info: the win panel again
    f.frame();
    ASSERT_NE(AppFixture::top<Win>(), nullptr);
    f.tap(191, 262);
    ASSERT_NE(AppFixture::top<LoadMap>(), nullptr);
    // The tap's own frame was the loading screen's first update; the map comes on the 21st.
    const int frames = f.runUntil([] { return AppFixture::top<WorldMap>() != nullptr; }, 40);
    EXPECT_EQ(frames + 1, 21);
    f.frame();
    EXPECT_EQ(Scene::size(), 1);
}

TEST(LosePanel, RetryOpensTheSameStageAndTheMapButtonsLeadHome) {
    AppFixture f;
    loaded(f);
    Scene::addLayer(new Over(1, 100));
    f.frame();
    f.tap(452, 258);
    auto* info = AppFixture::top<StageInfo>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->getStageId(), 100);
    f.tap(565, 776);
    f.frame();
    f.tap(537, 727);
    EXPECT_NE(f.untilTop<WorldMap>(40), nullptr);
}

TEST(PausePanel, MusicSwitchedOffStaysOffAfterARestart) {
    TempDir dir;
    const std::string settings = dir.file("settings.db");
    {
        AppFixture f(settings);
        loaded(f);
        MusicControl::playMusic("world_music.mp3");
        auto* pause = new Pause(1, 100);
        Scene::addLayer(pause);
        f.frame();
        ASSERT_TRUE(pause->getMusicToggle()->isSelect());
        f.tap(327, 605);
        EXPECT_FALSE(pause->getMusicToggle()->isSelect());
        EXPECT_FALSE(MusicControl::isMusicOpen());
        EXPECT_TRUE(MusicControl::isSoundOpen());
        f.tap(542, 727);  // close: the game beneath would resume
        f.frame();
        EXPECT_EQ(AppFixture::top<Pause>(), nullptr);
    }
    AppFixture again(settings);
    loaded(again);
    EXPECT_FALSE(UserDB::isMusic());
    EXPECT_FALSE(MusicControl::isMusicOpen());
    EXPECT_TRUE(MusicControl::isSoundOpen());
}

TEST(WaitingOverlay, ClosesAfterSixSecondsAndTwoCloseLowerFirst) {
    AppFixture f;
    loaded(f);
    auto* first = new Waiting();
    Scene::addLayer(first);
    f.frames(30);  // one second later, a second request
    auto* second = new Waiting();
    Scene::addLayer(second);
    EXPECT_EQ(AppFixture::top<Waiting>(), second);
    const int64_t opened = SystemTime::curSystemTime();
    // Touches go nowhere while it is open.
    f.tap(320, 145);
    EXPECT_NE(AppFixture::top<Waiting>(), nullptr);
    f.runUntil([&] { return Scene::getLayer(LAYER_TYPE_WAITING) == second; }, 400);
    // The first closed 6 s after it opened, 5 s after the second opened.
    EXPECT_GE(SystemTime::curSystemTime() - opened, 5000);
    EXPECT_LT(SystemTime::curSystemTime() - opened, 5100);
    f.runUntil([] { return Scene::getLayer(LAYER_TYPE_WAITING) == nullptr; }, 400);
    EXPECT_NE(AppFixture::top<Cover>(), nullptr);
}

TEST(WaitingOverlay, AShortTimeOutAboveALongOneClosesBothLowerFirst) {
    AppFixture f;
    loaded(f);
    auto* longer = new Waiting();
    auto* shorter = new Waiting(1000);
    Scene::addLayer(longer);
    Scene::addLayer(shorter);
    f.runUntil([&] { return Scene::getLayer(LAYER_TYPE_WAITING) == shorter; }, 60);
    f.frame();
    EXPECT_EQ(Scene::getLayer(LAYER_TYPE_WAITING), nullptr);
}

TEST(Tutorial, StageOneHundredNeedsFourTouchesEachAfterItsStep) {
    EXPECT_TRUE(Teach::isNeedTeach(100));
    EXPECT_FALSE(Teach::isNeedTeach(101));
    EXPECT_EQ(Teach::table().size(), 15u);
    AppFixture f;
    loaded(f);
    auto* teach = new Teach(100);
    Scene::addLayer(teach);
    EXPECT_EQ(teach->getSpriteName(), "1001");
    int touches = 0;
    for (int step = 1; step <= 4; ++step) {
        SCOPED_TRACE(step);
        ASSERT_EQ(teach->getSprite()->getMotion(), "s" + std::to_string(step));
        // A touch while the step plays does nothing.
        f.tap(320, 480);
        EXPECT_EQ(teach->getSprite()->getMotion(), "s" + std::to_string(step));
        f.frames(AppWorld::kTeachFrames);
        f.tap(320, 480);
        ++touches;
        // The last touch closes it (deleted by the tap's frame).
        EXPECT_EQ(AppFixture::top<Teach>() == nullptr, step == 4);
        if (step == 4)
            break;
    }
    EXPECT_EQ(touches, 4);
}

TEST(Tutorial, SkipClosesItAtOnce) {
    AppFixture f;
    loaded(f);
    auto* teach = new Teach(100);
    Scene::addLayer(teach);
    f.frame();
    ASSERT_EQ(AppFixture::top<Teach>(), teach);
    f.tap(570, 50);
    EXPECT_EQ(AppFixture::top<Teach>(), nullptr);
}

}  // namespace

// The world map and its way to a stage: placed on the last unlocked city, dragged and
// clamped, the cloud, the "new" badges, the time bar; the stage select's pages and arrows;
// the stage info's missions, its play button (a life spent once) and its item slots.
#include "screens/AppFixture.h"

#include "data/ItemDB.h"
#include "data/LifeDB.h"
#include "data/StageDB.h"
#include "data/WorldMapDB.h"
#include "frame/SystemTime.h"
#include "game/Game.h"
#include "game/LoadGame.h"
#include "screens/Cover.h"
#include "screens/Item2.h"
#include "screens/MiniCity.h"
#include "screens/StageInfo.h"
#include "screens/StageObj.h"
#include "screens/StageSelect.h"
#include "screens/WorldMap.h"
#include "sprite/FSprite.h"
#include "ui/OuiButton.h"

namespace {

using simtest::AppWorld;

WorldMap* toMap(AppFixture& f) {
    f.untilTop<Cover>();
    f.tap(320, 145);
    return f.untilTop<WorldMap>(5);
}

// A new map over the records as they are now (the map reads them when it is built).
WorldMap* reopenMap(AppFixture& f) {
    Scene::setLayer(new WorldMap());
    f.frame();
    return AppFixture::top<WorldMap>();
}

// The screen point of button i of a stage select page.
int stageX(int i) {
    return (i % 4) * 130 + 120;
}
int stageY(int i) {
    return 640 - (i / 4) * 140;
}

TEST(WorldMapScreen, ANewPlayerSeesTheFirstCityOpenAndTheOthersUnderTheCloud) {
    AppFixture f;
    WorldMap* map = toMap(f);
    ASSERT_NE(map, nullptr);
    const auto& cities = map->getCityList();
    ASSERT_EQ(cities.size(), 3u);
    EXPECT_EQ(cities[0]->getLock(), "no");
    EXPECT_EQ(cities[1]->getLock(), "yes");
    EXPECT_EQ(cities[2]->getLock(), "yes");
    EXPECT_EQ(cities[0]->getSprite()->getMotion(), "unlock");
    EXPECT_EQ(cities[1]->getSprite()->getMotion(), "lock");
    EXPECT_EQ(cities[0]->getNew(), "yes");  // stage 100 is open and never won
    EXPECT_EQ(cities[0]->getStarLabel(), "0/39");
    // City 1 at y 200 would sit at mid-screen with an offset of 280: clamped to 0.
    EXPECT_EQ(map->getMapX(), 0);
    EXPECT_EQ(map->getMapY(), 0);
    EXPECT_EQ(map->getCloudY(), AppWorld::kCityY[1]);
    // The map read every stage of every city: the stage record holds them all.
    EXPECT_EQ(StageDB::getRmsList().size(), 13u + 10u + 1u);
}

TEST(WorldMapScreen, TheMapOpensOnTheLastUnlockedCityAndDragsWithinItsBounds) {
    AppFixture f;
    toMap(f);
    WorldMapDB::saveLockRMS(2, "no");
    WorldMap* map = reopenMap(f);
    EXPECT_EQ(map->getMapY(), 480 - AppWorld::kCityY[1]);  // -220: city 2 at mid-screen

    struct Case {
        const char* name;
        int dx, dy;
        int expectedY;
    };
    const Case cases[] = {
        {"up by 2000", 0, 2000, 0},
        {"down by 2000", 0, -2000, -500},
        {"sideways", 2000, 0, -500},
        {"up by 100", 0, 100, -400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        f.drag(320, 480, c.dx, c.dy);
        EXPECT_EQ(map->getMapX(), 0);
        EXPECT_EQ(map->getMapY(), c.expectedY);
    }
}

TEST(WorldMapScreen, TheCloudLeavesOnceEveryCityIsOpenAndBadgesFollowTheStages) {
    AppFixture f;
    toMap(f);
    WorldMapDB::saveLockRMS(2, "no");
    WorldMapDB::saveLockRMS(3, "no");
    // Every stage of city 1 won; city 2's first stage open, never won.
    for (int i = 0; i < AppWorld::kFirstCityStages; ++i) {
        StageDB::saveUnlockRMS(100 + i);
        StageDB::saveNotFirstRMS(100 + i);
    }
    StageDB::saveUnlockRMS(200);
    WorldMap* map = reopenMap(f);
    EXPECT_EQ(map->getCloudY(), 10000);
    EXPECT_EQ(map->getCityList()[0]->getNew(), "no");
    EXPECT_EQ(map->getCityList()[1]->getNew(), "yes");
    EXPECT_EQ(map->getCityList()[2]->getNew(), "no");  // its stage is still locked
}

TEST(WorldMapScreen, TheTimeBarShowsOnlyWhileLivesAreBelowFive) {
    AppFixture f;
    WorldMap* map = toMap(f);
    f.frame();
    EXPECT_FALSE(map->isTimeBarShown());
    LifeDB::saveDecLifeRMS(1);
    LifeDB::saveSetLifeTimeRMS(SystemTime::curSystemYearSec() - 541);
    f.frame();
    EXPECT_TRUE(map->isTimeBarShown());
    EXPECT_EQ(map->getTimeBarText(), "00:59");
    EXPECT_EQ(WorldMap::lifeTimeText(425), "07:05");
}

TEST(StageSelectPanel, ThirteenStagesMakeTwoPagesAndTheArrowsMoveBetweenThem) {
    AppFixture f;
    toMap(f);
    f.tap(AppWorld::kCityX[0], AppWorld::kCityY[0]);
    auto* select = AppFixture::top<StageSelect>();
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(select->getPageCount(), 2);
    EXPECT_EQ(select->getPage(), 0);  // stage 100 is the last open one
    EXPECT_EQ(select->getCurrentPage().size(), 12u);
    EXPECT_FALSE(select->getLeftButton()->isVisible());
    EXPECT_TRUE(select->getRightButton()->isVisible());
    const StageObj* first = select->getCurrentPage()[0];
    EXPECT_EQ(first->getLock(), "no");
    EXPECT_EQ(first->getButtonSprite()->getMotion(), "unlock");
    EXPECT_EQ(select->getCurrentPage()[1]->getButtonSprite()->getMotion(), "lock");

    f.tap(500, 215);
    EXPECT_EQ(select->getPage(), 1);
    EXPECT_EQ(select->getCurrentPage().size(), 1u);
    EXPECT_TRUE(select->getLeftButton()->isVisible());
    EXPECT_FALSE(select->getRightButton()->isVisible());
    f.tap(500, 215);  // hidden: nothing
    EXPECT_EQ(select->getPage(), 1);
    f.tap(140, 215);
    EXPECT_EQ(select->getPage(), 0);
    // A locked stage ignores the tap.
    f.tap(stageX(1), stageY(1));
    EXPECT_EQ(AppFixture::top<StageSelect>(), select);
    f.tap(565, 776);
    f.frame();
    EXPECT_NE(AppFixture::top<WorldMap>(), nullptr);
}

TEST(StageSelectPanel, ItOpensOnThePageOfTheLastUnlockedStage) {
    AppFixture f;
    toMap(f);
    StageDB::saveUnlockRMS(112);
    f.tap(AppWorld::kCityX[0], AppWorld::kCityY[0]);
    auto* select = AppFixture::top<StageSelect>();
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(select->getPage(), 1);
    // Won stages lose the "new" badge; open ones never won keep it.
    EXPECT_EQ(select->getCurrentPage()[0]->getFirst(), "yes");
}

TEST(StageInfoPanel, ShowsTheStageFileMissionsAndPlaySpendsOneLifeOnce) {
    AppFixture f;
    toMap(f);
    ItemDB::saveNumRMS(102, 2);
    f.tap(AppWorld::kCityX[0], AppWorld::kCityY[0]);
    f.tap(stageX(0), stageY(0));
    auto* info = AppFixture::top<StageInfo>();
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(info->getMissions().size(), 2u);  // the swap limit, then red 40
    EXPECT_EQ(info->getMissions()[1].motion, "red");
    EXPECT_EQ(info->getMissions()[1].num, 40);
    EXPECT_EQ(info->getMissionInfo(), "jewel");
    ASSERT_EQ(info->getItemSlots().size(), 5u);
    EXPECT_EQ(info->getItemSlots()[0]->getName(), "rowBomb");
    EXPECT_EQ(info->getItemSlots()[0]->markMotion(), "buy");
    // Slot 2 (bomb, owned twice) is taken along.
    f.tap(105 + 108 * 2, 405);
    EXPECT_TRUE(info->getItemSlots()[2]->isSelect());
    EXPECT_EQ(info->getItemSlots()[2]->markMotion(), "ok");
    EXPECT_FALSE(info->getItemSlots()[0]->isSelect());

    const int lives = LifeDB::getLife();
    f.tap(320, 225);
    EXPECT_EQ(LifeDB::getLife(), lives - 1);
    EXPECT_EQ(ItemDB::getRmsData(102)->num, 1);
    EXPECT_EQ(info->getDecLife()->getMotion(), "s1");
    // Play again and close during the life animation: ignored.
    f.tap(320, 225);
    f.tap(565, 776);
    EXPECT_EQ(LifeDB::getLife(), lives - 1);
    EXPECT_EQ(ItemDB::getRmsData(102)->num, 1);
    auto* loader = f.untilTop<LoadGame>(10);
    ASSERT_NE(loader, nullptr);
    Game* game = f.untilTop<Game>(40);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->getStageId(), AppWorld::kFirstStage);
    EXPECT_EQ(game->getCityId(), AppWorld::kFirstCity);
    EXPECT_EQ(game->getItemNames(), std::vector<std::string>{"bomb"});
}

TEST(StageInfoPanel, WithoutLivesPlayTakesNothingAndOpensTheLifeShop) {
    AppFixture f;
    toMap(f);
    int shops = 0;
    screenHooks().createBuyLife = [&shops]() -> LayerBase* {
        ++shops;
        return nullptr;
    };
    LifeDB::saveDecLifeRMS(LifeDB::getLife());
    ItemDB::saveNumRMS(100, 1);
    f.tap(AppWorld::kCityX[0], AppWorld::kCityY[0]);
    f.tap(stageX(0), stageY(0));
    auto* info = AppFixture::top<StageInfo>();
    ASSERT_NE(info, nullptr);
    f.tap(105, 405);
    f.tap(320, 225);
    EXPECT_EQ(shops, 1);
    EXPECT_EQ(LifeDB::getLife(), 0);
    EXPECT_EQ(ItemDB::getRmsData(100)->num, 1);
    EXPECT_FALSE(info->isPlayAccepted());
    f.frames(10);
    EXPECT_EQ(AppFixture::top<StageInfo>(), info);
}

}  // namespace

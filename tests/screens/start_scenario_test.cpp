// From start-up to the world map: the splash first, touches ignored during the splash and the
// loading animation, the records loaded before the cover, and the cover's play button.
#include "screens/AppFixture.h"

#include "audio/MusicControl.h"
#include "data/GoldDB.h"
#include "data/LifeDB.h"
#include "data/RMSControl.h"
#include "data/StageEXC.h"
#include "data/UserDB.h"
#include "screens/Cover.h"
#include "screens/MainLoad.h"
#include "screens/Splash.h"
#include "screens/WorldMap.h"

namespace {

using simtest::AppWorld;

TEST(StartScreens, SplashThenLoadingThenCoverThenMap) {
    AppFixture f;
    ASSERT_NE(AppFixture::top<Splash>(), nullptr);
    EXPECT_EQ(Scene::size(), 1);
    // The lives record is there from the first frame; the others come with the loading.
    EXPECT_TRUE(RMSControl::isHave("l_db"));
    EXPECT_FALSE(RMSControl::isHave("s_db"));

    f.untilTop<MainLoad>();
    EXPECT_FALSE(RMSControl::isHave("s_db"));
    Cover* cover = f.untilTop<Cover>();
    ASSERT_NE(cover, nullptr);
    for (const char* name : {"user_db", "g_db", "l_db", "item_db", "s_db", "wm_db"})
        EXPECT_TRUE(RMSControl::isHave(name)) << name;
    EXPECT_EQ(GoldDB::getGold(), 3000);
    EXPECT_NE(StageEXC::getData(AppWorld::kFirstStage), nullptr);
    EXPECT_TRUE(MusicControl::isMusicOpen());

    f.tap(320, 145);
    WorldMap* map = f.untilTop<WorldMap>(5);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getCityList().size(), 3u);
}

TEST(StartScreens, TouchesDuringTheSplashAndTheLoadingDoNothing) {
    AppFixture f;
    int loadingFrames = 0;
    int splashFrames = 0;
    // Tap where the cover's play button will be, and everywhere else, every frame.
    while (AppFixture::top<Cover>() == nullptr && splashFrames + loadingFrames < 200) {
        if (AppFixture::top<Splash>() != nullptr)
            ++splashFrames;
        if (AppFixture::top<MainLoad>() != nullptr)
            ++loadingFrames;
        f.tap(320, 145);
        f.tap(170, 200);
        EXPECT_EQ(AppFixture::top<WorldMap>(), nullptr);
    }
    EXPECT_GT(splashFrames, 0);
    EXPECT_GT(loadingFrames, 0);
    ASSERT_NE(AppFixture::top<Cover>(), nullptr);
    // The cover is the first screen that answers; nothing queued on the way opens the map.
    f.frames(3);
    EXPECT_NE(AppFixture::top<Cover>(), nullptr);
}

TEST(StartScreens, TheStoredSoundSwitchesApplyAfterLoading) {
    AppFixture f;
    f.untilTop<Cover>();
    UserDB::saveMusic(false);
    UserDB::saveSound(false);
    MainLoad::loadAll();
    EXPECT_FALSE(MusicControl::isMusicOpen());
    EXPECT_FALSE(MusicControl::isSoundOpen());
}

}  // namespace

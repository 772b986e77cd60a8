// The leaderboards through the whole application against orchard-server on loopback: the name
// entry from the map's "top" button with scripted typing, the login stored and the score board
// opened, its rows, the tabs that replace one board by another, and the waiting overlay.
#include <chrono>
#include <thread>

#include "data/GoldDB.h"
#include "data/UserDB.h"
#include "fixtures/Loopback.h"
#include "fixtures/TempDir.h"
#include "frame/KeyBoard.h"
#include "frame/app/RootLayer.h"
#include "net/CmdTop.h"
#include "net/HttpManager.h"
#include "net/LeaderboardNetwork.h"
#include "screens/AppFixture.h"
#include "screens/Cover.h"
#include "screens/InputName.h"
#include "screens/TopGold.h"
#include "screens/TopScore.h"
#include "screens/Waiting.h"
#include "screens/WorldMap.h"
#include "server/LeaderServer.h"
#include "server/SqliteStore.h"

namespace {

// The app on its world map, its commands pointed at a real server on a free loopback port.
class Leaderboards : public ::testing::Test {
protected:
    void SetUp() override {
        CmdTop::getInstance()->clearLists();
        HttpOptions quick;
        quick.backoff.first = std::chrono::milliseconds(20);
        quick.backoff.cap = std::chrono::milliseconds(100);
        HttpManager::setOptions(quick);
        config.ratePerSecond = 0;
        config.port = 0;
        server = std::make_unique<server::LeaderServer>(store, config);
        ASSERT_GT(server->start(), 0);
        pointAt("http://127.0.0.1:" + std::to_string(server->port()));
        f.untilTop<Cover>();
        f.tap(320, 145);
        ASSERT_NE(f.untilTop<WorldMap>(5), nullptr);
    }
    void TearDown() override {
        HttpManager::stop();
        server->stop();
        CmdTop::getInstance()->clearLists();
    }
    static void pointAt(const std::string& base) {
        LeaderboardNetwork::setBaseURL(base);
        LeaderboardNetwork::start();
    }
    // Frames a couple of milliseconds apart (replies come in real time) until `done`.
    bool framesUntil(const std::function<bool()>& done) {
        const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > guard)
                return false;
            f.frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    // Finger down and up with no frame after, so what the tap opened is seen before any reply
    // can be handled.
    void press(int x, int y) {
        f.runtime->touchDown(static_cast<float>(x), static_cast<float>(y));
        f.runtime->touchUp(static_cast<float>(x), static_cast<float>(y));
    }
    static int boards() {
        int n = 0;
        for (int i = 0; i < Scene::size(); ++i) {
            LayerBase* l = Scene::layerAt(i);
            n += l->getType() == LAYER_TYPE_TOP_SCORE && !l->isDead();
        }
        return n;
    }
    static bool waiting() {
        LayerBase* w = Scene::getLayer(LAYER_TYPE_WAITING);
        return w != nullptr && !w->isDead();
    }

    TempDir dir;
    server::SqliteStore store{dir.file("lb.db")};
    server::ServerConfig config;
    std::unique_ptr<server::LeaderServer> server;
    AppFixture f;
};

TEST_F(Leaderboards, WithoutAPlayerIdTopOpensTheNameEntryAndAnEmptyNameClosesItUnsent) {
    ASSERT_EQ(UserDB::getUserID(), 0);
    f.tap(585, 150);
    auto* entry = AppFixture::top<InputName>();
    ASSERT_NE(entry, nullptr);
    EXPECT_NE(RootLayer::getKeyBoard()->getObserver(), nullptr);  // the text entry is open
    f.host->textInput().queueReturn();
    f.host->textInput().deliver();
    f.frames(2);
    EXPECT_EQ(AppFixture::top<InputName>(), nullptr);
    EXPECT_FALSE(waiting());
    EXPECT_EQ(HttpManager::pendingSends(), 0u);
    EXPECT_EQ(store.playerCount(), 0);
    EXPECT_EQ(RootLayer::getKeyBoard()->getObserver(), nullptr);
}

TEST_F(Leaderboards, ALoginStoresIdAndNameAndOpensTheScoreBoardWhichPostsTheNewId) {
    f.tap(585, 150);
    ASSERT_NE(AppFixture::top<InputName>(), nullptr);
    f.host->textInput().queueText("ann");
    f.host->textInput().queueReturn();
    f.host->textInput().deliver();
    EXPECT_TRUE(waiting());
    // The sender thread may already have delivered the login here, so the queue is not
    // looked at: the stored player below shows that it went out.
    const auto& list = CmdTop::getInstance()->getScoreList();
    ASSERT_TRUE(framesUntil([&] { return !list.empty(); }));
    EXPECT_NE(UserDB::getUserID(), 0);
    EXPECT_EQ(UserDB::getUserName(), "ann");
    EXPECT_EQ(store.playerCount(), 1);
    EXPECT_EQ(boards(), 1);
    // The score board's request carried the new id: the server answered with its own row.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list.back().name, "ann");
    EXPECT_EQ(list.back().rank, 1);
    f.frames(2);
    EXPECT_FALSE(waiting());  // the reply closed both overlays, before their time-out
}

TEST_F(Leaderboards, ATwentyRowBoardShowsFourteenRowsAndThePlayersOwn) {
    for (int i = 0; i < 30; ++i)
        store.post(store.createPlayer("p" + std::to_string(i)), server::Board::Score, 5000 + i);
    UserDB::saveUserID(store.createPlayer("me"));
    press(585, 150);
    ASSERT_TRUE(waiting());  // over the board
    const auto& list = CmdTop::getInstance()->getScoreList();
    ASSERT_TRUE(framesUntil([&] { return !list.empty(); }));
    ASSERT_EQ(list.size(), 21u);
    auto* shown = dynamic_cast<TopScore*>(Scene::getLayer(LAYER_TYPE_TOP_SCORE));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->shownRows(), 14);
    EXPECT_EQ(list.back().name, "me");
    EXPECT_EQ(list.back().rank, 31);
}

TEST_F(Leaderboards, TheGoldTabReplacesTheScoreBoardWhichShowsItsOwnListAfterTheWait) {
    const int me = store.createPlayer("me");
    UserDB::saveUserID(me);
    f.tap(585, 150);
    ASSERT_TRUE(framesUntil([&] { return !CmdTop::getInstance()->getScoreList().empty(); }));
    f.frames(2);
    ASSERT_NE(AppFixture::top<TopScore>(), nullptr);
    press(500, 826);  // "top_gold"
    EXPECT_TRUE(waiting());
    f.frame();
    auto* gold = dynamic_cast<TopGold*>(Scene::getLayer(LAYER_TYPE_TOP_SCORE));
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(boards(), 1);
    const auto& list = CmdTop::getInstance()->getGoldList();
    ASSERT_TRUE(framesUntil([&] { return !list.empty(); }));
    EXPECT_EQ(list.back().gold, GoldDB::getGold());
    f.tap(500, 826);  // its own tab: nothing happens
    EXPECT_EQ(boards(), 1);
    EXPECT_EQ(AppFixture::top<TopGold>(), gold);
    f.tap(329, 63);  // "close3"
    f.frame();
    EXPECT_EQ(boards(), 0);
    EXPECT_NE(AppFixture::top<WorldMap>(), nullptr);
}

TEST_F(Leaderboards, WithTheServerDownTheWaitingOverlayEndsByItsTimeOut) {
    server->stop();
    pointAt("http://127.0.0.1:" + std::to_string(freeLoopbackPort()));
    UserDB::saveUserID(store.createPlayer("me"));
    press(585, 150);
    ASSERT_TRUE(waiting());
    // Six seconds of frames on the virtual clock.
    f.frames(6 * 30 + 2);
    EXPECT_FALSE(waiting());
    EXPECT_EQ(boards(), 1);
    EXPECT_TRUE(CmdTop::getInstance()->getScoreList().empty());
    EXPECT_EQ(HttpManager::pendingSends(), 1u);  // still queued, tried again later
}

}  // namespace

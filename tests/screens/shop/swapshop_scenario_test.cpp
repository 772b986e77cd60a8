// The swap shop under a game whose swaps or time have run out, through the layer stack's
// touch path: buying charges once and gives exactly the swaps (and time) the stage counts,
// then the game decides again; declining loses the stage; a loss that buying cannot undo
// (a time bomb ran out) is not offered the shop.
#include <gtest/gtest.h>

#include <algorithm>

#include "assetkit/SpriteWriter.h"
#include "assetkit/TableWriter.h"
#include "data/GoldDB.h"
#include "data/ItemEXC.h"
#include "fixtures/SpriteFixtures.h"
#include "game/GameFixture.h"
#include "board/INIT_OBJ_DATA.h"
#include "board/MapLayer.h"
#include "board/NPOINT.h"
#include "board/ObjControl.h"
#include "pieces/objects/ObjType.h"
#include "pieces/objects/TimeBomb.h"
#include "rules/MoveEvents.h"
#include "screens/Dialog.h"
#include "screens/shop/BuySwap.h"
#include "screens/shop/ShopPanels.h"
#include "ui/OuiButton.h"

namespace {

// The bottom row's red at column 4 swiped left makes a line of three reds; nothing else does.
const std::vector<std::string> kOneLine = {
    "g. b. y. p.",
    "b. g. p. y.",
    "r. r. b. r.",
};
// Well under the 3000 gold the tests start with, so a double charge would show: one purchase
// leaves 2300, two would leave 1600.
constexpr int kPrice = 700;

// Runs the shop over a real game built by GameFixture. A test builds the board and its events
// first, then calls start(), and untilShop() uses up the single swap so that the shop opens by the
// game's own decision.
class SwapShopTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::MemoryFiles& files = f.board.files();
        for (const char* name : {"buy", "close"}) {
            putSprite(files, std::string("base/ui/button/") + name + "/",
                      {{"up", 1}, {"down", 1}, {"press", 2}, {"release", 2}});
        }
        putSprite(files, "base/ui/buy_swap/panel/", {{"s1", 1}});
        // The table has to be in the memory files before ItemEXC::load reads it. It is stored
        // under base/ but loaded by the path without that prefix.
        files.put("base/data/item.data",
                  assetkit::TableWriter::writeItems({{104, 104, "swap", kPrice, 1300, 3000}}));
        ItemEXC::load("data/item.data");
        ShopPanels::connect();
        // The tests count on holding 3000 gold after this load.
        GoldDB::loadRMS();
    }
    // The item table is static and outlives the fixture, so it is emptied here to keep it from
    // reaching the next test.
    void TearDown() override { ItemEXC::clear(); }

    static void putSprite(engine::MemoryFiles& files, const std::string& folder,
                          const std::vector<MotionFrames>& motions) {
        const assetkit::SpriteDescription d = SpriteFixtures::motionSprite(motions, 30);
        files.put(folder + "data.ofd", assetkit::SpriteWriter::write(d));
        for (const auto& picture : d.pictures) {
            if (picture.noPicture || picture.source.size() < 3)
                continue;
            // Drops a three-letter extension but keeps its dot, so a source "a.png" is stored as
            // "a.opd".
            files.put(folder + picture.source.substr(0, picture.source.size() - 3) + "opd",
                      SpriteFixtures::solidPicture(60, 60, 0xE0A040FF));
        }
    }

    // Plays the stage's one move and waits for the swap shop; null when none came.
    BuySwap* untilShop(Game* game) {
        f.untilPlaying();
        // Rows and columns count from 1 at the bottom left: the red at column 4 trades places with
        // the blue at column 3, turning "r r b r" into "r r r b".
        f.swipe(1, 4, DIR_LEFT);
        // A loss also ends the wait, so a stage that skips the shop gives null from the cast below
        // instead of running to the limit.
        f.runUntil([&] { return Scene::getLayer() != game || game->getState() == Game::STATE_LOST; },
                   600);
        return dynamic_cast<BuySwap*>(Scene::getLayer());
    }
    void tap(const OuiButton* b) {
        // A failed ASSERT returns from this helper only; the calling test goes on to its next
        // line.
        ASSERT_NE(b, nullptr);
        f.touchDown(b->getX(), b->getY());
        f.touchUp(b->getX(), b->getY());
        f.frame();
    }

    GameFixture f;
};

TEST_F(SwapShopTest, BuyingOnASwapLimitedStageAddsExactlyFiveSwapsAndChargesOnce) {
    f.build(kOneLine);
    SwapEvent* swaps = f.addSwaps(1);
    // The target must stay unmet after the one line of reds, otherwise the stage would be won and
    // no shop would come.
    f.addRedMission(100);
    Game* game = f.start();
    BuySwap* shop = untilShop(game);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getPrice(), kPrice);
    const int maxBefore = swaps->getMaxSwap();
    tap(shop->getBuyButton());
    EXPECT_EQ(GoldDB::getGold(), 3000 - kPrice);
    EXPECT_EQ(swaps->getMaxSwap(), maxBefore + 5);
    f.runUntil([&] { return Scene::getLayer() == game; }, 5);
    f.frame();
    EXPECT_EQ(game->getState(), Game::STATE_PLAYING);
    const std::vector<int>& h = game->getStateHistory();
    // The last two states show that play was resumed by way of state 11, not that the game simply
    // stayed in state 2.
    EXPECT_EQ(std::vector<int>(h.end() - 2, h.end()), (std::vector<int>{11, 2}));
}

TEST_F(SwapShopTest, BuyingOnAStageWithSwapsAndATimerChargesOnceAndGivesBoth) {
    f.build(kOneLine);
    SwapEvent* swaps = f.addSwaps(1);
    TimerEvent* timer = f.addTimer(600000);
    f.addRedMission(100);
    Game* game = f.start();
    BuySwap* shop = untilShop(game);
    ASSERT_NE(shop, nullptr);
    const int swapsBefore = swaps->getMaxSwap();
    const int timeBefore = timer->getMaxTime();
    tap(shop->getBuyButton());
    // Two limits are extended, yet the price is taken once: 3000 - 700 = 2300.
    EXPECT_EQ(GoldDB::getGold(), 3000 - kPrice);
    EXPECT_EQ(swaps->getMaxSwap(), swapsBefore + 5);
    EXPECT_EQ(timer->getMaxTime(), timeBefore + 30000);
}

TEST_F(SwapShopTest, WithoutEnoughGoldTheDialogOpensAndNothingIsGiven) {
    f.build(kOneLine);
    SwapEvent* swaps = f.addSwaps(1);
    f.addRedMission(100);
    Game* game = f.start();
    // The call takes the amount to remove, so 3000 - 699 = 2301 goes and 699 is left, one short of
    // the price.
    GoldDB::saveDecGoldRMS(GoldDB::getGold() - (kPrice - 1));
    BuySwap* shop = untilShop(game);
    ASSERT_NE(shop, nullptr);
    const int maxBefore = swaps->getMaxSwap();
    tap(shop->getBuyButton());
    EXPECT_NE(dynamic_cast<Dialog*>(Scene::getLayer()), nullptr);
    EXPECT_EQ(GoldDB::getGold(), kPrice - 1);
    EXPECT_EQ(swaps->getMaxSwap(), maxBefore);
}

TEST_F(SwapShopTest, DecliningTheShopLosesTheStage) {
    f.build(kOneLine);
    f.addSwaps(1);
    f.addRedMission(100);
    Game* game = f.start();
    BuySwap* shop = untilShop(game);
    ASSERT_NE(shop, nullptr);
    tap(shop->getCloseButton());
    EXPECT_EQ(game->getState(), Game::STATE_LOST);
    EXPECT_EQ(GoldDB::getGold(), 3000);
    // Further frames check that the loss is final and the game does not decide again.
    for (int k = 0; k < 30; ++k) f.frame();
    EXPECT_EQ(game->getState(), Game::STATE_LOST);
}

TEST_F(SwapShopTest, ALossToATimeBombIsNotOfferedTheShop) {
    for (int c = 1; c <= 6; ++c)
        SpriteFixtures::putObjSprite(f.board.files(), TimeBomb::kSpriteBase + c,
                                     SpriteFixtures::pieceSprite());
    // The top row leaves column 4 empty, which is the cell the bomb is placed in by hand.
    f.build({"g. b. y. ..", "g. b. y. p.", "b. g. p. y.", "r. r. b. r."});
    // A red time bomb whose countdown has already run out, on the top row.
    INIT_OBJ_DATA data;
    // The piece needs both positions: the cell's centre in view coordinates and its row and
    // column.
    const NPOINT* centre = f.board.map()->gridToView(4, 4);
    data.x = centre->x;
    data.y = centre->y;
    data.row = 4;
    data.col = 4;
    data.map = f.board.map();
    data.color = 1;
    data.param = 0;
    GameObjBase* bomb = ObjControl::buildTimeBomb();
    bomb->init(data);
    ObjControl::updataObjArray();
    // No swipe is made in this test, so all five swaps remain and running out of them cannot be
    // the cause of the loss.
    f.addSwaps(5);
    f.addRedMission(100);
    Game* game = f.start();
    f.runUntil(
        [&] {
            // Waiting for either outcome means a shop that opened by mistake is still on top when
            // the checks below run.
            return game->getState() == Game::STATE_LOST ||
                   dynamic_cast<BuySwap*>(Scene::getLayer()) != nullptr;
        },
        600);
    EXPECT_EQ(dynamic_cast<BuySwap*>(Scene::getLayer()), nullptr);
    EXPECT_EQ(game->getState(), Game::STATE_LOST);
    EXPECT_EQ(GoldDB::getGold(), 3000);
}

}  // namespace

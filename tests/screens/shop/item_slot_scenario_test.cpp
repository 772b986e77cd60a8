// The stage info panel's pre-stage item slots as a shop: a slot of an item the player does not
// own buys one for gold (or opens the not-enough-gold dialog), and the slot's mark shows what
// the player has.
#include <gtest/gtest.h>

#include "data/GoldDB.h"
#include "data/ItemDB.h"
#include "screens/AppFixture.h"
#include "screens/Cover.h"
#include "screens/Dialog.h"
#include "screens/Item2.h"
#include "screens/StageInfo.h"
#include "screens/WorldMap.h"
#include "ui/OuiButton.h"

namespace {

using simtest::AppWorld;

constexpr int kPrice = 300;  // the fixture tree's price for one of every item

StageInfo* toStageInfo(AppFixture& f) {
    f.untilTop<Cover>();
    f.tap(320, 145);
    f.untilTop<WorldMap>(5);
    f.tap(AppWorld::kCityX[0], AppWorld::kCityY[0]);
    f.tap(120, 640);  // the first stage of the page
    return AppFixture::top<StageInfo>();
}

TEST(ItemSlot, WithoutTheItemAndTheGoldItOffersTheGoldShopThenBuysOnceThereIsGold) {
    AppFixture f;
    StageInfo* info = toStageInfo(f);
    ASSERT_NE(info, nullptr);
    Item2* slot = info->getItemSlots()[0].get();
    GoldDB::saveDecGoldRMS(GoldDB::getGold() - (kPrice - 1));
    EXPECT_EQ(slot->markMotion(), "buy");
    f.tap(105, 405);
    Dialog* dialog = AppFixture::top<Dialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(slot->isSelect());
    EXPECT_EQ(GoldDB::getGold(), kPrice - 1);
    EXPECT_EQ(ItemDB::getRmsData(slot->getID())->num, 0);
    f.tap(dialog->getNoButton()->getX(), dialog->getNoButton()->getY());
    f.frame();
    ASSERT_EQ(AppFixture::top<StageInfo>(), info);

    GoldDB::saveAddGoldRMS(1);
    f.tap(105, 405);
    EXPECT_TRUE(slot->isSelect());
    EXPECT_EQ(slot->markMotion(), "ok");
    EXPECT_EQ(GoldDB::getGold(), 0);
    ItemDB::loadRMS();  // the purchase was written
    EXPECT_EQ(ItemDB::getRmsData(slot->getID())->num, 1);
    // Tapped again, an owned item is only put back, not bought again.
    f.tap(105, 405);
    EXPECT_FALSE(slot->isSelect());
    EXPECT_EQ(slot->markMotion(), "1");
    EXPECT_EQ(ItemDB::getRmsData(slot->getID())->num, 1);
}

TEST(ItemSlot, TheMarkShowsTheCountUpToNine) {
    struct Case {
        int owned;
        const char* mark;
    };
    for (const Case& c : {Case{0, "buy"}, Case{1, "1"}, Case{8, "8"}, Case{9, "9"},
                          Case{12, "9"}}) {
        AppFixture f;
        ItemDB::loadRMS();
        ItemDB::saveNumRMS(101, c.owned);
        StageInfo* info = toStageInfo(f);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->getItemSlots()[1]->markMotion(), c.mark) << c.owned;
    }
}

}  // namespace

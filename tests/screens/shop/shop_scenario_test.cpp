// The gold and life shops through the real touch path of the whole application: the world
// map's buttons open them, a gold pack bought from a store that approves arrives through the
// store's callback path and is credited on a frame, and the life shop charges or opens the
// not-enough-gold dialog.
#include <gtest/gtest.h>

#include "data/GoldDB.h"
#include "data/ItemDB.h"
#include "frame/Scene.h"
#include "data/LifeDB.h"
#include "data/ZBase64.h"
#include "engine/Services.h"
#include "platform/JNI.h"
#include "platform/Jni360SDK.h"
#include "platform/JniManage.h"
#include "platform/LocalStore.h"
#include "screens/AppFixture.h"
#include "screens/Cover.h"
#include "screens/Dialog.h"
#include "screens/WorldMap.h"
#include "screens/shop/BuyGold.h"
#include "screens/shop/BuyItem.h"
#include "screens/shop/BuyLife.h"
#include "ui/OuiButton.h"

namespace {

WorldMap* toMap(AppFixture& f) {
    f.untilTop<Cover>();
    f.tap(320, 145);
    return f.untilTop<WorldMap>(5);
}

void tapButton(AppFixture& f, const OuiButton* b) {
    ASSERT_NE(b, nullptr);
    f.tap(b->getX(), b->getY());
}

int storedGold() {
    std::vector<uint8_t> bytes = ZBase64::Decode(engine::settings().getString(GoldDB::kRecord, ""));
    return bytes.size() == 4 ? (bytes[0] << 24) | (bytes[1] << 16) | (bytes[2] << 8) | bytes[3]
                             : -1;
}

// The world map's shop button, then a buy row of the gold shop, from a store that answers
// `answer`; answers the gold gained once the store has answered and a frame has run.
int buyGoldPack(LocalStore::Answer answer, int row) {
    AppFixture f;
    // The application fixture starts the game without the runtime object, which registers
    // the store bridge.
    bool registered = false;
    for (JniBase* b : JNI::getInstance()->getList()) registered |= b == Jni360SDK::getInstance();
    if (!registered)
        JNI::getInstance()->add(Jni360SDK::getInstance());
    LocalStore store(LocalStore::scripted(answer));
    JniManage::getInstance()->setPeer(&store);
    WorldMap* map = toMap(f);
    if (map == nullptr) {
        JniManage::getInstance()->setPeer(nullptr);
        return -1;
    }
    const int before = GoldDB::getGold();
    tapButton(f, map->getShopButton());
    BuyGold* shop = AppFixture::top<BuyGold>();
    EXPECT_NE(shop, nullptr);
    if (shop != nullptr) {
        tapButton(f, shop->getBuyButton(row));
        // Closed at once (and gone after that frame): the gold comes when the store says.
        EXPECT_EQ(AppFixture::top<WorldMap>(), map);
    }
    store.waitForAnswers();
    f.frame();
    JniManage::getInstance()->setPeer(nullptr);
    EXPECT_EQ(AppFixture::top<WorldMap>(), map);
    EXPECT_EQ(storedGold(), GoldDB::getGold());
    return GoldDB::getGold() - before;
}

TEST(GoldShop, ASecondPackBoughtFromTheMapIsCreditedWhenTheStoreApproves) {
    EXPECT_EQ(buyGoldPack(LocalStore::Answer::Approve, 1), 120000);
    EXPECT_EQ(buyGoldPack(LocalStore::Answer::Approve, 0), 10000);
    EXPECT_EQ(buyGoldPack(LocalStore::Answer::Approve, 2), 280000);
}

TEST(GoldShop, ADeclinedOrUnansweredPurchaseCreditsNothing) {
    EXPECT_EQ(buyGoldPack(LocalStore::Answer::Decline, 1), 0);
    EXPECT_EQ(buyGoldPack(LocalStore::Answer::Never, 1), 0);
}

TEST(GoldShop, CloseLeavesTheMapAndTheGold) {
    AppFixture f;
    WorldMap* map = toMap(f);
    ASSERT_NE(map, nullptr);
    tapButton(f, map->getShopButton());
    BuyGold* shop = AppFixture::top<BuyGold>();
    ASSERT_NE(shop, nullptr);
    tapButton(f, shop->getCloseButton());
    f.frame();
    EXPECT_EQ(AppFixture::top<WorldMap>(), map);
    EXPECT_EQ(GoldDB::getGold(), 3000);
}

TEST(LifeShop, ChargesThePriceOrOpensTheNotEnoughGoldDialog) {
    struct Case {
        const char* name;
        int gold, lives;
        bool full;
        bool dialog;
        int goldAfter, livesAfter;
    };
    const Case cases[] = {
        {"one life, 1499 gold", 1499, 3, false, true, 1499, 3},
        {"one life, 1500 gold", 1500, 3, false, false, 0, 4},
        {"one life at 5 lives", 2000, 5, false, false, 500, 5},
        {"full, 3999 gold", 3999, 1, true, true, 3999, 1},
        {"full at 5 lives", 4000, 5, true, false, 0, 5},
        {"full from 0 lives", 5000, 0, true, false, 1000, 5},
    };
    for (const Case& c : cases) {
        AppFixture f;
        WorldMap* map = toMap(f);
        ASSERT_NE(map, nullptr) << c.name;
        GoldDB::saveDecGoldRMS(GoldDB::getGold() - c.gold);
        LifeDB::saveDecLifeRMS(LifeDB::getLife() - c.lives);
        tapButton(f, map->getLifeButton());
        BuyLife* shop = AppFixture::top<BuyLife>();
        ASSERT_NE(shop, nullptr) << c.name;
        tapButton(f, c.full ? shop->getBuyFullButton() : shop->getBuyOneButton());
        EXPECT_EQ(AppFixture::top<Dialog>() != nullptr, c.dialog) << c.name;
        // Without the dialog the shop has closed and the map is on top again.
        EXPECT_EQ(AppFixture::top<WorldMap>() == map, !c.dialog) << c.name;
        EXPECT_EQ(GoldDB::getGold(), c.goldAfter) << c.name;
        EXPECT_EQ(storedGold(), c.goldAfter) << c.name;
        EXPECT_EQ(LifeDB::getLife(), c.livesAfter) << c.name;
    }
}

TEST(LifeShop, TheDialogsOkOpensTheGoldShop) {
    AppFixture f;
    WorldMap* map = toMap(f);
    ASSERT_NE(map, nullptr);
    GoldDB::saveDecGoldRMS(GoldDB::getGold());
    tapButton(f, map->getLifeButton());
    BuyLife* shop = AppFixture::top<BuyLife>();
    ASSERT_NE(shop, nullptr);
    tapButton(f, shop->getBuyOneButton());
    Dialog* dialog = AppFixture::top<Dialog>();
    ASSERT_NE(dialog, nullptr);
    tapButton(f, dialog->getOkButton());
    EXPECT_NE(AppFixture::top<BuyGold>(), nullptr);
}

}  // namespace

namespace {

// The item shop over the map (it is opened by the in-game item buttons): each row charges its
// price from the item table and adds its quantity; short of gold, the dialog opens and nothing
// changes.
TEST(ItemShop, EachRowChargesItsPriceAndAddsItsQuantity) {
    struct Case {
        int row, gold;
        bool dialog;
        int goldAfter, owned;
    };
    // The application tree prices every item at 300, 550 and 1200.
    const Case cases[] = {{0, 300, false, 0, 1},     {1, 1000, false, 450, 2},
                          {2, 1200, false, 0, 5},    {2, 1199, true, 1199, 0},
                          {0, 299, true, 299, 0}};
    for (const Case& c : cases) {
        AppFixture f;
        WorldMap* map = toMap(f);
        ASSERT_NE(map, nullptr);
        GoldDB::saveDecGoldRMS(GoldDB::getGold() - c.gold);
        auto* shop = new BuyItem(106);
        Scene::addLayer(shop);
        f.frame();
        tapButton(f, shop->getBuyButton(c.row));
        EXPECT_EQ(AppFixture::top<Dialog>() != nullptr, c.dialog) << c.row << " " << c.gold;
        EXPECT_EQ(GoldDB::getGold(), c.goldAfter) << c.row << " " << c.gold;
        EXPECT_EQ(ItemDB::getRmsData(106)->num, c.owned) << c.row << " " << c.gold;
        EXPECT_EQ(storedGold(), c.goldAfter);
    }
}

}  // namespace

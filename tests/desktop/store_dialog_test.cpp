// The desktop store's confirmation path: a gold-pack purchase asks the player in a message box
// on the store's own thread, and the answer comes back through the store's callback path to
// the gold record on the next frame. Only the SDL call is replaced, by a scripted player.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "data/GoldDB.h"
#include "engine/Log.h"
#include "engine/Services.h"
#include "engine/Settings.h"
#include "engine/sdl/SdlPurchaseDialog.h"
#include "platform/JNI.h"
#include "platform/Jni360SDK.h"
#include "platform/LocalStore.h"
#include "platform/PlatformPeer.h"

namespace {

using sdl::SdlPurchaseDialog;

// The scripted player: what the box showed, on which thread, and the answer to give.
struct Player {
    std::mutex mutex;
    std::string title, message;
    std::vector<std::string> buttons;
    std::thread::id thread;
    int press = SdlPurchaseDialog::kBuy;
    int status = 0;  // what the SDL call answers (non-zero: the box could not be shown)
};
Player player;

int scriptedShowMessageBox(const SDL_MessageBoxData* data, int* buttonId) {
    std::lock_guard<std::mutex> lock(player.mutex);
    player.title = data->title;
    player.message = data->message;
    player.buttons.clear();
    for (int i = 0; i < data->numbuttons; ++i) player.buttons.push_back(data->buttons[i].text);
    player.thread = std::this_thread::get_id();
    *buttonId = player.press;
    return player.status;
}

class StoreDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        SdlPurchaseDialog::setShowMessageBox(scriptedShowMessageBox);
        bool registered = false;
        for (JniBase* b : JNI::getInstance()->getList()) registered |= b == Jni360SDK::getInstance();
        if (!registered)
            JNI::getInstance()->add(Jni360SDK::getInstance());
        GoldDB::loadRMS();
    }
    void TearDown() override { SdlPurchaseDialog::setShowMessageBox(nullptr); }

    // Buys the second pack with the player pressing `press`; answers the gold gained.
    int buy(int press, int status = 0) {
        {
            std::lock_guard<std::mutex> lock(player.mutex);
            player.press = press;
            player.status = status;
            player.thread = {};
        }
        LocalStore store(LocalStore::confirmWith(SdlPurchaseDialog::askToBuy));
        ScopedPlatformPeer installed(&store);
        const int before = GoldDB::getGold();
        Jni360SDK::getInstance()->buy("中金币包", "orchard.gold.120000", "1000");
        store.waitForAnswers();
        Jni360SDK::getInstance()->deliverPurchases();  // the next frame
        return GoldDB::getGold() - before;
    }

    engine::SqliteSettings settings_{":memory:"};
    engine::ScopedServices installed_{[this] {
        engine::Services s = engine::services();
        s.settings = &settings_;
        return s;
    }()};
    engine::ScopedLogCapture capture_;
};

TEST_F(StoreDialogTest, BuyCreditsThePackAndTheBoxShowsItsGoldAndPrice) {
    EXPECT_EQ(buy(SdlPurchaseDialog::kBuy), 120000);
    std::lock_guard<std::mutex> lock(player.mutex);
    EXPECT_EQ(player.title, "Store");
    EXPECT_EQ(player.message, "Buy 120000 gold for $9.99?");
    EXPECT_EQ(player.buttons, (std::vector<std::string>{"Cancel", "Buy"}));
    // Asked on the store's thread, not on the game's.
    EXPECT_NE(player.thread, std::thread::id{});
    EXPECT_NE(player.thread, std::this_thread::get_id());
}

TEST_F(StoreDialogTest, CancelAClosedBoxOrABoxThatCannotShowCreditsNothing) {
    EXPECT_EQ(buy(SdlPurchaseDialog::kCancel), 0);
    EXPECT_TRUE(capture_.log().contains("store: purchase of orchard.gold.120000 declined"));
    EXPECT_EQ(buy(-1), 0);
    capture_.log().clear();
    EXPECT_EQ(buy(SdlPurchaseDialog::kBuy, -1), 0);
    EXPECT_TRUE(capture_.log().contains("cannot ask the player"));
}

}  // namespace

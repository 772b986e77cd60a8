// Crediting store purchases: which results credit how much, once per purchase token across
// runs, the product identifiers as a setting, and results handed over from many threads.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "data/GoldDB.h"
#include "engine/Log.h"
#include "engine/Services.h"
#include "engine/Settings.h"
#include "fixtures/TempDir.h"
#include "platform/Jni360SDK.h"
#include "platform/PurchaseTokens.h"
#include "platform/StoreProducts.h"

namespace {

// Builds a record as the store bridge reads it: success in bool1, the product identifier in str1
// and the purchase token in str2. Leaving the token out makes a result that cannot be recognised
// as a repeat.
JNI_DATA result(bool success, const std::string& product, const std::string& token = "") {
    JNI_DATA d;
    d.type = Jni360SDK::kType;
    d.cmd = Jni360SDK::kCmdBuy;
    d.bool1 = success;
    d.str1 = product;
    d.str2 = token;
    return d;
}

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override { open(); }

    // (Re)opens the settings file, as a new run of the game would, and loads the gold.
    void open() {
        // The installed services point at the old settings object, so they have to go before the
        // next line replaces and destroys it.
        installed_.reset();
        settings_ = std::make_unique<engine::SqliteSettings>(dir_.file("settings.db"));
        engine::Services s = engine::services();
        s.settings = settings_.get();
        installed_ = std::make_unique<engine::ScopedServices>(s);
        // Gold is read back from the file, so a credit that was never written would be missing
        // after a reopen. This is what lets a test stand in for a restart.
        GoldDB::loadRMS();
    }
    // Hands results to the store bridge as the platform side does, then runs the frame's
    // hand-over; answers the gold gained.
    int report(const std::vector<JNI_DATA>& results) {
        const int before = GoldDB::getGold();
        // Each record is copied because callback takes a non-const reference. The calls only
        // queue; the single delivery below works through the whole batch. An empty list therefore
        // just delivers what was queued earlier.
        for (JNI_DATA r : results) Jni360SDK::getInstance()->callback(r);
        Jni360SDK::getInstance()->deliverPurchases();
        return GoldDB::getGold() - before;
    }

    // Declared first and so destroyed last: the directory outlasts the settings file opened in it,
    // and settings_ likewise outlasts the services that point to it.
    TempDir dir_;
    std::unique_ptr<engine::SqliteSettings> settings_;
    std::unique_ptr<engine::ScopedServices> installed_;
    engine::ScopedLogCapture capture_;
};

TEST_F(StoreTest, EachResultCreditsItsPackOnlyOnSuccessForAKnownProduct) {
    struct Case {
        const char* name;
        JNI_DATA result;
        int gold;
    };
    const Case cases[] = {
        {"first pack", result(true, "orchard.gold.10000"), 10000},
        {"second pack", result(true, "orchard.gold.120000"), 120000},
        {"third pack", result(true, "orchard.gold.280000"), 280000},
        {"failure", result(false, "orchard.gold.120000"), 0},
        {"unknown product", result(true, "orchard.gold.999999"), 0},
        {"empty product", result(true, ""), 0},
        {"pack name instead of identifier", result(true, "中金币包"), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(report({c.result}), c.gold) << c.name;
    // Every credit was written at once.
    open();
    // A new settings file starts at 3000 gold, so the three successful cases bring it to 413000.
    EXPECT_EQ(GoldDB::getGold(), 3000 + 10000 + 120000 + 280000);
}

TEST_F(StoreTest, OtherCommandsAreIgnoredAndTheAnswerIsEmpty) {
    JNI_DATA r = result(true, "orchard.gold.10000");
    // A command other than the purchase one is dropped before the queue, which the pending count
    // shows.
    r.cmd = 2;
    EXPECT_EQ(Jni360SDK::getInstance()->callback(r), JNI_DATA{});
    EXPECT_EQ(Jni360SDK::getInstance()->pendingCount(), 0u);
    JNI_DATA buy = result(true, "orchard.gold.10000");
    EXPECT_EQ(Jni360SDK::getInstance()->callback(buy), JNI_DATA{});
    // Nothing new is handed over here; the call delivers the one purchase queued above. Had the
    // ignored command been queued as well, the gain would be 20000.
    EXPECT_EQ(report({}), 10000);
}

TEST_F(StoreTest, AResultIsCreditedOncePerTokenEvenAfterARestart) {
    // Both results are in one batch, so the token must already count as used when the second is
    // looked at; otherwise the gain would be 240000.
    EXPECT_EQ(report({result(true, "orchard.gold.120000", "order-1"),
                      result(true, "orchard.gold.120000", "order-1")}),
              120000);
    EXPECT_TRUE(capture_.log().contains("purchase order-1 of orchard.gold.120000 reported again"));
    open();
    EXPECT_EQ(report({result(true, "orchard.gold.120000", "order-1")}), 0);
    EXPECT_EQ(report({result(true, "orchard.gold.120000", "order-2")}), 120000);
    // A failure does not use up its token: the store may report success for it later.
    EXPECT_EQ(report({result(false, "orchard.gold.10000", "order-3"),
                      result(true, "orchard.gold.10000", "order-3")}),
              10000);
}

TEST_F(StoreTest, ResultsWithoutATokenAreCreditedEveryTimeTheyCome) {
    EXPECT_EQ(report({result(true, "orchard.gold.10000"), result(true, "orchard.gold.10000")}),
              20000);
}

TEST_F(StoreTest, OldestTokensAreForgottenBeyondTheKeptNumber) {
    std::vector<JNI_DATA> results;
    // The loop runs to kKept inclusive, which makes one token more than are kept and pushes out
    // t0, the oldest.
    for (int i = 0; i <= PurchaseTokens::kKept; ++i) {
        results.push_back(result(true, "orchard.gold.10000", "t" + std::to_string(i)));
    }
    EXPECT_EQ(report(results), 10000 * (PurchaseTokens::kKept + 1));
    // Checked before t0, because crediting t0 again records it anew and could push out t1 in turn.
    EXPECT_EQ(report({result(true, "orchard.gold.10000", "t1")}), 0);  // still kept
    EXPECT_EQ(report({result(true, "orchard.gold.10000", "t0")}), 10000);  // forgotten
}

TEST_F(StoreTest, ACreditAddsToTheStoredGoldEvenBeforeTheRecordsAreLoaded) {
    GoldDB::saveAddGoldRMS(2000);  // 5000 stored
    GoldDB::setGold(0);            // as before the loading screen has read the records
    // The gain is measured from the 0 in memory: 5000 stored plus 10000 makes 15000. Adding to the
    // value in memory instead would give 10000 and lose the stored gold.
    EXPECT_EQ(report({result(true, "orchard.gold.10000")}), 15000);
    EXPECT_EQ(GoldDB::getGold(), 15000);
}

TEST_F(StoreTest, ProductIdentifiersComeFromTheSetting) {
    // Identifiers are matched to the packs by position, and blanks around them are trimmed. The
    // second entry thus gets the second pack's name and price, and the third is worth 280000.
    engine::settings().setString(StoreProducts::kSetting, "pack.s, pack.m ,pack.l");
    const std::vector<GoldPack> packs = StoreProducts::packs();
    ASSERT_EQ(packs.size(), 3u);
    EXPECT_EQ(packs[1].productId, "pack.m");
    EXPECT_EQ(packs[1].name, "中金币包");
    EXPECT_EQ(packs[1].priceText, "1000");
    EXPECT_EQ(report({result(true, "pack.l")}), 280000);
    EXPECT_EQ(report({result(true, "orchard.gold.280000")}), 0);  // the defaults no longer sell

    // A wrong number of entries, a repeated identifier or a gap makes the list unusable as a
    // whole: even a usable first entry "a" gives way to the default.
    for (const char* bad : {"a,b", "a,b,c,d", "a,a,b", "a,,b", ""}) {
        capture_.log().clear();
        engine::settings().setString(StoreProducts::kSetting, bad);
        EXPECT_EQ(StoreProducts::packs()[0].productId, "orchard.gold.10000") << bad;
        EXPECT_TRUE(capture_.log().contains("using the defaults")) << bad;
    }
}

TEST_F(StoreTest, ResultsFromManyThreadsAreAllCreditedOnTheGameThread) {
    constexpr int kThreads = 4, kEach = 25;
    std::atomic<int> finished{0};
    std::vector<std::thread> store;
    for (int t = 0; t < kThreads; ++t) {
        store.emplace_back([t, &finished] {
            for (int i = 0; i < kEach; ++i) {
                // Each result has a token of its own, so none of the 100 is taken for a repeat and
                // the total is 1000000.
                JNI_DATA r = result(true, "orchard.gold.10000",
                                    "thread" + std::to_string(t) + "-" + std::to_string(i));
                Jni360SDK::getInstance()->callback(r);
            }
            ++finished;
        });
    }
    // Frames keep running on this thread while the results arrive; one more after the last.
    const int before = GoldDB::getGold();
    bool last = false;
    while (!last) {
        // The counter is read before delivering. Once it shows all threads finished, every result
        // is already queued, so the delivery that follows takes the rest. In the opposite order,
        // results arriving between the two steps would be left behind.
        last = finished.load() == kThreads;
        Jni360SDK::getInstance()->deliverPurchases();
    }
    for (std::thread& t : store) t.join();
    EXPECT_EQ(GoldDB::getGold() - before, kThreads * kEach * 10000);
    EXPECT_EQ(report({}), 0);
}

}  // namespace

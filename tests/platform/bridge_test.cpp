// The JNI layer without a Java VM: routing of incoming records, the bridges doing nothing
// when there is no Java side, and the local store that plays the Java side on the desktop
// and in headless runs.
#include <gtest/gtest.h>

#include <string>

#include "data/GoldDB.h"
#include "engine/Log.h"
#include "engine/Services.h"
#include "engine/Settings.h"
#include "platform/AD_jni.h"
#include "platform/JNI.h"
#include "platform/Jni360SDK.h"
#include "platform/JniBase.h"
#include "platform/JniManage.h"
#include "platform/JniUtil.h"
#include "platform/LocalStore.h"

namespace {

// A bridge that answers with its own tag in str1 and counts what it received.
class TaggedBridge : public JniBase {
public:
    TaggedBridge(int type, std::string tag) : type_(type), tag_(std::move(tag)) {}
    int getType() override { return type_; }
    // The type and int1 are copied from the request, so an answer shows both which bridge was
    // reached and that the record arrived with its values.
    JNI_DATA callback(JNI_DATA& data) override {
        ++received;
        JNI_DATA out;
        out.type = data.type;
        out.int1 = data.int1;
        out.str1 = tag_;
        return out;
    }
    int received = 0;

private:
    int type_;
    std::string tag_;
};

JNI_DATA incoming(int type, int int1 = 0) {
    JNI_DATA d;
    d.type = type;
    d.int1 = int1;
    return d;
}

TEST(JniRouting, RecordGoesToTheFirstBridgeOfItsTypeAndUnknownTypesGetAnEmptyRecord) {
    // Bridges stay registered for the whole run, so this test's types are its own.
    static TaggedBridge first(50, "first"), second(50, "second"), other(51, "other");
    JNI* jni = JNI::getInstance();
    // The list holds plain pointers, which is why the bridges registered here are static: they
    // must outlive this test.
    jni->add(&first);
    jni->add(&other);
    jni->add(&second);
    jni->add(&first);  // registered twice: still routed once
    EXPECT_EQ(first.getListener(), jni);

    JNI_DATA a = incoming(50, 7);
    // Entering through JniManage reaches the same registered bridges as calling JNI directly, as
    // the next record does.
    const JNI_DATA answer = JniManage::getInstance()->callback(a);
    EXPECT_EQ(answer.str1, "first");
    EXPECT_EQ(answer.int1, 7);
    EXPECT_EQ(first.received, 1);
    // This bridge has type 50 too, but it was added after the first one, so it hears nothing.
    EXPECT_EQ(second.received, 0);

    JNI_DATA b = incoming(51);
    EXPECT_EQ(jni->callback(b).str1, "other");

    JNI_DATA c = incoming(52, 9);
    // Fields of several kinds are filled so that an answer echoing one of them would differ from
    // the empty record.
    c.cmd = 4;
    c.bool3 = true;
    c.str5 = "x";
    EXPECT_EQ(jni->callback(c), JNI_DATA{});
}

TEST(JniWithoutVm, BridgesCallNothingAndAnswerEmpty) {
    // Everything below depends on there being no VM, so the test stops here if one has been set.
    ASSERT_EQ(JniUtil::javaVM.load(), nullptr);
    engine::ScopedLogCapture capture;
    static TaggedBridge bridge(60, "x");
    JNI_DATA d = incoming(0, 5);
    d.str1 = "request";
    EXPECT_EQ(bridge.call(d), JNI_DATA{});
    EXPECT_EQ(d.type, 60);  // stamped with the bridge's type on the way out
    AD_jni::getInstance()->showInsert();
    AD_jni::getInstance()->showBanner();
    AD_jni::getInstance()->closeBanner();
    Jni360SDK::getInstance()->buy("中金币包", "orchard.gold.120000", "1000");
    EXPECT_EQ(JniManage::getInstance()->getJavaInstance(), nullptr);
    EXPECT_EQ(JniUtil::callStaticObjectMethod(JniManage::kBridgeClass, "getInstance", "()V",
                                              nullptr),
              nullptr);
    EXPECT_EQ(JniUtil::getIntField(nullptr, "type", "I"), 0);
    EXPECT_EQ(JniUtil::jstring2string(nullptr), "");
    EXPECT_EQ(Jni360SDK::getInstance()->pendingCount(), 0u);
    // Only getJavaInstance's own line: no look-up was tried.
    EXPECT_EQ(capture.log().lines(),
              (std::vector<std::string>{"-jni manage: -c++ call getInstance"}));
}

class LocalStoreTest : public ::testing::Test {
protected:
    // Registration outlasts a test while this runs before each one, so the store bridge is added
    // only if it is not in the list yet. The gold can be loaded here because the members, and with
    // them the installed settings, are constructed before SetUp runs.
    void SetUp() override {
        JNI* jni = JNI::getInstance();
        bool registered = false;
        for (JniBase* b : jni->getList()) registered |= b == Jni360SDK::getInstance();
        if (!registered) jni->add(Jni360SDK::getInstance());
        GoldDB::loadRMS();
    }
    // Drops a peer that a test has left set, such as the ads test's local store, so that later
    // tests do not send to it.
    void TearDown() override { JniManage::getInstance()->setPeer(nullptr); }

    // Buys the second pack from a store that answers `answer`; returns the gold credited.
    int buyWith(LocalStore::Answer answer) {
        LocalStore store(LocalStore::scripted(answer));
        JniManage::getInstance()->setPeer(&store);
        const int before = GoldDB::getGold();
        Jni360SDK::getInstance()->buy("中金币包", "orchard.gold.120000", "1000");
        store.waitForAnswers();
        // An answer only queues a result; the gold changes in this call, so the wait has to come
        // first. With Approve the difference is 120000, with Decline or Never it is 0.
        Jni360SDK::getInstance()->deliverPurchases();
        // The store is a local variable, so the peer must be cleared before this function returns.
        JniManage::getInstance()->setPeer(nullptr);
        return GoldDB::getGold() - before;
    }

    // The member order matters: installed_ takes the address of settings_, and members are
    // destroyed in reverse, so the database exists for as long as it is installed.
    engine::SqliteSettings settings_{":memory:"};
    engine::ScopedServices installed_{[this] {
        engine::Services s = engine::services();
        s.settings = &settings_;
        return s;
    }()};
    engine::ScopedLogCapture capture_;
};

TEST_F(LocalStoreTest, ScriptedAnswersComeBackThroughTheCallbackPath) {
    EXPECT_EQ(buyWith(LocalStore::Answer::Approve), 120000);
    EXPECT_TRUE(capture_.log().contains("-jni manage: -c++ Callback Success "));
    EXPECT_TRUE(capture_.log().contains("store: purchase of orchard.gold.120000 approved"));
    EXPECT_EQ(buyWith(LocalStore::Answer::Decline), 0);
    EXPECT_TRUE(capture_.log().contains("store: purchase of orchard.gold.120000 declined"));
    // The approved purchase has already logged a successful callback, so without clearing the log
    // the last check would fail whatever the silent store did.
    capture_.log().clear();
    EXPECT_EQ(buyWith(LocalStore::Answer::Never), 0);
    EXPECT_TRUE(capture_.log().contains("no answer to the purchase of orchard.gold.120000"));
    EXPECT_FALSE(capture_.log().contains("Callback Success"));
}

TEST_F(LocalStoreTest, AdsAreLoggedWithWhatAPhoneWouldShow) {
    LocalStore store(LocalStore::scripted(LocalStore::Answer::Never));
    JniManage::getInstance()->setPeer(&store);
    AD_jni::getInstance()->showInsert();
    AD_jni::getInstance()->showBanner();
    AD_jni::getInstance()->closeBanner();
    EXPECT_EQ(capture_.log().lines(),
              (std::vector<std::string>{"-sdk: ads: a phone would show an interstitial ad",
                                        "-sdk: ads: a phone would show the banner ad",
                                        "-sdk: ads: a phone would show no banner (closed)"}));
}

TEST(LocalStoreAnswers, ParseTheThreeScriptedAnswersOnly) {
    LocalStore::Answer a{};
    EXPECT_TRUE(LocalStore::parseAnswer("approve", a));
    EXPECT_EQ(a, LocalStore::Answer::Approve);
    EXPECT_TRUE(LocalStore::parseAnswer("decline", a));
    EXPECT_EQ(a, LocalStore::Answer::Decline);
    EXPECT_TRUE(LocalStore::parseAnswer("never", a));
    EXPECT_EQ(a, LocalStore::Answer::Never);
    // Case matters: "Approve" is refused although "approve" is accepted.
    EXPECT_FALSE(LocalStore::parseAnswer("Approve", a));
    EXPECT_FALSE(LocalStore::parseAnswer("", a));
}

}  // namespace

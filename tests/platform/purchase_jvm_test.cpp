// A store purchase reported by the Java side on a thread of its own, through the game's real
// library started by its renderer entry: nothing touches the gold record on that thread; the
// next frame on the game thread credits the pack and writes the record.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "JavaVmHost.h"
#include "data/GoldDB.h"
#include "data/InputStream.h"
#include "data/ZBase64.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "platform/Jni360SDK.h"

namespace {

namespace fs = std::filesystem;

const char* kRenderer = "com/tovik/engine/GameRenderer";
const char* kProbe = "com/tovik/test/Probe";
const char* kStoreThreadSig = "(IIZLjava/lang/String;Ljava/lang/String;)Ljava/lang/String;";
const char* kEmpty =
    "type=0 cmd=0 bool=false,false,false,false,false int=0,0,0,0,0 str=''|''|''|''|''";

// The gold as the settings file holds it, read through a connection of its own.
int storedGold(const std::string& settingsFile) {
    engine::SqliteSettings file(settingsFile);
    std::vector<uint8_t> bytes = ZBase64::Decode(file.getString(GoldDB::kRecord, ""));
    InputStream in;
    in.open(bytes);
    const int gold = in.readInt();
    return in.failed() ? -1 : gold;
}

std::string reportPurchase(bool success, const char* product, const char* token) {
    JNIEnv* env = javavm::env();
    jstring p = env->NewStringUTF(product);
    jstring t = token ? env->NewStringUTF(token) : nullptr;
    std::string answer = javavm::callStaticString(kProbe, "callbackOnStoreThread",
                                                  kStoreThreadSig, 3, 1, success, p, t);
    env->DeleteLocalRef(p);
    if (t) env->DeleteLocalRef(t);
    return answer;
}

class PurchaseJvmTest : public ::testing::Test {
protected:
    void SetUp() override {
        dataHome_ = fs::temp_directory_path() / ("orchard-jvm-" + std::to_string(::getpid()));
        fs::remove_all(dataHome_);
        fs::create_directories(dataHome_);
        ::setenv("XDG_DATA_HOME", dataHome_.c_str(), 1);
        settingsFile_ = (dataHome_ / "orchard" / "settings.db").string();
    }
    void TearDown() override { fs::remove_all(dataHome_); }

    fs::path dataHome_;
    std::string settingsFile_;
    engine::ScopedLogCapture capture_;
};

TEST_F(PurchaseJvmTest, PurchaseFromAJavaThreadIsCreditedOnTheNextFrameAndWritten) {
    // The platform's GL surface starts the game; a re-created surface changes nothing.
    javavm::callStaticVoid(kRenderer, "nativeInit", "(II)V", 720, 1280);
    engine::GLView* view = engine::Director::shared().openGLView();
    ASSERT_NE(view, nullptr);
    javavm::callStaticVoid(kRenderer, "nativeInit", "(II)V", 100, 100);
    EXPECT_EQ(engine::Director::shared().openGLView(), view);
    EXPECT_EQ(view->frameWidth(), 720);
    EXPECT_EQ(view->frameHeight(), 1280);
    GoldDB::loadRMS();
    ASSERT_EQ(GoldDB::getGold(), 3000);

    EXPECT_EQ(reportPurchase(true, "orchard.gold.120000", "order-1"), kEmpty);
    // Only queued: the store's thread never touches the record.
    EXPECT_EQ(GoldDB::getGold(), 3000);
    EXPECT_EQ(Jni360SDK::getInstance()->pendingCount(), 1u);

    javavm::callStaticVoid(kRenderer, "nativeRender", "()V");
    EXPECT_EQ(GoldDB::getGold(), 123000);
    EXPECT_EQ(storedGold(settingsFile_), 123000);
    EXPECT_EQ(Jni360SDK::getInstance()->pendingCount(), 0u);

    // The same purchase reported again, a failure and an unknown product credit nothing.
    reportPurchase(true, "orchard.gold.120000", "order-1");
    reportPurchase(false, "orchard.gold.280000", "order-2");
    reportPurchase(true, "orchard.gold.999", "order-3");
    javavm::callStaticVoid(kRenderer, "nativeRender", "()V");
    EXPECT_EQ(GoldDB::getGold(), 123000);
    EXPECT_EQ(storedGold(settingsFile_), 123000);
    EXPECT_TRUE(capture_.log().contains("order-1 of orchard.gold.120000 reported again"));
}

}  // namespace

// The JNI layer against a real Java VM: outgoing records reach the Java bridge object field by
// field and its answer is read back; records from Java are routed by type; failed look-ups
// are logged, give empty results and leave no exception pending (the VM runs with
// -Xcheck:jni, which stops the process on a JNI call made with one pending); a native
// thread the VM does not know is attached for its calls.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "JavaVmHost.h"
#include "engine/Log.h"
#include "platform/JNI.h"
#include "platform/JniBase.h"
#include "platform/JniManage.h"
#include "platform/JniUtil.h"

namespace {

// Class names are written with slashes, the form JNI's FindClass takes.
const char* kManage = "com/tovik/jniutil/JniManage";
const char* kProbe = "com/tovik/test/Probe";

// A bridge of its own type that answers an incoming record with the record itself.
class EchoBridge : public JniBase {
public:
    explicit EchoBridge(int type) : type_(type) {}
    int getType() override { return type_; }
    JNI_DATA callback(JNI_DATA& data) override { return data; }

private:
    int type_;
};

// Flags alternate, numbers differ in value and sign, and the texts mix empty, ASCII and multi-byte
// ones, so that swapped or skipped fields show up. The type is left unset: the 9 that Java sees
// comes from the bridge.
JNI_DATA everyField() {
    JNI_DATA d;
    d.cmd = 7;
    d.bool1 = true;
    d.bool3 = true;
    d.bool5 = true;
    d.int1 = 1;
    d.int2 = -2;
    d.int3 = 3;
    d.int4 = -4;
    d.int5 = 5;
    d.str1 = "a";
    d.str3 = "ü";
    d.str4 = "中金币包";
    d.str5 = "e";
    return d;
}

// The record of everyField as the Java side writes it out. The two must be changed together.
const char* kEveryFieldSeen =
    "type=9 cmd=7 bool=true,false,true,false,true int=1,-2,3,-4,5 str='a'|''|'ü'|'中金币包'|'e'";

// The Java side answers with a changed record, so an untouched copy of the input cannot pass.
// Type, cmd and the ints come back 100 higher (9 gives 109, -2 gives 98), the flags are inverted
// and the texts are wrapped in angle brackets, the empty one as "<>".
void expectAnswerTo(const JNI_DATA& r) {
    EXPECT_EQ(r.type, 109);
    EXPECT_EQ(r.cmd, 107);
    EXPECT_EQ((std::vector<bool>{r.bool1, r.bool2, r.bool3, r.bool4, r.bool5}),
              (std::vector<bool>{false, true, false, true, false}));
    EXPECT_EQ((std::vector<int>{r.int1, r.int2, r.int3, r.int4, r.int5}),
              (std::vector<int>{101, 98, 103, 96, 105}));
    EXPECT_EQ((std::vector<std::string>{r.str1, r.str2, r.str3, r.str4, r.str5}),
              (std::vector<std::string>{"<a>", "<>", "<ü>", "<中金币包>", ""}));  // null -> ""
}

class BridgeJvmTest : public ::testing::Test {
protected:
    void SetUp() override {
        // This must come first: the first env() creates the VM and has Java load the library, and
        // only that sets the javaVM checked next.
        ASSERT_NE(javavm::env(), nullptr);
        ASSERT_NE(JniUtil::javaVM.load(), nullptr) << "the library's load entry did not run";
        // Java statics outlive a test because the VM does, so a flag set by another test is taken
        // back here.
        javavm::setStaticBool(kManage, "absent", false);
    }
    engine::ScopedLogCapture capture_;
};

TEST_F(BridgeJvmTest, OutgoingCallReachesJavaWithEveryFieldInOrderAndReadsTheAnswerBack) {
    EchoBridge bridge(9);
    JNI_DATA d = everyField();
    const JNI_DATA answer = bridge.call(d);

    EXPECT_EQ(javavm::staticString(kManage, "lastCall"), kEveryFieldSeen);
    expectAnswerTo(answer);
    const engine::CapturedLog& log = capture_.log();
    EXPECT_TRUE(log.contains("-jni manage: -c++ call getInstance"));
    EXPECT_TRUE(log.contains("-jni manage : -c++ call call"));
    EXPECT_TRUE(log.contains("-jni manage : -c++ call back"));
    EXPECT_TRUE(log.contains("-jni: -jni Success method obj id of call"));
}

TEST_F(BridgeJvmTest, NativeThreadUnknownToTheVmIsAttachedForItsCall) {
    EchoBridge bridge(9);
    JNI_DATA answer;
    // A JNIEnv belongs to one thread, so the worker cannot borrow that of the main thread. The
    // join below makes it safe to read the answer, which the worker writes through a reference.
    std::thread worker([&] {
        JNI_DATA d = everyField();
        answer = bridge.call(d);
    });
    worker.join();
    EXPECT_EQ(javavm::staticString(kManage, "lastCall"), kEveryFieldSeen);
    expectAnswerTo(answer);
    EXPECT_TRUE(capture_.log().contains("-jni attached a native thread to the Java VM"));
}

TEST_F(BridgeJvmTest, IncomingRecordIsRoutedByTypeWithNullStringsAsEmpty) {
    // Static because the registry keeps the pointer: a bridge on the stack would leave it dangling
    // after this test.
    static EchoBridge echo(9);  // registered bridges stay registered for the whole run
    JNI::getInstance()->add(&echo);
    EXPECT_EQ(javavm::callStaticString(kProbe, "callbackEveryField", "(I)Ljava/lang/String;", 9),
              "type=9 cmd=7 bool=true,false,true,false,true int=1,-2,3,-4,5 "
              "str='a'|''|'ü'|''|'dé'");
    EXPECT_TRUE(capture_.log().contains("-jni manage: -c++ Callback Success "));
}

TEST_F(BridgeJvmTest, IncomingRecordOfUnknownTypeGetsAnEmptyRecord) {
    // No bridge is registered for 42. Even the type comes back as 0, so the answer is a default
    // record and not an echo of the request.
    EXPECT_EQ(javavm::callStaticString(kProbe, "callbackEveryField", "(I)Ljava/lang/String;", 42),
              "type=0 cmd=0 bool=false,false,false,false,false int=0,0,0,0,0 "
              "str=''|''|''|''|''");
}

TEST_F(BridgeJvmTest, SecondNativeEntryLogsItsSuccess) {
    // The probe method answers nothing, so the log line is the evidence that the native entry ran.
    javavm::callStaticVoid(kProbe, "callbackJni", "()V");
    EXPECT_TRUE(capture_.log().contains("-jni: -jni Success Callback"));
}

TEST_F(BridgeJvmTest, MissingMethodsAndFieldsAreLoggedGiveEmptyResultsAndLeaveNoException) {
    jobject bridge = JniManage::getInstance()->getJavaInstance();
    ASSERT_NE(bridge, nullptr);
    struct Case {
        const char* name;
        // A plain function pointer, which a lambda converts to only without captures. The cases
        // therefore get the bridge object as an argument.
        bool (*call)(jobject);
        const char* logged;
    };
    const Case cases[] = {
        {"object method",
         [](jobject o) { return JniUtil::callObjectMethod(o, "noSuchMethod", "()V", nullptr) == nullptr; },
         "-jni Failed to find obj method id of noSuchMethod"},
        {"void method",
         [](jobject o) {
             // There is no result to judge, so the case returns true and leaves the verdict to the
             // log and the exception check.
             JniUtil::callVoidMethod(o, "noSuchVoid", "()V", nullptr);
             return true;
         },
         "-jni Failed to find method id of noSuchVoid"},
        {"bool method",
         [](jobject o) { return !JniUtil::callBoolMethod(o, "noSuchBool", "()Z", nullptr); },
         "-jni Failed to find bool method id of noSuchBool"},
        {"static method",
         [](jobject) {
             return JniUtil::callStaticObjectMethod(kManage, "noSuchStatic", "()V", nullptr) ==
                    nullptr;
         },
         "-jni Failed to find static method id of noSuchStatic"},
        {"method of the wrong signature",
         [](jobject o) {
             // Java looks a method up by name and signature together, so "call" is not found when
             // asked for without its parameter.
             return JniUtil::callObjectMethod(o, "call", "()Lcom/tovik/jniutil/JNI_DATA;",
                                              nullptr) == nullptr;
         },
         "-jni Failed to find obj method id of call"},
        {"int field",
         [](jobject o) { return JniUtil::getIntField(o, "noSuchField", "I") == 0; }, nullptr},
        {"object field",
         [](jobject o) { return JniUtil::getObjectField(o, "calls", "Ljava/lang/String;") == nullptr; },
         nullptr},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so that a message logged by an earlier one cannot satisfy this
        // check.
        capture_.log().clear();
        EXPECT_TRUE(c.call(bridge)) << c.name;
        // The two field cases have no expected message. For them only the empty result and the
        // missing exception count.
        if (c.logged) {
            EXPECT_TRUE(capture_.log().contains(c.logged)) << c.name;
        }
        // Checked before the next JNI call, which -Xcheck:jni would not tolerate with an exception
        // pending.
        EXPECT_FALSE(javavm::env()->ExceptionCheck()) << c.name;
        // The next call goes through as if nothing had failed.
        EchoBridge echo(9);
        JNI_DATA d = everyField();
        expectAnswerTo(echo.call(d));
    }
}

TEST_F(BridgeJvmTest, PlatformSideWithoutItsBridgeObjectAnswersEmpty) {
    javavm::setStaticBool(kManage, "absent", true);
    EchoBridge bridge(9);
    JNI_DATA d = everyField();
    EXPECT_EQ(bridge.call(d), JNI_DATA{});
    // The look-up of getInstance succeeds, and the call ends there: without a bridge object the
    // "call call" step must not be reached.
    EXPECT_TRUE(capture_.log().contains("-jni: -jni Success static method id of getInstance"));
    EXPECT_FALSE(capture_.log().contains("-c++ call call"));
}

}  // namespace

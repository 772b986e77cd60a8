// The record exchange with the Java bridge object, and the hand-over of incoming records.
#include "platform/JniManage.h"

#include "engine/Log.h"
#include "platform/JniUtil.h"
#include "platform/PlatformPeer.h"

namespace {

// Sends a record to the Java bridge object and builds a new record from the object it answers
// with. An outgoing call goes to the peer if one is installed; otherwise callJava gets the
// thread's environment, opens a local reference frame, fetches the bridge, packs the record into
// arguments and reads the answer back by field name. Incoming records take the other way, straight
// to the listener. The signature here, the argument order in callJava and the field names must all
// agree with the Java classes.
const char* kCallSignature =
    "(IIZZZZZIIIIILjava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;"
    "Ljava/lang/String;)Lcom/tovik/jniutil/JNI_DATA;";
const char* kString = "Ljava/lang/String;";

// Local references of one call (the strings, the bridge object, the answer) are released
// together: a native thread that never returns to Java would otherwise pile them up.
class LocalFrame {
public:
    // PushLocalFrame returns 0 on success. callJava holds up to 12 references until the end (the
    // bridge, five argument strings, the answer and its five strings), so 32 leaves room for the
    // short-lived class references of the helpers.
    explicit LocalFrame(JNIEnv* env) : env_(env) { pushed_ = env_->PushLocalFrame(32) == 0; }
    ~LocalFrame() {
        // Popping without a successful push would release a frame that belongs to the caller. Null
        // is passed because no reference has to outlive the frame: the answer has been copied into
        // a C++ record by then.
        if (pushed_) env_->PopLocalFrame(nullptr);
    }
    bool pushed() const { return pushed_; }
    // A copy would pop the same frame a second time.
    LocalFrame(const LocalFrame&) = delete;
    LocalFrame& operator=(const LocalFrame&) = delete;

private:
    JNIEnv* env_;
    bool pushed_ = false;
};

std::string stringField(jobject object, const char* name) {
    // The cast holds because the look-up asks for a field of type String. A field that is missing
    // or null comes out as an empty string.
    return JniUtil::jstring2string(static_cast<jstring>(JniUtil::getObjectField(object, name, kString)));
}

}  // namespace

JniManage* JniManage::getInstance() {
    static JniManage* instance = new JniManage;
    return instance;
}

jobject JniManage::getJavaInstance() {
    engine::logLine("-jni manage", "-c++ call getInstance");
    return JniUtil::callStaticObjectMethod(kBridgeClass, "getInstance",
                                           "()Lcom/tovik/jniutil/JniManage;", nullptr);
}

JNI_DATA JniManage::call(JNI_DATA& data) {
    // The pointer is loaded once, so the test and the call use the same peer even if setPeer
    // stores null in between.
    if (PlatformPeer* p = peer.load()) return p->call(data);
    return callJava(data);
}

JNI_DATA JniManage::callJava(JNI_DATA& data) {
    JNIEnv* env = JniUtil::getEnv();
    if (!env) return {};  // no Java side: nothing to call
    LocalFrame frame(env);
    if (!frame.pushed()) {
        // A failed push leaves an OutOfMemoryError pending, which must be cleared before further
        // JNI calls.
        env->ExceptionClear();
        engine::logLine("-jni manage ", "-c++ call refused: no room for local references");
        return {};
    }
    jobject bridge = getJavaInstance();
    if (!bridge) return {};

    // The 17 slots follow kCallSignature: type, cmd, then five booleans, five integers and five
    // strings. The loop fills slots 2, 7 and 12 for i = 0 and slots 6, 11 and 16 for i = 4. JNI
    // reads each slot by the signature without checking it, so a change to one needs the same
    // change to the other.
    jvalue args[17];
    args[0].i = data.type;
    args[1].i = data.cmd;
    const bool bools[5] = {data.bool1, data.bool2, data.bool3, data.bool4, data.bool5};
    const int ints[5] = {data.int1, data.int2, data.int3, data.int4, data.int5};
    const std::string* strs[5] = {&data.str1, &data.str2, &data.str3, &data.str4, &data.str5};
    for (int i = 0; i < 5; ++i) {
        args[2 + i].z = bools[i] ? JNI_TRUE : JNI_FALSE;
        args[7 + i].i = ints[i];
        args[12 + i].l = JniUtil::string2jstring(*strs[i]);
    }
    engine::logLine("-jni manage ", "-c++ call call");
    jobject answer = JniUtil::callObjectMethod(bridge, "call", kCallSignature, args);

    // Without an answer the record keeps its defaults: zeros, false and empty strings.
    JNI_DATA out;
    if (answer) {
        out.type = JniUtil::getIntField(answer, "type", "I");
        out.cmd = JniUtil::getIntField(answer, "cmd", "I");
        out.int1 = JniUtil::getIntField(answer, "int1", "I");
        out.int2 = JniUtil::getIntField(answer, "int2", "I");
        out.int3 = JniUtil::getIntField(answer, "int3", "I");
        out.int4 = JniUtil::getIntField(answer, "int4", "I");
        out.int5 = JniUtil::getIntField(answer, "int5", "I");
        out.bool1 = JniUtil::getBoolField(answer, "bool1", "Z");
        out.bool2 = JniUtil::getBoolField(answer, "bool2", "Z");
        out.bool3 = JniUtil::getBoolField(answer, "bool3", "Z");
        out.bool4 = JniUtil::getBoolField(answer, "bool4", "Z");
        out.bool5 = JniUtil::getBoolField(answer, "bool5", "Z");
        out.str1 = stringField(answer, "str1");
        out.str2 = stringField(answer, "str2");
        out.str3 = stringField(answer, "str3");
        out.str4 = stringField(answer, "str4");
        out.str5 = stringField(answer, "str5");
    }
    engine::logLine("-jni manage ", "-c++ call back");
    return out;
}

JNI_DATA JniManage::callback(JNI_DATA& data) {
    engine::logLine("-jni manage", "-c++ Callback Success ");
    JniListener* l = listener.load();
    return l ? l->callback(data) : JNI_DATA{};
}

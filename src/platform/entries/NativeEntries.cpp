// The native entries of the game's shared library, as the platform application calls them:
// the load entry, the renderer entries of its GL surface (created, one frame, pause, resume),
// and the two callbacks of the Java bridge classes.
#include <jni.h>

#include "engine/Audio.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "frame/app/GameRuntime.h"
#include "platform/JniManage.h"
#include "platform/JniUtil.h"

namespace {

// The run started by the first GL surface; it lives until the process ends.
GameRuntime* runtime = nullptr;

// The back ends of the phone host: the system clock, the settings file, files under the
// working folder (the platform application starts the library in its asset folder), no sound.
RuntimeBackends phoneBackends() {
    RuntimeBackends backends;
    backends.services.clock = new engine::SystemClock;
    backends.services.settings = new engine::SqliteSettings(engine::defaultSettingsPath());
    backends.services.files = new engine::DiskFiles("");
    backends.services.audio = new engine::NullAudio;
    return backends;
}

}  // namespace

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    JniUtil::javaVM.store(vm);
    // Classes are resolved now, with the loader of the application that loads the library.
    if (JNIEnv* env = JniUtil::getEnv()) {
        JniUtil::keepClass(env, JniManage::kBridgeClass);
        JniUtil::keepClass(env, JniManage::kDataClass);
    }
    return JNI_VERSION_1_4;
}

// The GL surface was created, with its size in pixels. Only the first surface starts the
// game; a re-created surface changes nothing.
JNIEXPORT void JNICALL Java_com_tovik_engine_GameRenderer_nativeInit(JNIEnv*, jclass, jint width,
                                                                     jint height) {
    if (runtime || engine::Director::shared().openGLView()) return;
    RuntimeOptions options;
    options.surfaceWidth = static_cast<float>(width);
    options.surfaceHeight = static_cast<float>(height);
    runtime = new GameRuntime(phoneBackends(), options);
    runtime->start();
}

// One frame, on the GL thread.
JNIEXPORT void JNICALL Java_com_tovik_engine_GameRenderer_nativeRender(JNIEnv*, jclass) {
    if (runtime) runtime->step();
}

JNIEXPORT void JNICALL Java_com_tovik_engine_GameRenderer_nativePause(JNIEnv*, jclass) {
    if (runtime) runtime->enterBackground();
}

JNIEXPORT void JNICALL Java_com_tovik_engine_GameRenderer_nativeResume(JNIEnv*, jclass) {
    if (runtime) runtime->enterForeground();
}

// A record from the Java side, on any of its threads; answered with a new Java JNI_DATA.
JNIEXPORT jobject JNICALL Java_com_tovik_jniutil_JniManage_callback(
    JNIEnv*, jobject, jint type, jint cmd, jboolean bool1, jboolean bool2, jboolean bool3,
    jboolean bool4, jboolean bool5, jint int1, jint int2, jint int3, jint int4, jint int5,
    jstring str1, jstring str2, jstring str3, jstring str4, jstring str5) {
    JNI_DATA in;
    in.type = type;
    in.cmd = cmd;
    in.bool1 = bool1 != JNI_FALSE;
    in.bool2 = bool2 != JNI_FALSE;
    in.bool3 = bool3 != JNI_FALSE;
    in.bool4 = bool4 != JNI_FALSE;
    in.bool5 = bool5 != JNI_FALSE;
    in.int1 = int1;
    in.int2 = int2;
    in.int3 = int3;
    in.int4 = int4;
    in.int5 = int5;
    in.str1 = JniUtil::jstring2string(str1);
    in.str2 = JniUtil::jstring2string(str2);
    in.str3 = JniUtil::jstring2string(str3);
    in.str4 = JniUtil::jstring2string(str4);
    in.str5 = JniUtil::jstring2string(str5);

    const JNI_DATA out = JniManage::getInstance()->callback(in);

    jobject answer = JniUtil::newObject(JniManage::kDataClass, "()V");
    if (!answer) return nullptr;
    const char* s = "Ljava/lang/String;";
    JniUtil::setIntField(answer, "type", "I", out.type);
    JniUtil::setIntField(answer, "cmd", "I", out.cmd);
    JniUtil::setBoolField(answer, "bool1", "Z", out.bool1);
    JniUtil::setBoolField(answer, "bool2", "Z", out.bool2);
    JniUtil::setBoolField(answer, "bool3", "Z", out.bool3);
    JniUtil::setBoolField(answer, "bool4", "Z", out.bool4);
    JniUtil::setBoolField(answer, "bool5", "Z", out.bool5);
    JniUtil::setIntField(answer, "int1", "I", out.int1);
    JniUtil::setIntField(answer, "int2", "I", out.int2);
    JniUtil::setIntField(answer, "int3", "I", out.int3);
    JniUtil::setIntField(answer, "int4", "I", out.int4);
    JniUtil::setIntField(answer, "int5", "I", out.int5);
    JniUtil::setObjectField(answer, "str1", s, JniUtil::string2jstring(out.str1));
    JniUtil::setObjectField(answer, "str2", s, JniUtil::string2jstring(out.str2));
    JniUtil::setObjectField(answer, "str3", s, JniUtil::string2jstring(out.str3));
    JniUtil::setObjectField(answer, "str4", s, JniUtil::string2jstring(out.str4));
    JniUtil::setObjectField(answer, "str5", s, JniUtil::string2jstring(out.str5));
    return answer;
}

JNIEXPORT void JNICALL Java_com_tovik_brindlex_jniutil_JniUtil_callbackJni(JNIEnv*, jclass) {
    engine::logLine("-jni", "-jni Success Callback");
}

}  // extern "C"

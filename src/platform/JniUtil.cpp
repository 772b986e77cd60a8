// JNI helpers: environment per thread, look-ups that clear their exceptions, string
// conversion.
#include "platform/JniUtil.h"

#include <map>
#include <mutex>

#include "engine/Log.h"

namespace {

// Wraps JNI calls so that callers need neither an environment nor exception handling. Each public
// helper that works on Java objects gets the environment from getEnv, looks up the class, method
// or field by name, does its work and clears what Java threw, so a failure shows only as null,
// zero or false and mostly in the log. Classes are searched first in a map of global references
// filled by keepClass, then through the VM. Objects handed back are local references, which the
// caller or its local frame has to release.
const char* kTag = "-jni";

// Detaches a thread that JniUtil attached, when the thread ends.
struct ThreadAttachment {
    // Stays null on threads that were already known to the VM, so the destructor leaves those
    // attached.
    JavaVM* vm = nullptr;
    ~ThreadAttachment() {
        if (vm) vm->DetachCurrentThread();
    }
};
// One instance per thread, destroyed as the thread ends; the VM requires an attached native thread
// to detach before it exits.
thread_local ThreadAttachment attachment;

// Guards the map below; keepClass and findClass both hold it while they use the map.
std::mutex keptMutex;
// The map is built on first use, so it does not depend on the order in which static objects are
// set up. Its global references stay valid on every thread and are not released.
std::map<std::string, jclass>& keptClasses() {
    static std::map<std::string, jclass> kept;
    return kept;
}

}  // namespace

std::atomic<JavaVM*> JniUtil::javaVM{nullptr};

JNIEnv* JniUtil::getEnv() {
    JavaVM* vm = javaVM.load();
    if (!vm) return nullptr;
    JNIEnv* env = nullptr;
    // JNI_OK means the thread is attached already, JNI_EDETACHED that it can still be attached;
    // other codes, such as an unsupported version, are refused below.
    const jint got = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4);
    if (got == JNI_OK) return env;
    if (got == JNI_EDETACHED) {
        if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) == JNI_OK) {
            // Recorded only after a successful attach, so only threads attached here are detached
            // here. Later calls on this thread get JNI_OK above and do not attach again.
            attachment.vm = vm;
            engine::logLine(kTag, "-jni attached a native thread to the Java VM");
            return env;
        }
        engine::logLine(kTag, "-jni Failed to attach the thread: call refused");
        return nullptr;
    }
    engine::logFormat(kTag, "-jni Failed to get the environment (%d): call refused",
                      static_cast<int>(got));
    return nullptr;
}

bool JniUtil::clearException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

void JniUtil::keepClass(JNIEnv* env, const char* className) {
    jclass local = env->FindClass(className);
    if (clearException(env) || !local) {
        engine::logFormat(kTag, "-jni Failed to find class %s", className);
        return;
    }
    // The reference from FindClass is valid only on this thread and for the current native call,
    // so a global one is needed to keep the class.
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    std::lock_guard<std::mutex> lock(keptMutex);
    auto [it, added] = keptClasses().emplace(className, global);
    // emplace does not replace an existing entry. When a class is kept twice, the first reference
    // stays in the map and the second is released here instead of leaking.
    if (!added) env->DeleteGlobalRef(global);
}

// A local reference to the class, or null (logged, exception cleared).
jclass JniUtil::findClass(JNIEnv* env, const char* className) {
    {
        std::lock_guard<std::mutex> lock(keptMutex);
        auto it = keptClasses().find(className);
        // A fresh local reference is returned, as FindClass would do, so callers can delete the
        // result either way without touching the kept global one.
        if (it != keptClasses().end()) return static_cast<jclass>(env->NewLocalRef(it->second));
    }
    jclass cls = env->FindClass(className);
    if (clearException(env) || !cls) {
        engine::logFormat(kTag, "-jni Failed to find class %s", className);
        return nullptr;
    }
    return cls;
}

// An exception thrown by the Java method is cleared and not reported, so the caller cannot tell a
// failed call from a completed one.
void JniUtil::callStaticVoidMethod(const char* className, const char* name, const char* sig,
                                   const jvalue* args) {
    JNIEnv* env = getEnv();
    if (!env) return;
    jclass cls = findClass(env, className);
    if (!cls) return;
    jmethodID id = env->GetStaticMethodID(cls, name, sig);
    if (clearException(env) || !id) {
        engine::logFormat(kTag, "-jni Failed to find static method id of %s", name);
    } else {
        engine::logFormat(kTag, "-jni Success static method id of %s", name);
        env->CallStaticVoidMethodA(cls, id, args);
        clearException(env);
    }
    env->DeleteLocalRef(cls);
}

// Null can mean no VM, no class, no method, an exception or a method that returned null. Otherwise
// the result is a new local reference.
jobject JniUtil::callStaticObjectMethod(const char* className, const char* name,
                                        const char* sig, const jvalue* args) {
    JNIEnv* env = getEnv();
    if (!env) return nullptr;
    jclass cls = findClass(env, className);
    if (!cls) return nullptr;
    jobject result = nullptr;
    jmethodID id = env->GetStaticMethodID(cls, name, sig);
    if (clearException(env) || !id) {
        engine::logFormat(kTag, "-jni Failed to find static method id of %s", name);
    } else {
        engine::logFormat(kTag, "-jni Success static method id of %s", name);
        result = env->CallStaticObjectMethodA(cls, id, args);
        // After an exception the returned value is not meaningful, so it is dropped.
        if (clearException(env)) result = nullptr;
    }
    env->DeleteLocalRef(cls);
    return result;
}

namespace {

// The method id on the object's class, or null with the exception cleared.
jmethodID methodOf(JNIEnv* env, jobject object, const char* name, const char* sig) {
    // JNI does not accept a null object here; returning null makes the callers log it as a method
    // not found.
    if (!object) return nullptr;
    // Taking the class from the object needs no look-up by name, so it also works on native
    // threads that cannot find application classes.
    jclass cls = env->GetObjectClass(object);
    jmethodID id = env->GetMethodID(cls, name, sig);
    // clearException is a private member of JniUtil, so this free function does the same check
    // itself.
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        id = nullptr;
    }
    // The id does not depend on this reference: it stays valid while the class is loaded, and the
    // object keeps it loaded.
    env->DeleteLocalRef(cls);
    return id;
}

}  // namespace

void JniUtil::callVoidMethod(jobject object, const char* name, const char* sig,
                             const jvalue* args) {
    JNIEnv* env = getEnv();
    if (!env) return;
    jmethodID id = methodOf(env, object, name, sig);
    if (!id) {
        engine::logFormat(kTag, "-jni Failed to find method id of %s", name);
        return;
    }
    engine::logFormat(kTag, "-jni Success method id of %s", name);
    env->CallVoidMethodA(object, id, args);
    clearException(env);
}

jobject JniUtil::callObjectMethod(jobject object, const char* name, const char* sig,
                                  const jvalue* args) {
    JNIEnv* env = getEnv();
    if (!env) return nullptr;
    jmethodID id = methodOf(env, object, name, sig);
    if (!id) {
        engine::logFormat(kTag, "-jni Failed to find obj method id of %s", name);
        return nullptr;
    }
    engine::logFormat(kTag, "-jni Success method obj id of %s", name);
    jobject result = env->CallObjectMethodA(object, id, args);
    if (clearException(env)) return nullptr;
    return result;
}

// False also stands for no VM, a missing method or an exception, so it does not prove that Java
// answered false.
bool JniUtil::callBoolMethod(jobject object, const char* name, const char* sig,
                             const jvalue* args) {
    JNIEnv* env = getEnv();
    if (!env) return false;
    jmethodID id = methodOf(env, object, name, sig);
    if (!id) {
        engine::logFormat(kTag, "-jni Failed to find bool method id of %s", name);
        return false;
    }
    engine::logFormat(kTag, "-jni Success static bool id of %s", name);
    const jboolean result = env->CallBooleanMethodA(object, id, args);
    if (clearException(env)) return false;
    return result != JNI_FALSE;
}

// GetFieldID also finds inherited fields, but both name and type signature must match. A null
// object gives a null id, which the getters read as zero and the setters skip.
jfieldID JniUtil::fieldId(JNIEnv* env, jobject object, const char* name, const char* sig) {
    if (!object) return nullptr;
    jclass cls = env->GetObjectClass(object);
    jfieldID id = env->GetFieldID(cls, name, sig);
    if (clearException(env)) id = nullptr;
    env->DeleteLocalRef(cls);
    return id;
}

int JniUtil::getIntField(jobject object, const char* name, const char* sig) {
    JNIEnv* env = getEnv();
    if (!env) return 0;
    jfieldID id = fieldId(env, object, name, sig);
    // A missing field and a stored 0 look the same to the caller. The signature has to be "I",
    // since GetIntField does not check the field's type.
    return id ? env->GetIntField(object, id) : 0;
}

bool JniUtil::getBoolField(jobject object, const char* name, const char* sig) {
    JNIEnv* env = getEnv();
    if (!env) return false;
    jfieldID id = fieldId(env, object, name, sig);
    return id ? env->GetBooleanField(object, id) != JNI_FALSE : false;
}

jobject JniUtil::getObjectField(jobject object, const char* name, const char* sig) {
    JNIEnv* env = getEnv();
    if (!env) return nullptr;
    jfieldID id = fieldId(env, object, name, sig);
    // The value is a new local reference, to be released by the caller or its frame.
    return id ? env->GetObjectField(object, id) : nullptr;
}

void JniUtil::setIntField(jobject object, const char* name, const char* sig, int value) {
    JNIEnv* env = getEnv();
    if (!env) return;
    if (jfieldID id = fieldId(env, object, name, sig)) env->SetIntField(object, id, value);
}

void JniUtil::setBoolField(jobject object, const char* name, const char* sig, bool value) {
    JNIEnv* env = getEnv();
    if (!env) return;
    if (jfieldID id = fieldId(env, object, name, sig)) {
        env->SetBooleanField(object, id, value ? JNI_TRUE : JNI_FALSE);
    }
}

void JniUtil::setObjectField(jobject object, const char* name, const char* sig, jobject value) {
    JNIEnv* env = getEnv();
    if (!env) return;
    // A null value is allowed and sets the field to null.
    if (jfieldID id = fieldId(env, object, name, sig)) env->SetObjectField(object, id, value);
}

jobject JniUtil::newObject(const char* className, const char* sig) {
    JNIEnv* env = getEnv();
    if (!env) return nullptr;
    jclass cls = findClass(env, className);
    jobject result = nullptr;
    if (cls) {
        jmethodID init = env->GetMethodID(cls, "<init>", sig);
        if (!clearException(env) && init) {
            // No arguments are passed, so the signature has to be that of a constructor without
            // parameters, "()V".
            result = env->NewObject(cls, init);
            if (clearException(env)) result = nullptr;
        }
        // Released whether or not the constructor was found or threw; the new object does not need
        // it.
        env->DeleteLocalRef(cls);
    }
    engine::logLine(kTag, result ? "-jni Success static to new jobject" : "-jni Failed to new jobject");
    return result;
}

// Null when there is no VM or the string could not be created; otherwise a local reference the
// caller has to release.
jstring JniUtil::string2jstring(const std::string& text) {
    JNIEnv* env = getEnv();
    if (!env) return nullptr;
    jstring s = env->NewStringUTF(text.c_str());
    if (clearException(env)) return nullptr;
    return s;
}

std::string JniUtil::jstring2string(jstring text) {
    if (!text) return {};
    JNIEnv* env = getEnv();
    if (!env) return {};
    const char* chars = env->GetStringUTFChars(text, nullptr);
    // Null means the VM could not provide the characters and left an exception pending. There is
    // nothing to release in that case.
    if (!chars) {
        clearException(env);
        return {};
    }
    // The text is copied first, because the buffer is no longer valid once it has been released.
    std::string out(chars);
    env->ReleaseStringUTFChars(text, chars);
    return out;
}

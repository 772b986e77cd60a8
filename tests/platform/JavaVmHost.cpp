// The Java VM of the JNI tests.
#include "JavaVmHost.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdlib>
#include <vector>

namespace javavm {

namespace {

JavaVM* vm = nullptr;

JavaVM* create() {
    std::string classPath = std::string("-Djava.class.path=") + ORCHARD_TEST_CLASSES;
    std::vector<JavaVMOption> options;
    options.push_back({const_cast<char*>(classPath.c_str()), nullptr});
    // Checks every JNI call the game makes: a call with an exception pending is fatal.
    options.push_back({const_cast<char*>("-Xcheck:jni"), nullptr});
    // The VM leaves the process's signals (interrupt, quit, hang-up) to the sanitizers.
    options.push_back({const_cast<char*>("-Xrs"), nullptr});
    // Fewer threads of the VM's own: one collector thread, no attach listener, no compiler
    // threads (the tests run little Java code). ThreadSanitizer cannot see the VM's internal
    // synchronisation, and reports races between those threads inside the VM otherwise.
    options.push_back({const_cast<char*>("-XX:+UseSerialGC"), nullptr});
    options.push_back({const_cast<char*>("-XX:+DisableAttachMechanism"), nullptr});
    options.push_back({const_cast<char*>("-Xint"), nullptr});
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(options.size());
    args.options = options.data();
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* created = nullptr;
    JNIEnv* env = nullptr;
    if (JNI_CreateJavaVM(&created, reinterpret_cast<void**>(&env), &args) != JNI_OK) {
        ADD_FAILURE() << "cannot create the Java VM";
        std::abort();
    }
    vm = created;
    // Load the game's library from Java code, as the platform application does.
    jclass probe = env->FindClass("com/tovik/test/Probe");
    jmethodID load = env->GetStaticMethodID(probe, "load", "(Ljava/lang/String;)V");
    jstring path = env->NewStringUTF(ORCHARD_JNI_LIBRARY);
    env->CallStaticVoidMethod(probe, load, path);
    if (env->ExceptionCheck()) {
        env->ExceptionDescribe();
        std::abort();
    }
    env->DeleteLocalRef(path);
    env->DeleteLocalRef(probe);
    return created;
}

void failOnException(JNIEnv* e, const char* what) {
    if (!e->ExceptionCheck()) return;
    e->ExceptionDescribe();
    e->ExceptionClear();
    ADD_FAILURE() << "Java exception in " << what;
}

std::string text(JNIEnv* e, jstring s) {
    if (!s) return "(null)";
    const char* chars = e->GetStringUTFChars(s, nullptr);
    std::string out(chars);
    e->ReleaseStringUTFChars(s, chars);
    e->DeleteLocalRef(s);
    return out;
}

}  // namespace

JNIEnv* env() {
    if (!vm) create();
    JNIEnv* e = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&e), JNI_VERSION_1_4) != JNI_OK) {
        vm->AttachCurrentThread(reinterpret_cast<void**>(&e), nullptr);
    }
    return e;
}

std::string staticString(const char* className, const char* field) {
    JNIEnv* e = env();
    jclass cls = e->FindClass(className);
    jfieldID id = e->GetStaticFieldID(cls, field, "Ljava/lang/String;");
    auto value = static_cast<jstring>(e->GetStaticObjectField(cls, id));
    failOnException(e, field);
    e->DeleteLocalRef(cls);
    return text(e, value);
}

void setStaticBool(const char* className, const char* field, bool value) {
    JNIEnv* e = env();
    jclass cls = e->FindClass(className);
    e->SetStaticBooleanField(cls, e->GetStaticFieldID(cls, field, "Z"),
                             value ? JNI_TRUE : JNI_FALSE);
    failOnException(e, field);
    e->DeleteLocalRef(cls);
}

std::string callStaticString(const char* className, const char* name, const char* sig, ...) {
    JNIEnv* e = env();
    jclass cls = e->FindClass(className);
    jmethodID id = e->GetStaticMethodID(cls, name, sig);
    va_list args;
    va_start(args, sig);
    auto result = static_cast<jstring>(e->CallStaticObjectMethodV(cls, id, args));
    va_end(args);
    failOnException(e, name);
    e->DeleteLocalRef(cls);
    return text(e, result);
}

void callStaticVoid(const char* className, const char* name, const char* sig, ...) {
    JNIEnv* e = env();
    jclass cls = e->FindClass(className);
    jmethodID id = e->GetStaticMethodID(cls, name, sig);
    va_list args;
    va_start(args, sig);
    e->CallStaticVoidMethodV(cls, id, args);
    va_end(args);
    failOnException(e, name);
    e->DeleteLocalRef(cls);
}

}  // namespace javavm

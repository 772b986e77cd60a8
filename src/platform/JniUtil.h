// Helpers over the Java VM: the JNI environment of the calling thread, method calls and field
// access by name, object construction and string conversion. Every look-up that fails is
// logged (or reads as zero) and clears the Java exception it raised, so the next JNI call
// starts clean. With no VM every helper answers null or zero and calls nothing.
#pragma once

#include <jni.h>

#include <atomic>
#include <string>

class JniUtil {
public:
    // Set by the library's load entry; null where there is no Java side.
    static std::atomic<JavaVM*> javaVM;

    // The environment of the calling thread for JNI 1.4. A thread the VM does not know is
    // attached (and detached again when it ends); null, logged, when that fails or there is
    // no VM.
    static JNIEnv* getEnv();

    static void callStaticVoidMethod(const char* className, const char* name, const char* sig,
                                     const jvalue* args);
    static jobject callStaticObjectMethod(const char* className, const char* name,
                                          const char* sig, const jvalue* args);
    static void callVoidMethod(jobject object, const char* name, const char* sig,
                               const jvalue* args);
    static jobject callObjectMethod(jobject object, const char* name, const char* sig,
                                    const jvalue* args);
    static bool callBoolMethod(jobject object, const char* name, const char* sig,
                               const jvalue* args);

    // A field that is not found reads as 0, false or null; writing it does nothing.
    static int getIntField(jobject object, const char* name, const char* sig);
    static bool getBoolField(jobject object, const char* name, const char* sig);
    static jobject getObjectField(jobject object, const char* name, const char* sig);
    static void setIntField(jobject object, const char* name, const char* sig, int value);
    static void setBoolField(jobject object, const char* name, const char* sig, bool value);
    static void setObjectField(jobject object, const char* name, const char* sig, jobject value);

    // An object made with the constructor "<init>" of the given signature, or null.
    static jobject newObject(const char* className, const char* sig);

    // Resolves a class now and keeps it for the whole run. The load entry does this for the
    // bridge's classes: a thread attached from native code later finds only the system
    // classes by name, not the application's.
    static void keepClass(JNIEnv* env, const char* className);

    // A new Java string from UTF-8 text; the text of a Java string, empty for null.
    static jstring string2jstring(const std::string& text);
    static std::string jstring2string(jstring text);

private:
    // Clears an exception a failed look-up or call left pending; true when there was one.
    static bool clearException(JNIEnv* env);
    static jclass findClass(JNIEnv* env, const char* className);
    static jfieldID fieldId(JNIEnv* env, jobject object, const char* name, const char* sig);
};

// A real Java VM inside the test process (the JNI invocation API), started once with the
// tests' Java classes and -Xcheck:jni, with the game's shared library loaded by Java code as a
// platform application loads it (its load entry runs then).
#pragma once

#include <jni.h>

#include <string>

namespace javavm {

// The environment of the calling thread (the VM is created on first use, on the thread that
// first asks: the test's main thread, which plays the game thread).
JNIEnv* env();

// A static String field of a test class.
std::string staticString(const char* className, const char* field);
void setStaticBool(const char* className, const char* field, bool value);
// Calls a static method of a test class that answers a String; fails the test on a Java
// exception.
std::string callStaticString(const char* className, const char* name, const char* sig, ...);
void callStaticVoid(const char* className, const char* name, const char* sig, ...);

}  // namespace javavm

// The record exchanged with the game's native library (our stand-in of the platform
// application's class, for the tests).
package com.tovik.jniutil;

public class JNI_DATA {
    public int type;
    public int cmd;
    public boolean bool1, bool2, bool3, bool4, bool5;
    public int int1, int2, int3, int4, int5;
    public String str1, str2, str3, str4, str5;

    public JNI_DATA() {}
}

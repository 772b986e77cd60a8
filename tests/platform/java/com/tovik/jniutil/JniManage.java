// The platform application's bridge object as the tests play it: "call" records the record it
// was given and answers with one derived from it; "callback" is the game's native entry.
package com.tovik.jniutil;

public class JniManage {
    private static final JniManage instance = new JniManage();

    // When true, getInstance answers null (a platform side without its bridge object).
    public static volatile boolean absent = false;
    // The last record "call" received, as text, and the name of the thread it came on.
    public static volatile String lastCall = "";
    public static volatile String lastCallThread = "";
    public static volatile int calls = 0;

    public static JniManage getInstance() {
        return absent ? null : instance;
    }

    public JNI_DATA call(int type, int cmd, boolean bool1, boolean bool2, boolean bool3,
                         boolean bool4, boolean bool5, int int1, int int2, int int3, int int4,
                         int int5, String str1, String str2, String str3, String str4,
                         String str5) {
        JNI_DATA in = new JNI_DATA();
        in.type = type;
        in.cmd = cmd;
        in.bool1 = bool1; in.bool2 = bool2; in.bool3 = bool3; in.bool4 = bool4; in.bool5 = bool5;
        in.int1 = int1; in.int2 = int2; in.int3 = int3; in.int4 = int4; in.int5 = int5;
        in.str1 = str1; in.str2 = str2; in.str3 = str3; in.str4 = str4; in.str5 = str5;
        lastCall = com.tovik.test.Probe.describe(in);
        lastCallThread = Thread.currentThread().getName();
        calls++;

        // The answer: every number plus 100, every flag flipped, every text marked, and str5
        // left null so the native side must read it as empty.
        JNI_DATA out = new JNI_DATA();
        out.type = type + 100;
        out.cmd = cmd + 100;
        out.bool1 = !bool1; out.bool2 = !bool2; out.bool3 = !bool3; out.bool4 = !bool4;
        out.bool5 = !bool5;
        out.int1 = int1 + 100; out.int2 = int2 + 100; out.int3 = int3 + 100;
        out.int4 = int4 + 100; out.int5 = int5 + 100;
        out.str1 = "<" + str1 + ">"; out.str2 = "<" + str2 + ">"; out.str3 = "<" + str3 + ">";
        out.str4 = "<" + str4 + ">"; out.str5 = null;
        return out;
    }

    public static native JNI_DATA callback(int type, int cmd, boolean bool1, boolean bool2,
                                           boolean bool3, boolean bool4, boolean bool5,
                                           int int1, int int2, int int3, int int4, int int5,
                                           String str1, String str2, String str3, String str4,
                                           String str5);
}

// What the native tests ask of the Java side: load the game's library as a platform
// application does, describe records, and call the native entry from a thread of its own.
package com.tovik.test;

import com.tovik.jniutil.JNI_DATA;
import com.tovik.jniutil.JniManage;

public class Probe {
    // Called from the test's main thread; the library's load entry runs in here.
    public static void load(String path) {
        System.load(path);
    }

    public static String describe(JNI_DATA d) {
        if (d == null) return "null";
        return "type=" + d.type + " cmd=" + d.cmd
            + " bool=" + d.bool1 + "," + d.bool2 + "," + d.bool3 + "," + d.bool4 + "," + d.bool5
            + " int=" + d.int1 + "," + d.int2 + "," + d.int3 + "," + d.int4 + "," + d.int5
            + " str=" + text(d.str1) + "|" + text(d.str2) + "|" + text(d.str3) + "|"
            + text(d.str4) + "|" + text(d.str5);
    }

    private static String text(String s) {
        return s == null ? "(null)" : "'" + s + "'";
    }

    // Calls the native entry with the given record on a new Java thread named "store" (as a
    // store SDK reports from a thread of its own), waits for it and describes the answer.
    public static String callbackOnStoreThread(final int type, final int cmd,
                                               final boolean bool1, final String str1,
                                               final String str2) throws Exception {
        final String[] answer = new String[1];
        Thread store = new Thread(() -> {
            answer[0] = describe(JniManage.callback(type, cmd, bool1, false, false, false, false,
                                                    0, 0, 0, 0, 0, str1, str2, null, null,
                                                    null));
        }, "store");
        store.start();
        store.join();
        return answer[0];
    }

    // The native entry with every field set, from the calling thread (null strings included).
    public static String callbackEveryField(int type) {
        return describe(JniManage.callback(type, 7, true, false, true, false, true, 1, -2, 3,
                                           -4, 5, "a", null, "ü", "", "dé"));
    }

    public static void callbackJni() {
        com.tovik.brindlex.jniutil.JniUtil.callbackJni();
    }
}

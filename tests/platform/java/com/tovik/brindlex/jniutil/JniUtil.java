// The second bridge class whose native entry only confirms that native calls work.
package com.tovik.brindlex.jniutil;

public class JniUtil {
    public static native void callbackJni();
}

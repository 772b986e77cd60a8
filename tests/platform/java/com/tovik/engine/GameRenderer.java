// The renderer entries of the game's library, as the platform's GL surface calls them.
package com.tovik.engine;

public class GameRenderer {
    public static native void nativeInit(int width, int height);
    public static native void nativeRender();
    public static native void nativePause();
    public static native void nativeResume();
}

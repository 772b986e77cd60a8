// The desktop window: an SDL2 window with an OpenGL ES 2.0 context (Mesa on Linux), its title
// and icon, full screen on and off, the drawable size in pixels, buffer swaps, and the GL loader
// that fills the game's GL dispatch. Nothing outside engine/sdl/ sees SDL.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;

namespace sdl {

struct WindowConfig {
    std::string title = "Orchard";
    int width = 640;  // window size in screen units; 0 fits a 2:3 window to the display
    int height = 960;
    bool fullscreen = false;
};

class SdlWindow {
public:
    // Initialises SDL's video (and events), opens the window and makes its context current.
    // Null, with the reason in error, when there is no display or no ES 2.0 driver.
    static std::unique_ptr<SdlWindow> open(const WindowConfig& config, std::string& error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // The largest 2:3 window that fits the display's usable area with a margin, at most
    // 640 x 960 (smaller on a small display).
    static void fitToDisplay(int& width, int& height);

    // GL entry points of the current context, for gl::RealApi::create.
    static void* procAddress(const char* name);

    // RGBA pixels, top row first.
    void setIcon(const std::vector<uint8_t>& rgba, int width, int height);
    // Full screen at the display's own resolution. A window manager makes the window cover
    // the screen when asked; with none running (a bare X server, a kiosk, a test's virtual
    // display) nothing would, so the window is moved and sized over the display itself, and
    // put back where it was on the way out. Either way the window's size-changed event
    // follows, with the new size.
    void setFullscreen(bool on);
    void toggleFullscreen() { setFullscreen(!fullscreen_); }
    bool isFullscreen() const { return fullscreen_; }
    // Whether a window manager looks after the window (always true off X11).
    bool windowManaged() const;
    // Window size in pixels (origin top-left): the space mouse events are in.
    void windowSize(int& width, int& height) const;
    // The drawable in pixels (the GL viewport).
    void drawableSize(int& width, int& height) const;
    void resize(int width, int height);
    // Waits for vertical blank when asked and the driver can; answers whether it does.
    bool setVsync(bool on);
    void swap();
    // Makes the context current on this thread.
    bool makeCurrent();
    uint32_t id() const;

private:
    SdlWindow() = default;
    // Full screen on and off without a window manager.
    void coverDisplay(bool on);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool fullscreen_ = false;
    bool covering_ = false;  // full screen by coverDisplay
    int windowedX_ = 0, windowedY_ = 0, windowedW_ = 0, windowedH_ = 0;
};

}  // namespace sdl

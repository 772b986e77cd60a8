// Opening the window and its OpenGL ES 2.0 context with SDL2.
#include "engine/sdl/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <set>

#include "engine/LoadedLibraries.h"

#if defined(ORCHARD_HAVE_X11)
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace sdl {

std::unique_ptr<SdlWindow> SdlWindow::open(const WindowConfig& config, std::string& error) {
    const std::set<std::string> loadedBefore = engine::loadedLibraries();
    // Mesa on X11 gives ES contexts through EGL. SDL reads this hint when its video starts:
    // set later, SDL still loads the GLX library and makes a throw-away GLX context to read
    // its extensions before it turns to EGL, and Mesa keeps that second driver screen (its own
    // rasteriser threads and about 3 MB) for the life of the process.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The game draws in painter's order and clips with the scissor: no depth or stencil buffer
    // (SDL asks for a 16-bit depth buffer unless told otherwise, a window-sized buffer that
    // nothing reads).
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    // Full screen stays up when the focus goes elsewhere (the game pauses instead).
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");

    int width = config.width;
    int height = config.height;
    if (width <= 0 || height <= 0)
        fitToDisplay(width, height);
    // Opened as a window and then put in full screen when asked, the same way F11 does it:
    // whether a window manager will do it is known only once the window exists.
    const Uint32 flags =
        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN;

    std::unique_ptr<SdlWindow> w(new SdlWindow);
    w->window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (w->window_ == nullptr) {
        error = std::string("cannot open the window: ") + SDL_GetError();
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (w->context_ == nullptr) {
        error = std::string("no OpenGL ES 2.0 context: ") + SDL_GetError();
        return nullptr;
    }
    // The EGL vendor library and the GL driver stay mapped (engine/LoadedLibraries.h).
    engine::keepLoadedSince(loadedBefore);
    SDL_SetWindowMinimumSize(w->window_, 64, 96);
    if (config.fullscreen)
        w->setFullscreen(true);
    return w;
}

SdlWindow::~SdlWindow() {
    if (context_ != nullptr)
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_ != nullptr)
        SDL_DestroyWindow(window_);
    // SDL's video stays up until the process ends: shutting it down unloads the GL driver
    // (Mesa) while some of the driver's own allocations are still held, and a window opened
    // later in the same process (tests) starts faster with it loaded.
}

void SdlWindow::fitToDisplay(int& width, int& height) {
    width = 640;
    height = 960;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0)
        return;
    // Leave room for the window's frame; keep 2:3.
    const int maxHeight = usable.h * 9 / 10;
    const int maxWidth = usable.w * 9 / 10;
    height = std::min({960, maxHeight, maxWidth * 3 / 2});
    height -= height % 3;
    width = height * 2 / 3;
}

void* SdlWindow::procAddress(const char* name) {
    return SDL_GL_GetProcAddress(name);
}

void SdlWindow::setIcon(const std::vector<uint8_t>& rgba, int width, int height) {
    if (rgba.size() < static_cast<size_t>(width) * height * 4 || width <= 0 || height <= 0)
        return;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(rgba.data()), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (s == nullptr)
        return;
    SDL_SetWindowIcon(window_, s);
    SDL_FreeSurface(s);
}

void SdlWindow::setFullscreen(bool on) {
    if (on == fullscreen_)
        return;
    // SDL asks the window manager for full screen and, without waiting for an answer, takes
    // the window to be the display's size: with no window manager the window keeps its size
    // while the game draws for the display's, a picture too large and cropped.
    if (covering_ || !windowManaged()) {
        coverDisplay(on);
        return;
    }
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
        fullscreen_ = on;
}

void SdlWindow::coverDisplay(bool on) {
    if (on) {
        SDL_Rect bounds;
        const int display = SDL_GetWindowDisplayIndex(window_);
        if (display < 0 || SDL_GetDisplayBounds(display, &bounds) != 0)
            return;
        SDL_GetWindowPosition(window_, &windowedX_, &windowedY_);
        SDL_GetWindowSize(window_, &windowedW_, &windowedH_);
        SDL_SetWindowPosition(window_, bounds.x, bounds.y);
        SDL_SetWindowSize(window_, bounds.w, bounds.h);
        SDL_RaiseWindow(window_);
    } else {
        SDL_SetWindowSize(window_, windowedW_, windowedH_);
        SDL_SetWindowPosition(window_, windowedX_, windowedY_);
    }
    covering_ = on;
    fullscreen_ = on;
}

bool SdlWindow::windowManaged() const {
#if defined(ORCHARD_HAVE_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window_, &info) || info.subsystem != SDL_SYSWM_X11)
        return true;
    Display* display = info.info.x11.display;
    // A window manager holds the WM_S<screen> selection (ICCCM), or names its own check
    // window on the root window (EWMH); some hold only one of the two.
    char selection[32];
    std::snprintf(selection, sizeof selection, "WM_S%d", DefaultScreen(display));
    if (XGetSelectionOwner(display, XInternAtom(display, selection, False)) != None)
        return true;
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None)
        return false;
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    const bool named =
        XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW,
                           &type, &format, &items, &after, &data) == Success &&
        type == XA_WINDOW && items == 1;
    if (data != nullptr)
        XFree(data);
    return named;
#else
    return true;
#endif
}

void SdlWindow::windowSize(int& width, int& height) const {
    SDL_GetWindowSize(window_, &width, &height);
}

void SdlWindow::drawableSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(window_, &width, &height);
}

void SdlWindow::resize(int width, int height) {
    SDL_SetWindowSize(window_, width, height);
}

bool SdlWindow::setVsync(bool on) {
    return SDL_GL_SetSwapInterval(on ? 1 : 0) == 0;
}

void SdlWindow::swap() {
    SDL_GL_SwapWindow(window_);
}

bool SdlWindow::makeCurrent() {
    return SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_)) == 0;
}

uint32_t SdlWindow::id() const {
    return SDL_GetWindowID(window_);
}

}  // namespace sdl

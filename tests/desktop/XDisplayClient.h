// A second X client on the game's virtual display, for the desktop tests: it finds the game's
// window, reads its real geometry from the X server, types keys through the XTEST extension
// (the server then delivers them as a keyboard would, and SDL translates them as it does a
// player's), asks the window to close as a window manager's close button does, and reads the
// screen's pixels back.
#pragma once

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace desktoptest {

struct WindowGeometry {
    int x = 0, y = 0;  // of the window's top-left corner, on the screen
    int width = 0, height = 0;
    bool operator==(const WindowGeometry& o) const {
        return x == o.x && y == o.y && width == o.width && height == o.height;
    }
};

class XDisplayClient {
public:
    explicit XDisplayClient(const std::string& display) : dpy_(XOpenDisplay(display.c_str())) {
        // A request on a window that has gone (the game ended or crashed) is an error the
        // test reports through what it reads, not a reason for Xlib to end the test program.
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    }
    ~XDisplayClient() {
        if (dpy_ != nullptr)
            XCloseDisplay(dpy_);
    }
    XDisplayClient(const XDisplayClient&) = delete;
    XDisplayClient& operator=(const XDisplayClient&) = delete;

    bool connected() const { return dpy_ != nullptr; }
    bool hasXTest() {
        int event = 0, error = 0, major = 0, minor = 0;
        return XTestQueryExtension(dpy_, &event, &error, &major, &minor) == True;
    }
    int screenWidth() const { return DisplayWidth(dpy_, DefaultScreen(dpy_)); }
    int screenHeight() const { return DisplayHeight(dpy_, DefaultScreen(dpy_)); }

    // The mapped top-level window of process `pid` (its _NET_WM_PID), waiting up to `seconds`
    // for it to appear; 0 when none did.
    Window findWindowOf(pid_t pid, int seconds = 60) {
        const Atom pidAtom = XInternAtom(dpy_, "_NET_WM_PID", False);
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (std::chrono::steady_clock::now() < giveUp) {
            Window root = 0, parent = 0;
            Window* children = nullptr;
            unsigned count = 0;
            Window found = 0;
            if (XQueryTree(dpy_, DefaultRootWindow(dpy_), &root, &parent, &children, &count)) {
                for (unsigned i = 0; i < count && found == 0; ++i) {
                    XWindowAttributes a;
                    if (XGetWindowAttributes(dpy_, children[i], &a) && a.map_state == IsViewable &&
                        cardinal(children[i], pidAtom) == static_cast<long>(pid))
                        found = children[i];
                }
                XFree(children);
            }
            if (found != 0)
                return found;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return 0;
    }

    // The window's place and size as the X server has them (not as the program believes).
    WindowGeometry geometry(Window w) {
        WindowGeometry g;
        XWindowAttributes a;
        if (!XGetWindowAttributes(dpy_, w, &a))
            return g;
        Window child = 0;
        if (!XTranslateCoordinates(dpy_, w, DefaultRootWindow(dpy_), 0, 0, &g.x, &g.y, &child))
            return WindowGeometry{};
        g.width = a.width;
        g.height = a.height;
        return g;
    }

    // Polls the window's geometry until it is `want` (true) or `seconds` pass (false).
    bool waitForGeometry(Window w, const WindowGeometry& want, int seconds = 20) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (std::chrono::steady_clock::now() < giveUp) {
            if (geometry(w) == want)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    // Presses and releases a key through XTEST, with the pointer over the window first: with
    // no window manager the keyboard focus follows the pointer (the server's default focus).
    void typeKey(Window w, KeySym key) {
        const WindowGeometry g = geometry(w);
        XTestFakeMotionEvent(dpy_, DefaultScreen(dpy_), g.x + g.width / 2, g.y + g.height / 2,
                             CurrentTime);
        const KeyCode code = XKeysymToKeycode(dpy_, key);
        XTestFakeKeyEvent(dpy_, code, True, CurrentTime);
        XTestFakeKeyEvent(dpy_, code, False, CurrentTime);
        XSync(dpy_, False);
    }

    // What a window manager sends when its close button is pressed: WM_PROTOCOLS with
    // WM_DELETE_WINDOW (the program asked for it in its WM_PROTOCOLS property).
    bool askToClose(Window w) {
        const Atom protocols = XInternAtom(dpy_, "WM_PROTOCOLS", False);
        const Atom del = XInternAtom(dpy_, "WM_DELETE_WINDOW", False);
        Atom* list = nullptr;
        int count = 0;
        bool accepts = false;
        if (XGetWMProtocols(dpy_, w, &list, &count)) {
            for (int i = 0; i < count; ++i) accepts = accepts || list[i] == del;
            XFree(list);
        }
        if (!accepts)
            return false;
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = w;
        e.xclient.message_type = protocols;
        e.xclient.format = 32;
        e.xclient.data.l[0] = static_cast<long>(del);
        e.xclient.data.l[1] = CurrentTime;
        XSendEvent(dpy_, w, False, NoEventMask, &e);
        XSync(dpy_, False);
        return true;
    }

    // RGBA pixels (top row first) of a rectangle of the screen, as the display shows it.
    std::vector<uint8_t> grab(int x, int y, int width, int height) {
        std::vector<uint8_t> out;
        XImage* img =
            XGetImage(dpy_, DefaultRootWindow(dpy_), x, y, width, height, AllPlanes, ZPixmap);
        if (img == nullptr)
            return out;
        out.resize(static_cast<size_t>(width) * height * 4);
        for (int row = 0; row < height; ++row) {
            for (int col = 0; col < width; ++col) {
                const unsigned long p = XGetPixel(img, col, row);
                uint8_t* o = &out[(static_cast<size_t>(row) * width + col) * 4];
                o[0] = static_cast<uint8_t>((p & img->red_mask) >> shift(img->red_mask));
                o[1] = static_cast<uint8_t>((p & img->green_mask) >> shift(img->green_mask));
                o[2] = static_cast<uint8_t>((p & img->blue_mask) >> shift(img->blue_mask));
                o[3] = 255;
            }
        }
        XDestroyImage(img);
        return out;
    }

private:
    static int shift(unsigned long mask) {
        int s = 0;
        while (mask != 0 && (mask & 1) == 0) {
            mask >>= 1;
            ++s;
        }
        return s;
    }
    // A 32-bit CARDINAL property, or -1.
    long cardinal(Window w, Atom property) {
        Atom type = 0;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        long value = -1;
        if (XGetWindowProperty(dpy_, w, property, 0, 1, False, XA_CARDINAL, &type, &format, &items,
                               &after, &data) == Success &&
            data != nullptr) {
            if (format == 32 && items == 1)
                value = *reinterpret_cast<long*>(data);
            XFree(data);
        }
        return value;
    }

    Display* dpy_;
};

}  // namespace desktoptest

// Xlib defines these words as macros; the game's headers use them as names.
#undef Status
#undef Bool
#undef True
#undef False
#undef None
#undef Success
#undef Always

// The single touch of the game out of SDL's pointer events: the left mouse button or a touch
// screen's first finger is the finger (down, moves while held, up). A second finger, or the
// mouse while a finger is down, does nothing until the first is lifted; the mouse events SDL
// makes up from touches are skipped, since the fingers come on their own. A touch cut off
// (the window loses focus mid-drag) is cancelled: the game gets no up for it.
#pragma once

#include <cstdint>

union SDL_Event;

namespace sdl {

struct TouchAction {
    enum Kind { None, Down, Move, Up, Cancel };
    Kind kind = None;
    float px = 0;  // window pixels, origin top-left
    float py = 0;
};

class SingleTouch {
public:
    // The touch action of one event in a window of the given size (fingers come in 0..1).
    TouchAction handle(const SDL_Event& e, int windowWidth, int windowHeight);
    // Ends the touch in progress, if any, as a cancel.
    TouchAction cancel();
    bool isDown() const { return source_ != Source::None; }

private:
    enum class Source { None, Mouse, Finger };
    Source source_ = Source::None;
    int64_t finger_ = 0;
    float lastX_ = 0, lastY_ = 0;
};

}  // namespace sdl

// Mouse and finger events to the one touch.
#include "engine/sdl/SingleTouch.h"

#include <SDL.h>

namespace sdl {

// Reduces mouse and finger events to one touch, with source_ as the lock: a down is taken only
// when it is None, moves and ups count only from the source that holds it, and the up or cancel()
// frees it. Events that do not fit return an action of kind None.
TouchAction SingleTouch::handle(const SDL_Event& e, int windowWidth, int windowHeight) {
    TouchAction a;
    // Fills the action and remembers its position, which cancel() reports later.
    auto at = [&](TouchAction::Kind kind, float x, float y) {
        lastX_ = x;
        lastY_ = y;
        a.kind = kind;
        a.px = x;
        a.py = y;
    };
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT ||
                source_ != Source::None)
                break;
            source_ = Source::Mouse;
            at(TouchAction::Down, static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            break;
        case SDL_MOUSEMOTION:
            // Hovering is dropped here too, since source_ is Mouse only between an accepted press
            // and its release.
            if (e.motion.which == SDL_TOUCH_MOUSEID || source_ != Source::Mouse)
                break;
            at(TouchAction::Move, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT ||
                source_ != Source::Mouse)
                break;
            source_ = Source::None;
            at(TouchAction::Up, static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            break;
        case SDL_FINGERDOWN:
            if (source_ != Source::None)
                break;
            source_ = Source::Finger;
            finger_ = e.tfinger.fingerId;
            // Finger positions are fractions of the window: x 0.5 in a window 640 wide gives 320.
            at(TouchAction::Down, e.tfinger.x * windowWidth, e.tfinger.y * windowHeight);
            break;
        case SDL_FINGERMOTION:
            if (source_ != Source::Finger || e.tfinger.fingerId != finger_)
                break;
            at(TouchAction::Move, e.tfinger.x * windowWidth, e.tfinger.y * windowHeight);
            break;
        case SDL_FINGERUP:
            // Lifting another finger must not end the touch, so the id has to match.
            if (source_ != Source::Finger || e.tfinger.fingerId != finger_)
                break;
            source_ = Source::None;
            at(TouchAction::Up, e.tfinger.x * windowWidth, e.tfinger.y * windowHeight);
            break;
        default:
            break;
    }
    return a;
}

TouchAction SingleTouch::cancel() {
    TouchAction a;
    if (source_ == Source::None)
        return a;
    source_ = Source::None;
    a.kind = TouchAction::Cancel;
    // No event supplies a position here, so the last one reported is used.
    a.px = lastX_;
    a.py = lastY_;
    return a;
}

}  // namespace sdl

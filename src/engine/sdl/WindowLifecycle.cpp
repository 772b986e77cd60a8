// Window events to background and foreground.
#include "engine/sdl/WindowLifecycle.h"

#include <SDL.h>

namespace sdl {

// Keeps minimised and unfocused as separate flags, since their events arrive independently, and
// reports a change only when the combined state flips.
WindowLifecycle::Change WindowLifecycle::handle(const SDL_Event& e) {
    if (e.type != SDL_WINDOWEVENT)
        return None;
    switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            minimized_ = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            minimized_ = false;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            unfocused_ = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            unfocused_ = false;
            break;
        default:
            return None;
    }
    const bool background = minimized_ || unfocused_;
    // Minimising and then losing focus gives one ToBackground; ToForeground comes only once both
    // flags are clear.
    if (background == background_)
        return None;
    background_ = background;
    return background ? ToBackground : ToForeground;
}

}  // namespace sdl

// When the desktop game is in the background: while its window is minimised or has lost the
// keyboard focus, as a phone game is while another app is in front. Window events in, the
// moments the game enters the background or comes back out.
#pragma once

union SDL_Event;

namespace sdl {

class WindowLifecycle {
public:
    enum Change { None, ToBackground, ToForeground };

    // The change this event makes (None for every other event).
    Change handle(const SDL_Event& e);
    bool inBackground() const { return background_; }

private:
    bool minimized_ = false;
    bool unfocused_ = false;
    bool background_ = false;
};

}  // namespace sdl

// The desktop's single touch out of SDL's pointer events, and the frame schedule.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/FramePacer.h"
#include "engine/sdl/SingleTouch.h"

namespace {

SDL_Event mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.which = which;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

std::string text(const sdl::TouchAction& a) {
    static const char* names[] = {"none", "down", "move", "up", "cancel"};
    if (a.kind == sdl::TouchAction::None)
        return "none";
    return std::string(names[a.kind]) + " " + std::to_string(static_cast<int>(a.px)) + "," +
           std::to_string(static_cast<int>(a.py));
}

TEST(SingleTouch, MouseAndFirstFingerAreTheOneTouchAndEverythingElseWaits) {
    struct Step {
        const char* what;
        SDL_Event event;
        const char* expected;
    };
    // Window 400 x 600: fingers come in 0..1 of it.
    const std::vector<Step> steps = {
        {"motion with no button held", mouse(SDL_MOUSEMOTION, 5, 5), "none"},
        {"right button", mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT), "none"},
        {"left button down", mouse(SDL_MOUSEBUTTONDOWN, 100, 200), "down 100,200"},
        {"drag", mouse(SDL_MOUSEMOTION, 110, 190), "move 110,190"},
        {"a finger while the mouse is down", finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f), "none"},
        {"that finger moves", finger(SDL_FINGERMOTION, 7, 0.6f, 0.5f), "none"},
        {"left button up", mouse(SDL_MOUSEBUTTONUP, 120, 180), "up 120,180"},
        {"that finger lifts after", finger(SDL_FINGERUP, 7, 0.6f, 0.5f), "none"},
        {"first finger", finger(SDL_FINGERDOWN, 1, 0.25f, 0.5f), "down 100,300"},
        {"the mouse SDL makes up from it",
         mouse(SDL_MOUSEBUTTONDOWN, 100, 300, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), "none"},
        {"second finger", finger(SDL_FINGERDOWN, 2, 0.9f, 0.9f), "none"},
        {"second finger moves", finger(SDL_FINGERMOTION, 2, 0.8f, 0.9f), "none"},
        {"first finger moves", finger(SDL_FINGERMOTION, 1, 0.5f, 0.5f), "move 200,300"},
        {"second finger lifts", finger(SDL_FINGERUP, 2, 0.8f, 0.9f), "none"},
        {"first finger lifts", finger(SDL_FINGERUP, 1, 0.5f, 0.25f), "up 200,150"},
    };
    sdl::SingleTouch touch;
    for (const Step& s : steps)
        EXPECT_EQ(text(touch.handle(s.event, 400, 600)), s.expected) << s.what;
}

TEST(SingleTouch, ACancelledTouchEndsWithoutAnUp) {
    sdl::SingleTouch touch;
    EXPECT_EQ(text(touch.cancel()), "none");  // nothing to cancel
    touch.handle(mouse(SDL_MOUSEBUTTONDOWN, 10, 20), 400, 600);
    touch.handle(mouse(SDL_MOUSEMOTION, 30, 40), 400, 600);
    EXPECT_EQ(text(touch.cancel()), "cancel 30,40");
    EXPECT_FALSE(touch.isDown());
    // The button's release after the cancel belongs to no touch.
    EXPECT_EQ(text(touch.handle(mouse(SDL_MOUSEBUTTONUP, 30, 40), 400, 600)), "none");
}

TEST(FramePacer, KeepsASteadyIntervalAndNeverCatchesUp) {
    const double I = 1.0 / 30.0;
    engine::FramePacer pacer(I);
    struct Step {
        const char* what;
        double frameEnds;  // when the frame just drawn finished
        double due;        // when the next one should start
    };
    // Frames that fit their slot keep the schedule exact; a frame that runs past the next
    // slot (at 0.25 s) is followed at once, and the schedule restarts there: no burst of
    // frames to win the lost time back.
    const std::vector<Step> steps = {
        {"first frame", 0.010, 0.010 + I},
        {"on time", 0.010 + I + 0.005, 0.010 + 2 * I},
        {"on time, late in its slot", 0.010 + 2 * I + 0.030, 0.010 + 3 * I},
        {"a long frame", 0.250, 0.250},
        {"next one on time again", 0.260, 0.250 + I},
        {"and the next", 0.250 + I + 0.001, 0.250 + 2 * I},
    };
    for (const Step& s : steps) EXPECT_NEAR(pacer.frameDone(s.frameEnds), s.due, 1e-9) << s.what;
    EXPECT_EQ(pacer.lateFrames(), 1);
    pacer.restart();
    EXPECT_NEAR(pacer.frameDone(5.0), 5.0 + I, 1e-9);  // back from the background
}

}  // namespace

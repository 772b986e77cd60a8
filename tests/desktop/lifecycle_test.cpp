// Background and foreground on the desktop: window events, sent through SDL's queue, move the
// game to the background (no frames, music stopped) and back (frames and music again), with
// the real SDL_mixer back end on the dummy driver.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SdlTestSupport.h"
#include "audio/MusicControl.h"
#include "engine/Files.h"
#include "engine/headless/HeadlessHost.h"
#include "engine/sdl/MixerAudio.h"
#include "engine/sdl/WindowLifecycle.h"
#include "frame/LayerBase.h"
#include "frame/app/GameRuntime.h"

namespace {

// Checks how window events become background and foreground changes, first as a table fed straight
// to one WindowLifecycle, then with its answers driving a GameRuntime whose frames a layer counts
// and whose music goes through the mixer. Both tests build their events here, with everything but
// the type and window event code left zero. The lifecycle remembers earlier events, so the order
// in which they are given matters.
SDL_Event windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

TEST(WindowLifecycle, MinimisingOrLosingFocusIsTheBackground) {
    struct Step {
        const char* what;
        Uint8 event;
        sdl::WindowLifecycle::Change change;
    };
    using L = sdl::WindowLifecycle;
    // One lifecycle object takes all the rows, so an answer depends on the rows before it: once
    // lost focus has led to the background, minimising changes nothing, and regained focus does
    // not end it until the window is restored.
    const std::vector<Step> steps = {
        {"resized", SDL_WINDOWEVENT_SIZE_CHANGED, L::None},
        {"focus lost", SDL_WINDOWEVENT_FOCUS_LOST, L::ToBackground},
        {"then minimised", SDL_WINDOWEVENT_MINIMIZED, L::None},
        {"focus back while minimised", SDL_WINDOWEVENT_FOCUS_GAINED, L::None},
        {"restored", SDL_WINDOWEVENT_RESTORED, L::ToForeground},
        {"restored twice", SDL_WINDOWEVENT_RESTORED, L::None},
        {"minimised", SDL_WINDOWEVENT_MINIMIZED, L::ToBackground},
        {"restored, focus still there", SDL_WINDOWEVENT_RESTORED, L::ToForeground},
    };
    L lifecycle;
    for (const Step& s : steps)
        EXPECT_EQ(lifecycle.handle(windowEvent(s.event)), s.change) << s.what;
}

class Counter : public LayerBase {
public:
    // Static because the runtime gets its layer from a factory and the test keeps no pointer to
    // it.
    static int draws;
    void draw() override { ++draws; }
    void updata(int) override {}
    void touchDown(int, int) override {}
    void touchUp(int, int) override {}
    void touchMove(int, int) override {}
};
int Counter::draws = 0;

TEST(WindowLifecycle, TheBackgroundStopsFramesAndMusicAndTheForegroundRestartsThem) {
    desktoptest::useDummyDrivers();
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    engine::HeadlessHost host;
    engine::MemoryFiles files;
    files.put("base/music/world_music.mp3", desktoptest::toneWav(0.2, 440));
    std::string error;
    auto mixer = sdl::MixerAudio::open(error);
    ASSERT_NE(mixer, nullptr) << error;

    RuntimeBackends backends;
    backends.services = host.backends();
    backends.services.files = &files;
    backends.services.audio = mixer.get();
    RuntimeOptions options;
    options.firstScreen = [] { return new Counter; };
    GameRuntime runtime(backends, std::move(options));
    ASSERT_TRUE(runtime.start());
    MusicControl::playMusic("world_music.mp3");  // .mp3 by name, WAV inside: decoded by content
    ASSERT_TRUE(mixer->isMusicPlaying());
    // Drops any draws made during start, so the one step below brings the count to exactly 1.
    Counter::draws = 0;
    ASSERT_TRUE(runtime.step());

    sdl::WindowLifecycle lifecycle;
    auto deliver = [&](Uint8 what) {
        switch (lifecycle.handle(desktoptest::roundTrip(windowEvent(what)))) {
            case sdl::WindowLifecycle::ToBackground:
                runtime.enterBackground();
                break;
            case sdl::WindowLifecycle::ToForeground:
                runtime.enterForeground();
                break;
            case sdl::WindowLifecycle::None:
                break;
        }
    };
    deliver(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_FALSE(runtime.step());
    EXPECT_FALSE(runtime.step());
    // Still 1: the two refused steps drew nothing.
    EXPECT_EQ(Counter::draws, 1);
    EXPECT_FALSE(mixer->isMusicPlaying());
    EXPECT_EQ(mixer->musicPath(), "base/music/world_music.mp3");  // kept for the way back

    deliver(SDL_WINDOWEVENT_RESTORED);
    EXPECT_TRUE(mixer->isMusicPlaying());
    EXPECT_TRUE(runtime.step());
    EXPECT_EQ(Counter::draws, 2);

    // Focus lost without minimising: here regained focus alone is enough to come back, unlike in
    // the table.
    deliver(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_FALSE(runtime.step());
    EXPECT_FALSE(mixer->isMusicPlaying());
    deliver(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_TRUE(runtime.step());
    EXPECT_TRUE(mixer->isMusicPlaying());
    // The runtime was given the mixer as a raw pointer, so it is torn down first. The explicit
    // reset then closes the mixer before the events subsystem quits, not at the end of the scope.
    runtime.teardown();
    mixer.reset();
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

}  // namespace

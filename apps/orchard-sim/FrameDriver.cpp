// The headless frame driver: a scripted tour of the layer stack (screens, panels, a
// pass-through overlay, taps, a change of screen, a trip to the background) on the virtual
// clock, with a line for everything the layers did.
#include "FrameDriver.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "data/LifeDB.h"
#include "engine/Director.h"
#include "engine/headless/HeadlessHost.h"
#include "frame/LayerBase.h"
#include "frame/Scene.h"
#include "frame/SystemTime.h"
#include "frame/app/GameRuntime.h"
#include "sim/Args.h"

namespace {

// Shared by the command and its layers, because the layers' callbacks have no parameter through
// which the host or the options could reach them.
struct DriverState {
    // Set before the first layer is made. say uses it without a check unless quiet is on.
    engine::HeadlessHost* host = nullptr;
    bool quiet = false;
    // Total over all layers, kept here because it must outlast the ones that are deleted along the
    // way.
    long updates = 0;
};
DriverState state;

// Despite its name, fmt is printed as plain text and not used as a format, so a percent sign in it
// does no harm. The time shown is that of the virtual clock.
void say(const char* fmt, const std::string& name, const std::string& extra = "") {
    if (state.quiet) return;
    std::printf("frame %4ld  t=%6lldms  %-10s %s%s\n", state.host->frameNumber(),
                static_cast<long long>(SystemTime::curSystemTime()), name.c_str(), fmt,
                extra.c_str());
}

// A layer that draws nothing and reports what is done to it, so the printed lines show the order
// in which the frame calls its layers. Updates are counted, not printed, since they come too
// often.
class DemoLayer : public LayerBase {
public:
    explicit DemoLayer(std::string name, bool closeOnTap = false)
        : name_(std::move(name)), closeOnTap_(closeOnTap) {}
    // Shows when the layer is really destroyed, which can be later than the line saying that it
    // closes itself.
    ~DemoLayer() override { say("deleted", name_); }
    void init() override { say("init", name_); }
    void draw() override {}
    void updata(int) override {
        ++state.updates;
        ++updates_;
    }
    void touchDown(int x, int y) override { say("touch down", name_, at(x, y)); }
    void touchMove(int x, int y) override { say("touch move", name_, at(x, y)); }
    void touchUp(int x, int y) override {
        say(isOneTouch() ? "tap" : "touch up after a drag", name_, at(x, y));
        if (closeOnTap_ && isOneTouch()) {
            say("closes itself", name_);
            // The last statement on purpose: no member is used after the layer has asked for its
            // own removal.
            Scene::removeLayer(this);
        }
    }
    long updates() const { return updates_; }

private:
    // Begins with a space because say puts none between its text and the extra part.
    static std::string at(int x, int y) {
        return " at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    }
    std::string name_;
    bool closeOnTap_;
    long updates_ = 0;
};

// A layer may still be on the stack after its removal was asked, and is then marked, as in "layer
// | (dead)layer".
void printStack() {
    if (state.quiet) return;
    std::string s;
    for (int i = 0; i < Scene::size(); ++i) {
        LayerBase* l = Scene::layerAt(i);
        s += (i ? " | " : "") + std::string(l->isDead() ? "(dead)" : "") +
             (l->isPenetrate() ? "pass-through" : "layer");
    }
    std::printf("           stack (bottom first): %s\n", s.c_str());
}

}  // namespace

// Plays a fixed script keyed to frame numbers, so a shorter run leaves out the later steps:
// --frames 100 ends after the overlay opens. With 0 frames only the launch and the summary are
// printed.
int runFramesCommand(int argc, char** argv) {
    long frames = 300;
    CLI::App app(
        "Runs the application frame headless at virtual 30 frames a second (the clock advances\n"
        "1/30 s per frame, in whole microseconds) over a scripted stack of demonstration layers:\n"
        "a screen, a panel closed by a tap, a pass-through overlay, a drag, a change of screen\n"
        "and a trip to the background. Prints every step.",
        "orchard-sim frames");
    cli::configure(app);
    app.add_option_function<std::string>(
           "--frames",
           [&frames](const std::string& v) {
               if (!sim::parseLong(v, frames, 0, 100000000))
                   throw cli::UsageError("--frames wants a count, got '" + v + "'");
           },
           "frames to run (default 300)")
        ->type_name("N");
    app.add_flag("--quiet", state.quiet, "print only the summary");
    if (const int status = cli::parse(app, argc, argv, std::cout, std::cerr); status >= 0)
        return status;

    // Declared before the runtime, which uses its backends, so it is also destroyed after it.
    engine::HeadlessHost host;
    state.host = &host;
    RuntimeBackends backends;
    backends.services = host.backends();
    RuntimeOptions options;
    options.firstScreen = [] { return new DemoLayer("screen"); };
    GameRuntime runtime(backends, std::move(options));
    if (!runtime.start()) {
        std::fprintf(stderr, "orchard-sim frames: the application did not start\n");
        return 1;
    }
    if (!state.quiet) std::printf("launched: lives %d, 30 frames a second\n", LifeDB::getLife());
    printStack();

    // The clock moves first, so the step sees the new time. The script acts after the step, so
    // what it does at frame 30 meets its first regular step in frame 31.
    for (long f = 1; f <= frames; ++f) {
        host.advanceClock();
        runtime.step();
        switch (f) {
            case 30:
                say("opens a panel", "screen");
                Scene::addLayer(new DemoLayer("panel", true));
                printStack();
                break;
            case 60:
                // Down and up at one point make a tap, which the panel, created with closeOnTap,
                // answers by closing itself.
                runtime.touchDown(320.7f, 480.2f);
                runtime.touchUp(320.7f, 480.2f);
                printStack();
                break;
            case 90:
                say("opens a pass-through overlay", "screen");
                Scene::addLayer(new DemoLayer("overlay", true), true);
                printStack();
                break;
            case 120:
                // Two gestures in a row: one that travels from x 100 to 160, then one that stays
                // in place. They show the two outcomes that touchUp tells apart, and the overlay
                // closes only on a tap.
                runtime.touchDown(100, 100);
                runtime.touchMove(140, 100);
                runtime.touchUp(160, 100);
                runtime.touchDown(100, 100);
                runtime.touchUp(100, 100);
                printStack();
                break;
            case 150:
                say("changes screen", "screen");
                Scene::setLayer(new DemoLayer("map"));
                printStack();
                break;
            case 180:
                LifeDB::saveDecLifeRMS(3);
                say("spends 3 lives", "map", ": " + std::to_string(LifeDB::getLife()) + " left");
                break;
            case 200:
                if (!state.quiet) {
                    std::printf("frame %4ld  the player leaves the game for 25 minutes\n", f);
                }
                runtime.enterBackground();
                if (!engine::Director::shared().isAnimating() && !state.quiet) {
                    std::printf("           (frames and sound stopped while in the background)\n");
                }
                // Moves the clock by 1500 seconds without running a frame. At one life per 10
                // minutes, the rate printed at frame 201, that holds two whole intervals.
                host.clock().advanceSeconds(25 * 60);
                runtime.enterForeground();
                break;
            case 201:
                // Reported one frame later, so that a step has run since the return to the
                // foreground.
                say("first frame back", "map",
                    ": lives " + std::to_string(LifeDB::getLife()) + " (one per 10 minutes away)");
                break;
            default:
                break;
        }
    }
    // Printed even with --quiet. The seconds of play come from the frame count, 300 frames giving
    // 10.00 s, and so leave out the 25 minutes in the background.
    std::printf("ran %ld frames (%.2f s of play), %ld layer updates, %d layer(s) on the stack, "
                "lives %d\n",
                frames, frames / 30.0, state.updates, Scene::size(), LifeDB::getLife());
    return 0;
}

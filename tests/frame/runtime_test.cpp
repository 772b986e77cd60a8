// The runtime object every host starts the game through: what start wires, that teardown puts
// back everything it replaced (services, log, GL back end, statics), that runs one after
// another do not see each other, and the window-to-logical mapping it offers hosts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/MusicControl.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Services.h"
#include "engine/headless/HeadlessHost.h"
#include "frame/KeyBoard.h"
#include "frame/Scene.h"
#include "frame/app/GameRuntime.h"
#include "frame/app/RootLayer.h"
#include "frame/app/Seams.h"
#include "net/HttpManager.h"
#include "graphics/gl/GLApi.h"
#include "graphics/gl/NullApi.h"

namespace {

std::vector<std::string> seen;

class Probe : public LayerBase {
public:
    ~Probe() override { seen.push_back("deleted"); }
    void draw() override { seen.push_back("draw"); }
    void updata(int) override {}
    void touchDown(int x, int y) override { seen.push_back(at("down", x, y)); }
    void touchMove(int x, int y) override { seen.push_back(at("move", x, y)); }
    void touchUp(int x, int y) override { seen.push_back(at("up", x, y)); }

private:
    static std::string at(const char* what, int x, int y) {
        return std::string(what) + "(" + std::to_string(x) + "," + std::to_string(y) + ")";
    }
};

class Listener : public KeyBoardObserver {
public:
    void editBoxReturn(std::string& text) override { seen.push_back("return " + text); }
};

RuntimeOptions probeFirst() {
    RuntimeOptions options;
    options.firstScreen = [] { return new Probe; };
    return options;
}

TEST(GameRuntime, StartsTheGameOnTheHostsBackEndsAndTeardownRestoresEverything) {
    seen.clear();
    engine::HeadlessHost host;
    const engine::Services before = engine::services();
    engine::CapturedLog log;
    engine::LogSink* logBefore = &engine::logSink();
    gl::NullApi drawing;
    gl::Api* glBefore = &gl::api();
    {
        RuntimeBackends backends;
        backends.services = host.backends();
        backends.log = &log;
        backends.gl = &drawing;
        GameRuntime runtime(backends, probeFirst());
        EXPECT_EQ(&gl::api(), &drawing);
        EXPECT_EQ(&engine::logSink(), &log);
        ASSERT_TRUE(runtime.start());
        EXPECT_EQ(Scene::size(), 1);
        ASSERT_NE(runtime.keyBoard(), nullptr);
        EXPECT_EQ(runtime.keyBoard(), RootLayer::getKeyBoard());
        EXPECT_DOUBLE_EQ(engine::Director::shared().animationInterval(), 1.0 / 30.0);
        EXPECT_TRUE(runtime.step());
        EXPECT_EQ(seen, (std::vector<std::string>{"draw"}));

        runtime.teardown();
        EXPECT_EQ(seen.back(), "deleted");
        EXPECT_EQ(Scene::size(), 0);
        EXPECT_EQ(engine::Director::shared().runningScene(), nullptr);
        EXPECT_EQ(RootLayer::getKeyBoard(), nullptr);
        EXPECT_EQ(&gl::api(), glBefore);
        EXPECT_EQ(&engine::logSink(), logBefore);
        EXPECT_EQ(engine::services().clock, before.clock);
        EXPECT_EQ(engine::services().files, before.files);
        EXPECT_FALSE(runtime.step());  // nothing left to draw
        runtime.teardown();            // a second teardown (the destructor's) does nothing
    }
    EXPECT_EQ(engine::services().settings, before.settings);
}

TEST(GameRuntime, ARunThatEndsEarlyLeavesNothingForTheNext) {
    engine::HeadlessHost host;
    RuntimeBackends backends;
    backends.services = host.backends();
    {
        GameRuntime runtime(backends, probeFirst());
        ASSERT_TRUE(runtime.start());
        MusicControl::playMusic("game_music.mp3");
        Scene::addLayer(new Probe);
        frameSeams().pumpReplies = [] { seen.push_back("stale seam"); };
        // The host returns here without any clean-up of its own.
    }
    EXPECT_EQ(Scene::size(), 0);
    EXPECT_EQ(MusicControl::getMusicName(), "");
    // Back to the default seam (the leaderboard replies), not the stale one.
    auto* const* pump = frameSeams().pumpReplies.target<void (*)()>();
    ASSERT_NE(pump, nullptr);
    EXPECT_EQ(*pump, &HttpManager::httpRecvRun);

    seen.clear();
    GameRuntime second(backends, probeFirst());
    ASSERT_TRUE(second.start());
    EXPECT_EQ(Scene::size(), 1);
    second.step();
    EXPECT_EQ(seen, (std::vector<std::string>{"draw"}));
}

TEST(GameRuntime, TouchesAndTheTextEntryReachTheGame) {
    seen.clear();
    engine::HeadlessHost host;
    RuntimeBackends backends;
    backends.services = host.backends();
    GameRuntime runtime(backends, probeFirst());
    ASSERT_TRUE(runtime.start());
    runtime.touchDown(10.8f, 20.2f);
    runtime.touchDown(99, 99, 1);  // a second finger does nothing while the first is down
    runtime.touchMove(11.5f, 21);
    runtime.touchUp(12, 22);
    runtime.touchDown(1, 2);
    runtime.touchCancel(1, 2);  // no up for a cancelled touch
    EXPECT_EQ(seen,
              (std::vector<std::string>{"down(10,20)", "move(11,21)", "up(12,22)", "down(1,2)"}));

    seen.clear();
    Listener listener;
    runtime.keyBoard()->open(&listener, 100, 400, 440, 60);
    host.textInput().queueText("Åsa");
    host.textInput().queueReturn();
    host.textInput().deliver();
    EXPECT_EQ(seen, (std::vector<std::string>{"return Åsa"}));
}

TEST(GameRuntime, WindowPixelsMapToTheSameLogicalPointAtAnySize) {
    engine::HeadlessHost host;
    RuntimeBackends backends;
    backends.services = host.backends();
    RuntimeOptions options = probeFirst();
    options.surfaceWidth = 320;
    options.surfaceHeight = 480;
    GameRuntime runtime(backends, std::move(options));
    ASSERT_TRUE(runtime.start());
    struct Case {
        float w, h, px, py;
    };
    // The same point of the design (320, 720): a quarter down, half across, in a 2:3 window,
    // a wide window and a tall narrow one (exact fit stretches each axis on its own).
    const std::vector<Case> cases = {
        {320, 480, 160, 120}, {1000, 500, 500, 125}, {300, 1200, 150, 300}};
    for (const Case& c : cases) {
        runtime.resize(c.w, c.h);
        const engine::Touch t = runtime.toLogical(c.px, c.py);
        EXPECT_FLOAT_EQ(t.x, 320) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(t.y, 720) << c.w << "x" << c.h;
    }
    runtime.resize(640, 960);
    const engine::Touch corner = runtime.toLogical(0, 960);  // bottom-left pixel edge
    EXPECT_FLOAT_EQ(corner.x, 0);
    EXPECT_FLOAT_EQ(corner.y, 0);
}

}  // namespace

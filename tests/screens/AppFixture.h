// The whole application started as every host starts it (the runtime object over the
// headless host's back ends) on the application fixture tree: the splash first, frames on the
// virtual clock, taps through the runtime's touch path (the one RootLayer receives), and the
// records in an SQLite store that a second fixture on the same file reopens, as a restart
// would.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "data/ItemEXC.h"
#include "data/StageEXC.h"
#include "data/WorldMapEXC.h"
#include "engine/headless/HeadlessHost.h"
#include "frame/Scene.h"
#include "frame/app/GameRuntime.h"
#include "screens/ScreenHooks.h"
#include "sim/SimRun.h"
#include "testkit/AppTree.h"

class AppFixture {
public:
    // settingsPath ":memory:" for a run of its own, a file to keep the records.
    explicit AppFixture(const std::string& settingsPath = ":memory:", bool launchNow = true) {
        reset();
        engine::HeadlessConfig config;
        config.settingsPath = settingsPath;
        host = std::make_unique<engine::HeadlessHost>(config);
        simtest::putTree(tree(), files);
        RuntimeBackends backends;
        backends.services = host->backends();
        backends.services.files = &files;
        runtime = std::make_unique<GameRuntime>(backends, RuntimeOptions());
        if (launchNow)
            launch();
    }
    ~AppFixture() {
        runtime.reset();
        reset();
        host.reset();
    }
    AppFixture(const AppFixture&) = delete;
    AppFixture& operator=(const AppFixture&) = delete;

    void launch() { ASSERT_TRUE(runtime->start()); }

    void frame() {
        host->advanceClock();
        runtime->step();
    }
    void frames(int n) {
        for (int k = 0; k < n; ++k) frame();
    }
    // Frames until the predicate holds after a frame; fails the test after `limit`.
    int runUntil(const std::function<bool()>& done, int limit = 2000) {
        for (int k = 1; k <= limit; ++k) {
            frame();
            if (done())
                return k;
        }
        ADD_FAILURE() << "not reached in " << limit << " frames";
        return limit;
    }
    // The top layer as a T, or null.
    template <class T>
    static T* top() {
        return dynamic_cast<T*>(Scene::getLayer());
    }
    template <class T>
    T* untilTop(int limit = 2000) {
        runUntil([] { return top<T>() != nullptr; }, limit);
        return top<T>();
    }
    // A tap: finger down and up at one point between two frames, then a frame.
    void tap(int x, int y) {
        runtime->touchDown(static_cast<float>(x), static_cast<float>(y));
        runtime->touchUp(static_cast<float>(x), static_cast<float>(y));
        frame();
    }
    // A drag by (dx, dy) in steps of at most 40 units, one frame apart.
    void drag(int x, int y, int dx, int dy) {
        runtime->touchDown(static_cast<float>(x), static_cast<float>(y));
        const int steps = std::max(std::abs(dx), std::abs(dy)) / 40 + 1;
        for (int k = 1; k <= steps; ++k) {
            runtime->touchMove(static_cast<float>(x + dx * k / steps),
                               static_cast<float>(y + dy * k / steps));
            frame();
        }
        runtime->touchUp(static_cast<float>(x + dx), static_cast<float>(y + dy));
        frame();
    }

    engine::MemoryFiles files;
    std::unique_ptr<engine::HeadlessHost> host;
    std::unique_ptr<GameRuntime> runtime;

private:
    static const simtest::Tree& tree() {
        static const simtest::Tree built = simtest::appTree();
        return built;
    }
    static void reset() {
        sim::resetGameStatics();
        screenHooks() = ScreenHooks();
        WorldMapEXC::clear();
        StageEXC::clear();
        ItemEXC::clear();
    }
};

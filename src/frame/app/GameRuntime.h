// The one way to start the game, shared by every host (the desktop game, the simulator,
// tests): the host hands over its back ends, the runtime installs them, wires the subsystems
// (drawing context, start-up font, text entry, first screen, panel hooks), launches the
// application object, then steps frames, routes touches and passes on background and
// foreground until its single teardown puts every static of the game back to its start-up
// state and restores what it replaced. Teardown runs from the destructor too, so a host that
// returns early anywhere still ends cleanly.
//
// The host keeps the frame pacing and the clock (the desktop sleeps to the next 1/30 s, the
// simulator advances a virtual clock), and owns its GL context: it makes the context current
// and passes its dispatch as `gl`, or none for headless runs that draw with the null back end.
#pragma once

#include <functional>
#include <memory>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Services.h"

class FontGL;
class GameApp;
class KeyBoard;
class LayerBase;

namespace gl {
class Api;
}

struct RuntimeBackends {
    // Clock, settings store, files, audio and text input (a null one keeps the default:
    // system clock, in-memory settings, files under the working folder, silence, no keyboard).
    engine::Services services;
    engine::LogSink* log = nullptr;  // null: the sink already in place
    gl::Api* gl = nullptr;           // null: the null back end (nothing drawn)
};

struct RuntimeOptions {
    // The surface in pixels; the 640 x 960 design area is stretched onto it.
    float surfaceWidth = 640;
    float surfaceHeight = 960;
    // The first screen on the stack. Unset: the game's own start (the splash screen once it
    // exists; until then the stack starts empty).
    std::function<LayerBase*()> firstScreen;
    // Load what the start screen loads before play (the text font, digit sets, screen pools),
    // for hosts that open a stage directly.
    bool loadStartScreenResources = false;
    // Reseed the random generator after launch (deterministic runs); unset keeps the launch's
    // wall-clock seed.
    bool reseed = false;
    long seed = 1;
    // Called after the runtime has filled the frame seams and before the application launches:
    // a host sets panel hooks (gamePanels()) or more seams (frameSeams()) here.
    std::function<void()> beforeLaunch;
};

class GameRuntime {
public:
    // Installs the back ends and resets the game's statics; nothing starts yet, so a host may
    // read tables through the installed files before start.
    GameRuntime(const RuntimeBackends& backends, RuntimeOptions options);
    ~GameRuntime();
    GameRuntime(const GameRuntime&) = delete;
    GameRuntime& operator=(const GameRuntime&) = delete;

    // Launches the application: design size, frame interval, the root layer with its text
    // entry and first screen, the drawing context (when the tree has shaders and a GL back end
    // is given), the start-up font, audio. Answers whether it started.
    bool start();
    bool isStarted() const { return app_ != nullptr; }

    // One frame of the director (nothing while in the background). Answers whether it drew.
    bool step();

    // Touches in logical units (origin bottom-left, y up); id tells fingers apart.
    void touchDown(float x, float y, int id = 0);
    void touchMove(float x, float y, int id = 0);
    void touchUp(float x, float y, int id = 0);
    void touchCancel(float x, float y, int id = 0);
    // A window position in pixels (origin top-left) in logical units, by the exact-fit stretch.
    engine::Touch toLogical(float px, float py, int id = 0) const;
    // The surface changed size (pixels).
    void resize(float widthPx, float heightPx);

    void enterBackground();
    void enterForeground();

    // The text-entry layer (null before start).
    KeyBoard* keyBoard() const;

    // Ends the run: deletes every layer and loaded resource, resets every static of the game,
    // drops the director's scene and view, restores the services, log and GL back end that
    // were in place. Safe to call more than once.
    void teardown();

    // Every static registry of the game back to its start-up state.
    static void resetGameStatics();

private:
    RuntimeBackends backends_;
    RuntimeOptions options_;
    engine::Services previousServices_;
    engine::LogSink* previousLog_ = nullptr;
    gl::Api* previousGL_ = nullptr;
    std::unique_ptr<FontGL> startupFont_;
    std::unique_ptr<GameApp> app_;
    bool installed_ = false;
};

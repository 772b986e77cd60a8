// The headless back end of the engine layer: a virtual clock, an SQLite settings store (in
// memory or in a given file), files rooted at an asset folder or held in memory, audio that
// records what was played, a scripted keyboard, and a frame stepper that the runner calls. It
// is also the template for a new platform port (see engine/PORTING.md): every service the game
// needs is made here.
//
// Time: frame n of a run happens at start + floor(n * interval) on the virtual clock, with
// interval taken from the director (1/30 s once the game has launched), counted in whole
// microseconds without drift.
#pragma once

#include <memory>
#include <string>

#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/FrameSteps.h"
#include "engine/Services.h"
#include "engine/Settings.h"
#include "engine/headless/ScriptedTextInput.h"

namespace engine {

struct HeadlessConfig {
    std::string assetRoot;  // empty: files come from memoryFiles()
    std::string settingsPath = ":memory:";
    float surfaceWidth = 640;  // pixels of the pretend surface
    float surfaceHeight = 960;
};

class HeadlessHost {
public:
    explicit HeadlessHost(const HeadlessConfig& config = {});
    ~HeadlessHost();
    HeadlessHost(const HeadlessHost&) = delete;
    HeadlessHost& operator=(const HeadlessHost&) = delete;

    VirtualClock& clock() { return clock_; }
    SqliteSettings& settingsStore() { return *settings_; }
    Files& fileSystem() { return *files_; }
    MemoryFiles* memoryFiles() { return memory_; }  // null when rooted on disk
    RecordingAudio& audio() { return audio_; }      // every sound the run asked for
    ScriptedTextInput& textInput() { return textInput_; }
    // The back ends above as one set, for GameRuntime.
    Services backends() const { return services_; }

    // Starts the application as the platform would.
    bool launch(Application& app);
    void enterBackground();
    void enterForeground();

    // Advances the virtual clock by one frame interval and draws one frame (if animating),
    // then types the queued keys. Returns whether a frame was drawn.
    bool step();
    // The clock half of step: a host that draws through GameRuntime calls this, then the
    // runtime's step.
    void advanceClock();
    void stepFrames(int n);
    long frameNumber() const { return stepsTaken_; }

    // Touches in logical units, as the single finger.
    void touchDown(float x, float y, int id = 0);
    void touchMove(float x, float y, int id = 0);
    void touchUp(float x, float y, int id = 0);
    void touchCancel(float x, float y, int id = 0);

private:
    VirtualClock clock_;
    RecordingAudio audio_;
    ScriptedTextInput textInput_;
    std::unique_ptr<SqliteSettings> settings_;
    // Set while files_ is made, so declared before it (a later default would wipe it).
    MemoryFiles* memory_ = nullptr;
    std::unique_ptr<Files> files_;
    Services services_;
    ScopedServices installed_;
    HeadlessConfig config_;
    long stepsTaken_ = 0;
    FrameSteps steps_;
};

}  // namespace engine

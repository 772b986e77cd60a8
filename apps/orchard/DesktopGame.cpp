// The desktop game's set-up and main loop.
#include "DesktopGame.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "data/StageEXC.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/FramePacer.h"
#include "engine/FrameSteps.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/sdl/MixerAudio.h"
#include "engine/sdl/SdlPurchaseDialog.h"
#include "engine/sdl/SdlTextInput.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/sdl/SingleTouch.h"
#include "engine/sdl/WindowLifecycle.h"
#include "frame/KeyBoard.h"
#include "frame/Scene.h"
#include "frame/app/GameRuntime.h"
#include "frame/app/TextEntryOverlay.h"
#include "game/Game.h"
#include "game/LoadGame.h"
#include "graphics/GraphicsGL.h"
#include "graphics/OpenOpd.h"
#include "graphics/TextureAtlas.h"
#include "graphics/gl/GLApi.h"
#include "net/LeaderboardNetwork.h"
#include "graphics/gl/RealApi.h"
#include "platform/LocalStore.h"
#include "platform/PlatformPeer.h"
#include "screens/Splash.h"
#include "sim/InputLog.h"
#include "sim/Json.h"
#include "sim/PngOut.h"
#include "sim/SimRun.h"

namespace {

// The stage a tree without the start screens opens on: the first city's first.
constexpr int kFallbackStage = 100;
// The window's icon: the red jar, the game's first piece.
constexpr const char* kIconPicture = "base/sprite/chips/1000/body.opd";

double monotonicSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

int fail(const std::string& what) {
    std::fprintf(stderr, "orchard: %s\n", what.c_str());
    return 1;
}

class Desktop {
public:
    explicit Desktop(const DesktopOptions& o) : options_(o) {}
    int run();

private:
    void handle(const SDL_Event& e);
    void touch(const sdl::TouchAction& a);
    void lifecycle(sdl::WindowLifecycle::Change change);
    void injectInput(long frame);
    void drawFrame(long frame);
    bool screenshot();
    void watchOutcome();
    void printJson(long frames);
    void printFrameStats();

    const DesktopOptions& options_;
    std::unique_ptr<sdl::SdlWindow> window_;
    std::unique_ptr<gl::RealApi> gl_;
    std::unique_ptr<sdl::MixerAudio> mixer_;
    std::unique_ptr<sdl::SdlTextInput> textInput_;
    // The platform store without Java: the player confirms a gold-pack purchase in a message
    // box, on the store's own thread. Made before the runtime and gone after it.
    LocalStore store_{LocalStore::confirmWith(sdl::SdlPurchaseDialog::askToBuy)};
    ScopedPlatformPeer storeInstalled_{&store_};
    std::unique_ptr<GameRuntime> runtime_;
    sdl::SingleTouch touch_;
    sim::InputLog input_;
    size_t nextInput_ = 0;
    sdl::WindowLifecycle lifecycle_;
    engine::FramePacer pacer_{1.0 / 30.0};
    bool quit_ = false;
    bool decided_ = false;
    sim::RunResult outcome_;
    std::vector<double> frameTimes_;  // seconds of work per frame (--frame-stats)
    int status_ = 0;
};

int Desktop::run() {
    namespace fs = std::filesystem;
    const double startedAt = monotonicSeconds();
    if (!fs::is_directory(fs::path(options_.assets) / "base"))
        return fail("no asset tree at " + options_.assets +
                    " (a folder holding base/); build the project or give --assets DIR");
    if (!options_.inputLog.empty()) {
        std::string error;
        if (!sim::InputLog::load(options_.inputLog, input_, error))
            return fail(options_.inputLog + ": " + error);
    }

    const std::string settingsPath = options_.dataDir.empty()
                                         ? engine::defaultSettingsPath()
                                         : (fs::path(options_.dataDir) / "settings.db").string();
    engine::SqliteSettings settings(settingsPath);
    if (!settings.isOpen())
        engine::logLine("app", "progress cannot be saved: no settings file at " + settingsPath);
    if (!options_.server.empty()) {
        settings.setString(LeaderboardNetwork::kSettingKey, options_.server);
        settings.flush();
    }
    engine::DiskFiles files(options_.assets);
    engine::SystemClock systemClock;
    engine::VirtualClock frameClock;
    const bool scripted = !options_.inputLog.empty();

    sdl::WindowConfig wc;
    wc.width = options_.width;
    wc.height = options_.height;
    wc.fullscreen = options_.fullscreen;
    std::string error;
    window_ = sdl::SdlWindow::open(wc, error);
    if (!window_)
        return fail(error);
    gl_ = gl::RealApi::create(&sdl::SdlWindow::procAddress);
    if (!gl_)
        return fail("the OpenGL ES 2.0 driver lacks entry points the game needs");
    window_->setVsync(options_.vsync);

    engine::NullAudio silence;
    engine::Audio* audio = &silence;
    if (!options_.mute) {
        mixer_ = sdl::MixerAudio::open(error);
        if (mixer_) {
            audio = mixer_.get();
        } else {
            engine::logLine("audio", error + "; playing without sound");
        }
    }
    textInput_ = std::make_unique<sdl::SdlTextInput>([this](float x, float y, float w, float h) {
        // Logical (origin bottom-left) to window pixels (origin top-left), by the stretch.
        int ww = 0, wh = 0;
        window_->windowSize(ww, wh);
        const float sx = ww / 640.0f, sy = wh / 960.0f;
        return sdl::PixelRect{static_cast<int>(x * sx), static_cast<int>((960 - y - h) * sy),
                              static_cast<int>(w * sx), static_cast<int>(h * sy)};
    });

    RuntimeBackends backends;
    backends.services.clock = scripted ? static_cast<engine::Clock*>(&frameClock) : &systemClock;
    backends.services.settings = &settings;
    backends.services.files = &files;
    backends.services.audio = audio;
    backends.services.textInput = textInput_.get();
    backends.gl = gl_.get();
    int ww = 0, wh = 0;
    window_->windowSize(ww, wh);
    RuntimeOptions ro;
    ro.surfaceWidth = static_cast<float>(ww);
    ro.surfaceHeight = static_cast<float>(wh);
    // The normal start is the splash screen (the runtime's default); --stage opens the stage's
    // loading screen at once, after what the start screens would have loaded, and plays it as
    // the simulator does: the stage alone, without the tutorial and the result panels.
    int stage = options_.stageId;
    const int city = options_.cityId;
    // A tree built before the start screens' art existed would show them black: such a tree
    // opens on its first stage instead.
    if (stage == 0 &&
        !fs::exists(fs::path(options_.assets) / "base" / Splash::kLogoFolder / "data.ofd")) {
        engine::logFormat("app", "the asset tree has no start screens (base/%s): opening stage %d",
                          Splash::kLogoFolder, kFallbackStage);
        stage = kFallbackStage;
    }
    if (stage > 0) {
        ro.loadStartScreenResources = true;
        ro.firstScreen = [stage, city] { return new LoadGame(city, stage, {}, ""); };
    }
    if (options_.seed >= 0) {
        ro.reseed = true;
        ro.seed = options_.seed;
    }
    runtime_ = std::make_unique<GameRuntime>(backends, std::move(ro));

    if (stage > 0) {
        StageEXC::load("data/stage.data");
        if (StageEXC::getData(stage) == nullptr)
            return fail("stage " + std::to_string(stage) + " is not in the stage table (" +
                        options_.assets + "/base/data/stage.data)");
    }
    if (auto icon = TextureAtlas::loadPicture(kIconPicture))
        window_->setIcon(icon->pixels, icon->width, icon->height);

    if (!runtime_->start())
        return fail("the game did not start (see the log above)");

    // A run driven by an input log steps the game clock as the simulator does, so the log
    // plays exactly as it did there.
    engine::FrameSteps steps;
    double due = monotonicSeconds();
    long frame = 0;
    bool firstFrameReported = false;
    while (!quit_) {
        SDL_Event e;
        // Between frames the loop sleeps on the event queue: until the next frame is due, or
        // (in the background, where no frames are drawn) until something happens.
        if (lifecycle_.inBackground()) {
            if (SDL_WaitEvent(&e))
                handle(e);
            continue;
        }
        const double now = monotonicSeconds();
        if (now < due) {
            const int ms = static_cast<int>((due - now) * 1000.0);
            if (SDL_WaitEventTimeout(&e, std::max(ms, 1)))
                handle(e);
            continue;
        }
        injectInput(frame + 1);
        // A poll stops at the mark SDL leaves at the end of the queue when it last pumped,
        // which may stand before events pushed since: a second round takes those too, so
        // every event queued before this frame (the injected ones included) is handled first.
        for (int round = 0; round < 2; ++round) {
            while (SDL_PollEvent(&e)) handle(e);
        }
        if (quit_ || lifecycle_.inBackground())
            continue;

        ++frame;
        const double frameStart = monotonicSeconds();
        if (scripted)
            frameClock.advanceMicros(steps.next(engine::Director::shared().animationInterval()));
        drawFrame(frame);
        watchOutcome();
        if (frame == options_.screenshotFrame && !screenshot())
            status_ = 1;
        window_->swap();
        const double frameEnd = monotonicSeconds();
        if (options_.frameStats)
            frameTimes_.push_back(frameEnd - frameStart);
        if (!firstFrameReported) {
            firstFrameReported = true;
            engine::logFormat("app", "first frame drawn %.0f ms after start-up began",
                              (frameEnd - startedAt) * 1000.0);
        }
        pacer_.setInterval(engine::Director::shared().animationInterval());
        due = pacer_.frameDone(monotonicSeconds());
        if (options_.quitAfter > 0 && frame >= options_.quitAfter)
            quit_ = true;
    }
    if (pacer_.lateFrames() > 0)
        engine::logFormat("app", "%ld of %ld frames started late", pacer_.lateFrames(), frame);
    if (options_.frameStats)
        printFrameStats();
    settings.flush();
    if (options_.json)
        printJson(frame);
    runtime_->teardown();
    return status_;
}

void Desktop::handle(const SDL_Event& e) {
    if (textInput_->handleEvent(e))
        return;
    int ww = 0, wh = 0;
    window_->windowSize(ww, wh);
    switch (e.type) {
        case SDL_QUIT:
            quit_ = true;
            return;
        case SDL_KEYDOWN:
            if (e.key.keysym.sym == SDLK_ESCAPE) {
                quit_ = true;
            } else if (e.key.keysym.sym == SDLK_F11 && e.key.repeat == 0) {
                window_->toggleFullscreen();
            }
            return;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                runtime_->resize(static_cast<float>(ww), static_cast<float>(wh));
            lifecycle(lifecycle_.handle(e));
            return;
        default:
            break;
    }
    touch(touch_.handle(e, ww, wh));
}

void Desktop::touch(const sdl::TouchAction& a) {
    const engine::Touch t = runtime_->toLogical(a.px, a.py);
    switch (a.kind) {
        case sdl::TouchAction::Down:
            runtime_->touchDown(t.x, t.y);
            break;
        case sdl::TouchAction::Move:
            runtime_->touchMove(t.x, t.y);
            break;
        case sdl::TouchAction::Up:
            runtime_->touchUp(t.x, t.y);
            break;
        case sdl::TouchAction::Cancel:
            runtime_->touchCancel(t.x, t.y);
            break;
        case sdl::TouchAction::None:
            break;
    }
}

void Desktop::lifecycle(sdl::WindowLifecycle::Change change) {
    if (change == sdl::WindowLifecycle::None)
        return;
    if (change == sdl::WindowLifecycle::ToBackground) {
        // A drag cut off by leaving the window ends without an up.
        touch(touch_.cancel());
        runtime_->enterBackground();
        engine::logLine("app", "in the background: frames and music stopped");
    } else {
        runtime_->enterForeground();
        pacer_.restart();
        engine::logLine("app", "back in the foreground");
    }
}

// The log's touches of this frame, as the window's mouse events, so they take the same road
// as the player's: event queue, single touch, pixel-to-logical mapping.
void Desktop::injectInput(long frame) {
    int ww = 0, wh = 0;
    window_->windowSize(ww, wh);
    while (nextInput_ < input_.events.size() && input_.events[nextInput_].frame <= frame) {
        const sim::TouchEvent& t = input_.events[nextInput_++];
        SDL_Event e{};
        const int px = static_cast<int>(std::lround(t.x * ww / 640.0));
        const int py = static_cast<int>(std::lround((960 - t.y) * wh / 960.0));
        if (t.kind == sim::TouchEvent::Move) {
            e.type = SDL_MOUSEMOTION;
            e.motion.windowID = window_->id();
            e.motion.state = SDL_BUTTON_LMASK;
            e.motion.x = px;
            e.motion.y = py;
        } else {
            e.type = t.kind == sim::TouchEvent::Down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            e.button.windowID = window_->id();
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = t.kind == sim::TouchEvent::Down ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = px;
            e.button.y = py;
        }
        SDL_PushEvent(&e);
    }
}

void Desktop::drawFrame(long) {
    int dw = 0, dh = 0;
    window_->drawableSize(dw, dh);
    gl::api().viewport(0, 0, dw, dh);
    gl::api().clearColor(0, 0, 0, 1);
    gl::api().clear(gl::COLOR_BUFFER_BIT);
    runtime_->step();
    if (engine::TextEntryBox* box = textInput_->editing()) {
        TextEntryOverlay::draw(*box, textInput_->composition());
        GraphicsGL::flush();  // its quads go to the GL before the read-back or the swap
    }
}

bool Desktop::screenshot() {
    int dw = 0, dh = 0;
    window_->drawableSize(dw, dh);
    std::string error;
    if (!sim::writePngFile(options_.screenshotFile, sim::readFrame(dw, dh), dw, dh, error)) {
        engine::logLine("app", "screenshot: " + error);
        return false;
    }
    engine::logFormat("app", "screenshot of frame %ld (%dx%d) written to %s",
                      options_.screenshotFrame, dw, dh, options_.screenshotFile.c_str());
    return true;
}

void Desktop::watchOutcome() {
    auto* game = static_cast<Game*>(Scene::getLayer(LAYER_TYPE_GAME));
    if (decided_ || game == nullptr)
        return;
    if (game->getState() == Game::STATE_WIN || game->getState() == Game::STATE_LOST) {
        decided_ = true;
        sim::readMovesAndTime(outcome_);
    }
}

void Desktop::printJson(long frames) {
    auto* game = static_cast<Game*>(Scene::getLayer(LAYER_TYPE_GAME));
    sim::RunResult& r = outcome_;
    r.frames = frames;
    r.outcome = "unfinished";
    if (game != nullptr && game->getState() == Game::STATE_RESULT)
        r.outcome = "won";
    if (game != nullptr && game->getState() == Game::STATE_LOST)
        r.outcome = "lost";
    sim::readOutcome(r, game, decided_);
    std::printf("%s\n", sim::resultJson(r).c_str());
    std::fflush(stdout);
}

// The time each frame took from its start to the buffer swap (updating, drawing, and the GL
// work the swap waits for), without the wait for the next frame.
void Desktop::printFrameStats() {
    if (frameTimes_.empty())
        return;
    std::vector<double> t = frameTimes_;
    std::sort(t.begin(), t.end());
    auto at = [&](double q) { return t[static_cast<size_t>(q * (t.size() - 1))] * 1000.0; };
    double sum = 0;
    for (double v : t) sum += v;
    engine::logFormat("app",
                      "frame time over %zu frames: mean %.2f ms, median %.2f, 95th percentile "
                      "%.2f, max %.2f",
                      t.size(), sum / t.size() * 1000.0, at(0.5), at(0.95), at(1.0));
}

}  // namespace

int runDesktopGame(const DesktopOptions& options) {
    Desktop desktop(options);
    return desktop.run();
}

// Headless host: virtual time, in-memory or file settings, scripted touches.
#include "engine/headless/HeadlessHost.h"

namespace engine {

namespace {
Services makeServices(Clock* c, SettingsStore* s, Files* f, Audio* a, TextInput* t) {
    Services out;
    out.clock = c;
    out.settings = s;
    out.files = f;
    out.audio = a;
    out.textInput = t;
    return out;
}

// With an asset root, memory is left as it was, null, and memoryFiles() reports that. Otherwise it
// is a second, non-owning pointer to the object the caller receives, valid as long as files_
// lives.
std::unique_ptr<Files> makeFiles(const HeadlessConfig& config, MemoryFiles*& memory) {
    if (!config.assetRoot.empty()) return std::make_unique<DiskFiles>(config.assetRoot);
    auto files = std::make_unique<MemoryFiles>();
    memory = files.get();
    return files;
}
}  // namespace

// Members initialize in declaration order, and services_ keeps bare pointers to the clock, stores,
// audio and text input, so it must stay declared after them.
HeadlessHost::HeadlessHost(const HeadlessConfig& config)
    : settings_(std::make_unique<SqliteSettings>(config.settingsPath)),
      files_(makeFiles(config, memory_)),
      services_(makeServices(&clock_, settings_.get(), files_.get(), &audio_, &textInput_)),
      installed_(services_),
      config_(config) {
    Director::shared().reset();
}

// The body runs before any member is destroyed, so the director is reset while the services still
// exist.
HeadlessHost::~HeadlessHost() { Director::shared().reset(); }

bool HeadlessHost::launch(Application& app) {
    // A view that is already set is kept, and the configured surface size is then not used.
    if (!Director::shared().openGLView()) {
        Director::shared().setOpenGLView(
            std::make_unique<GLView>(config_.surfaceWidth, config_.surfaceHeight));
    }
    steps_.restart();
    return app.run();
}

void HeadlessHost::enterBackground() {
    if (auto* app = Application::sharedApplication()) app->applicationDidEnterBackground();
}

void HeadlessHost::enterForeground() {
    if (auto* app = Application::sharedApplication()) app->applicationWillEnterForeground();
}

// The clock moves first so that the frame is drawn at its new time. Keys are delivered even when
// nothing was drawn.
bool HeadlessHost::step() {
    advanceClock();
    const bool drawn = Director::shared().drawScene();
    textInput_.deliver();
    return drawn;
}

void HeadlessHost::advanceClock() {
    ++stepsTaken_;
    // The interval is read again at each step. At 1/30 s the steps are 33333, 33333 and 33334
    // microseconds, which make exactly 100000.
    clock_.advanceMicros(steps_.next(Director::shared().animationInterval()));
}

void HeadlessHost::stepFrames(int n) {
    for (int i = 0; i < n; ++i) step();
}

void HeadlessHost::touchDown(float x, float y, int id) {
    Director::shared().touchDispatcher().touchBegan(Touch{id, x, y});
}

void HeadlessHost::touchMove(float x, float y, int id) {
    Director::shared().touchDispatcher().touchMoved(Touch{id, x, y});
}

void HeadlessHost::touchUp(float x, float y, int id) {
    Director::shared().touchDispatcher().touchEnded(Touch{id, x, y});
}

void HeadlessHost::touchCancel(float x, float y, int id) {
    Director::shared().touchDispatcher().touchCancelled(Touch{id, x, y});
}

}  // namespace engine

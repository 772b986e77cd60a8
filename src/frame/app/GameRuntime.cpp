// Start-up, frames, touches, lifecycle and the single teardown of the game for every host.
#include "frame/app/GameRuntime.h"

#include "audio/MusicControl.h"
#include "board/ObjControl.h"
#include "data/ItemEXC.h"
#include "data/StageEXC.h"
#include "data/WorldMapEXC.h"
#include "engine/Contract.h"
#include "engine/Director.h"
#include "frame/KeyBoard.h"
#include "frame/Scene.h"
#include "frame/SystemTime.h"
#include "frame/Util.h"
#include "frame/app/GameApp.h"
#include "frame/app/RootLayer.h"
#include "frame/app/Seams.h"
#include "game/GamePanels.h"
#include "game/LoadGame.h"
#include "graphics/FontGL.h"
#include "graphics/GraphicsGL.h"
#include "graphics/gl/GLApi.h"
#include "platform/AD_jni.h"
#include "platform/JNI.h"
#include "platform/Jni360SDK.h"
#include "rules/ComboEvent.h"
#include "rules/OpenMission.h"
#include "screens/ScreenHooks.h"
#include "sprite/SpriteList.h"

namespace {

// The start-up font, a fixed path that does not pass through the language prefix.
constexpr const char* kStartupFont = "base/1000.omfd";

// The store bridge receives the platform store's purchase results; it is registered once per
// process, however many runs start.
void registerStoreBridge() {
    JNI* jni = JNI::getInstance();
    for (JniBase* bridge : jni->getList()) {
        if (bridge == Jni360SDK::getInstance())
            return;
    }
    jni->add(Jni360SDK::getInstance());
}

bool exists(const std::string& resource) {
    engine::Files& files = engine::files();
    return files.readFile(files.fullPath(resource)).has_value();
}

}  // namespace

GameRuntime::GameRuntime(const RuntimeBackends& backends, RuntimeOptions options)
    : backends_(backends), options_(std::move(options)) {
    resetGameStatics();
    previousServices_ = engine::services();
    engine::services() = backends_.services;
    if (backends_.log != nullptr)
        previousLog_ = engine::setLogSink(backends_.log);
    if (backends_.gl != nullptr)
        previousGL_ = gl::setApi(backends_.gl);
    engine::Director::shared().reset();
    // From here on the game's state belongs to this thread.
    engine::bindGameThread();
    installed_ = true;
}

GameRuntime::~GameRuntime() {
    teardown();
}

bool GameRuntime::start() {
    if (app_)
        return true;
    engine::Director& director = engine::Director::shared();
    director.setOpenGLView(
        std::make_unique<engine::GLView>(options_.surfaceWidth, options_.surfaceHeight));

    if (options_.loadStartScreenResources) {
        SpriteList::loadFont();
        SpriteList::loadTexture();
        SpriteList::loadUI();
    }

    FrameSeams& seams = frameSeams();
    // The drawing context needs a GL back end that draws and the tree's two shader files.
    const bool draws = backends_.gl != nullptr;
    if (exists(GraphicsGL::kColorShaderPath) && exists(GraphicsGL::kTextureShaderPath)) {
        seams.initGraphics = [] { GraphicsGL::init1(); };
    } else if (draws) {
        engine::logLine("app", "the asset tree has no shaders (base/shaders/): nothing is drawn");
    }
    seams.loadStartupFont = [this] {
        if (!exists(kStartupFont))
            return;
        startupFont_ = FontGL::load(kStartupFont);
        GraphicsGL::setFont(startupFont_.get());
    };
    seams.registerStoreBridge = registerStoreBridge;
    // Advertisements: the interstitial after the logo, the banner while a stage loads and
    // plays, closed on the way back to the map.
    screenHooks().showInsert = [] { AD_jni::getInstance()->showInsert(); };
    screenHooks().closeBanner = [] { AD_jni::getInstance()->closeBanner(); };
    gamePanels().showBanner = [] { AD_jni::getInstance()->showBanner(); };
    if (options_.firstScreen)
        seams.createFirstScreen = options_.firstScreen;
    if (options_.beforeLaunch)
        options_.beforeLaunch();

    app_ = std::make_unique<GameApp>();
    if (!app_->run()) {
        app_.reset();
        return false;
    }
    if (options_.reseed)
        Util::seedRandom(options_.seed);
    return true;
}

bool GameRuntime::step() {
    const bool drew = app_ && engine::Director::shared().drawScene();
    // The frame's last batch of quads goes to the GL before the host reads or presents it.
    GraphicsGL::flush();
    return drew;
}

void GameRuntime::touchDown(float x, float y, int id) {
    engine::Director::shared().touchDispatcher().touchBegan(engine::Touch{id, x, y});
}

void GameRuntime::touchMove(float x, float y, int id) {
    engine::Director::shared().touchDispatcher().touchMoved(engine::Touch{id, x, y});
}

void GameRuntime::touchUp(float x, float y, int id) {
    engine::Director::shared().touchDispatcher().touchEnded(engine::Touch{id, x, y});
}

void GameRuntime::touchCancel(float x, float y, int id) {
    engine::Director::shared().touchDispatcher().touchCancelled(engine::Touch{id, x, y});
}

engine::Touch GameRuntime::toLogical(float px, float py, int id) const {
    const engine::GLView* view = engine::Director::shared().openGLView();
    if (view == nullptr)
        return engine::Touch{id, px, py};
    return view->toLogical(id, px, py);
}

void GameRuntime::resize(float widthPx, float heightPx) {
    if (engine::GLView* view = engine::Director::shared().openGLView())
        view->setFrameSize(widthPx, heightPx);
    options_.surfaceWidth = widthPx;
    options_.surfaceHeight = heightPx;
}

void GameRuntime::enterBackground() {
    if (app_)
        app_->applicationDidEnterBackground();
}

void GameRuntime::enterForeground() {
    if (app_)
        app_->applicationWillEnterForeground();
}

KeyBoard* GameRuntime::keyBoard() const {
    return app_ ? RootLayer::getKeyBoard() : nullptr;
}

void GameRuntime::teardown() {
    if (!installed_)
        return;
    installed_ = false;
    resetGameStatics();
    // The scene holds the root layer and the text-entry box, which may still be edited.
    engine::Director::shared().reset();
    app_.reset();
    if (GraphicsGL::getFont() == startupFont_.get())
        GraphicsGL::setFont(nullptr);
    startupFont_.reset();
    if (backends_.gl != nullptr)
        gl::setApi(previousGL_);
    if (backends_.log != nullptr)
        engine::setLogSink(previousLog_);
    engine::services() = previousServices_;
    engine::unbindGameThread();
}

void GameRuntime::resetGameStatics() {
    Scene::destroyAll();
    LoadGame::deleteWorld();
    OpenMission::clearList();
    StageEXC::clear();
    WorldMapEXC::clear();
    ItemEXC::clear();
    SpriteList::reset();
    MusicControl::reset();
    ComboEvent::setBanner(nullptr);
    ObjControl::setTargetID(0);
    frameSeams() = FrameSeams();
    gamePanels() = GamePanels();
    screenHooks() = ScreenHooks();
    SystemTime::restartRunClock();
}

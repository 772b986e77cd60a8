// Start-up of the root layer, the per-frame order and touch conversion.
#include "frame/app/RootLayer.h"

#include "data/LifeDB.h"
#include "engine/Director.h"
#include "frame/KeyBoard.h"
#include "frame/Scene.h"
#include "frame/app/Seams.h"
#include "platform/Jni360SDK.h"
#include "screens/ScreenPanels.h"
#include "screens/Splash.h"

KeyBoard* RootLayer::keyBoard = nullptr;

RootLayer::~RootLayer() {
    // The text-entry layer is a child and goes with this layer.
    keyBoard = nullptr;
}

std::unique_ptr<engine::Scene> RootLayer::scene() {
    auto scene = std::make_unique<engine::Scene>();
    auto layer = std::make_unique<RootLayer>();
    if (!layer->init()) return nullptr;
    scene->addChild(std::move(layer));
    return scene;
}

bool RootLayer::init() {
    FrameSeams& seams = frameSeams();
    callSeam(seams.configureNetwork);
    callSeam(seams.registerStoreBridge);
    LifeDB::loadRMS();
    // The engine layer's own initialisation has nothing to do here.
    auto entry = std::make_unique<KeyBoard>();
    keyBoard = entry.get();
    addChild(std::move(entry));
    setTouchEnabled(true);
    // The game starts at the splash, with the game screen's panels connected; a host that
    // starts elsewhere (a runner that plays one stage) gives its own first screen.
    if (seams.createFirstScreen) {
        Scene::setLayer(seams.createFirstScreen());
    } else {
        ScreenPanels::connect();
        Scene::setLayer(new Splash());
    }
    return true;
}

void RootLayer::draw() {
    LifeDB::regenerate();
    // Store purchases reported on the platform's threads reach the gold record here only.
    Jni360SDK::getInstance()->deliverPurchases();
    Scene::draw();
    Scene::updata(0);
    callSeam(frameSeams().pumpReplies);
}

void RootLayer::registerWithTouchDispatcher() {
    engine::Director::shared().touchDispatcher().addTargetedDelegate(this, 1, true);
}

// Logical coordinates arrive as floats; the layers get them truncated toward zero.
bool RootLayer::touchBegan(const engine::Touch& t) {
    Scene::touchDown(static_cast<int>(t.x), static_cast<int>(t.y));
    return true;
}

void RootLayer::touchMoved(const engine::Touch& t) {
    Scene::touchMove(static_cast<int>(t.x), static_cast<int>(t.y));
}

void RootLayer::touchEnded(const engine::Touch& t) {
    Scene::touchUp(static_cast<int>(t.x), static_cast<int>(t.y));
}

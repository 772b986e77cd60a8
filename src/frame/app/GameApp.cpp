// Launch, background and foreground of the game.
#include "frame/app/GameApp.h"

#include <memory>

#include "audio/MusicControl.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "frame/Language.h"
#include "frame/app/RootLayer.h"
#include "frame/app/Seams.h"
#include "frame/SystemTime.h"
#include "frame/Util.h"

// Launch prepares the view and builds the root scene before the drawing context, font, sound and
// random seed, so code run while the root layer starts cannot rely on those. Without a scene it
// returns false and skips them. Background and foreground mirror each other, switching frames
// first and then sound.
bool GameApp::applicationDidFinishLaunching() {
    engine::Director& director = engine::Director::shared();
    if (!director.openGLView()) {
        // The host normally creates the surface first; a host that did not gets one of the
        // design size.
        director.setOpenGLView(std::make_unique<engine::GLView>(kDesignWidth, kDesignHeight));
    }
    director.openGLView()->setDesignResolutionSize(kDesignWidth, kDesignHeight,
                                                   engine::GLView::ExactFit);
    director.setAnimationInterval(kFrameInterval);
    std::unique_ptr<engine::Scene> scene = RootLayer::scene();
    if (!scene) {
        engine::logLine("app", "cannot create the root scene");
        return false;
    }
    callSeam(frameSeams().initGraphics);
    director.runWithScene(std::move(scene));
    callSeam(frameSeams().loadStartupFont);
    MusicControl::init();
    Language::setLanguage("en");
    // The seed is in whole seconds, so launches within the same second draw the same numbers. A
    // host wanting its own seed must set it after this.
    Util::seedRandom(static_cast<long>(SystemTime::curSystemTime_S()));
    return true;
}

void GameApp::applicationDidEnterBackground() {
    engine::Director::shared().stopAnimation();
    MusicControl::stopAll();
}

void GameApp::applicationWillEnterForeground() {
    engine::Director::shared().startAnimation();
    MusicControl::resumeAll();
}

// The logo screen.
#include "screens/Splash.h"

#include "frame/Language.h"
#include "frame/Scene.h"
#include "screens/MainLoad.h"
#include "screens/ScreenHooks.h"
#include "sprite/FOpenSprite.h"
#include "sprite/FSprite.h"

// Plays the logo motion once and then hands over to the loading screen. init loads the sprite,
// draw only shows it, and updata moves it on one frame per call until the motion is over.
Splash::Splash() = default;
Splash::~Splash() = default;

std::unique_ptr<FSprite> Splash::loadLogo() {
    auto sprite = std::make_unique<FSprite>(FOpenSprite::load(Language::RES(kLogoFolder)));
    sprite->setX(320);
    sprite->setY(480);
    return sprite;
}

void Splash::init() {
    logo = loadLogo();
    logo->setMotion("s1");
}

void Splash::draw() {
    if (logo)
        logo->draw();
}

void Splash::updata(int) {
    if (!logo || done)
        return;
    logo->nextFrame();
    if (!logo->isOver())
        return;
    // Set before the hook and the layer change, so a further updata call can't show the
    // advertisement or create MainLoad twice.
    done = true;
    if (screenHooks().showInsert)
        screenHooks().showInsert();
    Scene::setLayer(new MainLoad());
}

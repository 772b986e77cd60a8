// Push button states and touches.
#include "ui/OuiButton.h"

#include "audio/MusicControl.h"
#include "sprite/BoxCollide.h"
#include "sprite/FSprite.h"
#include "sprite/FSpriteSoul.h"

namespace {
// Runs a push button as a state machine whose state is the motion selected on its own sprite.
// Touches, startShow and startClose select a motion, and updata selects the following one when a
// motion that plays once is over. A held tap runs through press, down, release and up. The
// listener is called at touch-up itself, without waiting for the release motion.
const std::string kNull = "null";
}

OuiButton::OuiButton(FSprite* source)
    : OuiButton(source, "show", "close", "up", "down", "press", "release") {}

OuiButton::OuiButton(FSprite* source, std::string up, std::string down, std::string press,
                     std::string release)
    : OuiButton(source, kNull, kNull, std::move(up), std::move(down), std::move(press),
                std::move(release)) {}

OuiButton::OuiButton(FSprite* source, std::string show, std::string close, std::string up,
                     std::string down, std::string press, std::string release)
    : sprite(std::make_unique<FSprite>(source != nullptr ? source->getSpriteSoul() : nullptr)),
      showName(std::move(show)),
      closeName(std::move(close)),
      upName(std::move(up)),
      downName(std::move(down)),
      pressName(std::move(press)),
      releaseName(std::move(release)) {
    // Reads the member, because the parameter up has already been moved from.
    select(upName);
}

OuiButton::~OuiButton() = default;

void OuiButton::select(const std::string& motion) {
    sprite->setMotion(motion);
}

const std::string& OuiButton::getMotion() const {
    return sprite->getMotion();
}

bool OuiButton::isCollision(int tx, int ty) {
    BoxCollide box(tx, ty);
    // The position is copied in before the test, so a button moved since its last draw is hit
    // where it now stands.
    sprite->setX(x);
    sprite->setY(y);
    return sprite->isCollision(&box);
}

bool OuiButton::touchDown(int tx, int ty) {
    if (!visible || !isCollision(tx, ty))
        return false;
    select(pressName);
    MusicControl::playSound(kSound);
    return true;
}

bool OuiButton::touchMove(int tx, int ty) {
    if (!visible)
        return false;
    // Only the down motion reacts, so a finger that leaves during press is noticed at a move after
    // updata has reached down. Once release is selected, further moves no longer match and cannot
    // restart it.
    if (getMotion() == downName && !isCollision(tx, ty)) {
        select(releaseName);
        return true;
    }
    return false;
}

bool OuiButton::touchUp(int tx, int ty) {
    if (!visible || !isCollision(tx, ty))
        return false;
    select(releaseName);
    // Called after release is selected, so a motion chosen inside the callback, for example by
    // startClose, is not overwritten.
    callListener();
    return true;
}

void OuiButton::updata() {
    if (!visible)
        return;
    sprite->nextFrame();
    const std::string motion = getMotion();
    if (motion == closeName) {
        if (sprite->isOver()) {
            select(kNull);
            closeOver = true;
            visible = false;
        }
    } else if (motion == showName) {
        if (sprite->isOver()) {
            select(upName);
            showOver = true;
        }
    } else if (motion == pressName) {
        if (sprite->isOver())
            select(downName);
    } else if (motion == releaseName) {
        if (sprite->isOver())
            select(upName);
    }
    // Up and down loop: the sprite takes its frames modulo their count.
}

void OuiButton::draw() {
    if (!visible)
        return;
    sprite->setX(x);
    sprite->setY(y);
    sprite->draw();
}

// Does not touch visible: a button hidden by its close motion needs setVisible(true) as well, or
// updata and draw skip it.
void OuiButton::startShow() {
    select(showName);
    showOver = false;
}

bool OuiButton::isShow() const {
    return getMotion() == showName;
}

void OuiButton::startClose() {
    select(closeName);
    closeOver = false;
}

bool OuiButton::isClose() const {
    return getMotion() == closeName;
}

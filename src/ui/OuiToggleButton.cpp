// Toggle states and touches.
#include "ui/OuiToggleButton.h"

#include "sprite/BoxCollide.h"
#include "sprite/FSprite.h"

// Switches a sprite it does not own between two motions, with showState translating the flag into
// the motion name. The sprite may be shared, so the position is written right before each hit test
// and draw. With a null sprite the flag still works through setSelect, but nothing is hit or
// drawn.
OuiToggleButton::OuiToggleButton(FSprite* sprite, bool select)
    : OuiToggleButton(sprite, "yes", "no", select) {}

OuiToggleButton::OuiToggleButton(FSprite* sprite, std::string yes, std::string no, bool select)
    : sprite(sprite), select(select), yesName(std::move(yes)), noName(std::move(no)) {
    showState();
}

void OuiToggleButton::showState() {
    if (sprite != nullptr)
        sprite->setMotion(select ? yesName : noName);
}

bool OuiToggleButton::isCollision(int tx, int ty) {
    if (sprite == nullptr)
        return false;
    BoxCollide box(tx, ty);
    sprite->setX(x);
    sprite->setY(y);
    return sprite->isCollision(&box);
}

bool OuiToggleButton::touchDown(int tx, int ty) {
    if (!visible || !isCollision(tx, ty))
        return false;
    // Selects the motion again because another user of the same sprite may have left a different
    // one on it.
    showState();
    callListener();
    return true;
}

bool OuiToggleButton::touchMove(int tx, int ty) {
    if (visible && isCollision(tx, ty))
        showState();
    return false;
}

bool OuiToggleButton::touchUp(int tx, int ty) {
    if (!visible || !isCollision(tx, ty))
        return false;
    select = !select;
    showState();
    // Comes last, so a setSelect made by the listener stands and is not inverted afterwards.
    callListener();
    return true;
}

void OuiToggleButton::updata() {
    if (visible && sprite != nullptr)
        sprite->nextFrame();
}

void OuiToggleButton::draw() {
    if (!visible || sprite == nullptr)
        return;
    sprite->setX(x);
    sprite->setY(y);
    sprite->draw();
}

void OuiToggleButton::setSelect(bool s) {
    select = s;
    showState();
}

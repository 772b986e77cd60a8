// The action base: start and end, and the sprite it plays for its owner.
#include "pieces/actions/Action.h"

#include "pieces/objects/GameObjBase.h"
#include "sprite/FSprite.h"

// Runs the start and end of an action and passes sprite work to the owner's sprite, doing nothing
// when there is none. The stop flag is cleared before starting(), so a starting() that ends the
// action at once leaves it stopped.
void Action::start(const std::string& motion, const ACTION_DATA& data) {
    stop = false;
    starting(motion, data);
}

void Action::over() {
    stop = true;
    // The flag is already set, so overing() sees this action as finished.
    overing();
    owner->overAction(this);
}

FSprite* Action::sprite() const {
    return owner->getSprite();
}

bool Action::isMotionOver() const {
    FSprite* s = sprite();
    return s == nullptr || s->isOver();
}

void Action::drawSprite() {
    FSprite* s = sprite();
    if (s == nullptr)
        return;
    s->setX(owner->getX() + owner->getMapX());
    s->setY(owner->getY() + owner->getMapY());
    s->setFlip(owner->isMirror() ? 1 : 0);
    s->draw();
}

void Action::updataSprite() {
    if (FSprite* s = sprite())
        s->nextFrame();
}

void Action::setSpriteMotion(const std::string& motion) {
    if (FSprite* s = sprite())
        s->setMotion(motion);
}

// Sprite instances: motion selection, the frame counter, drawing and hit tests of the current
// frame, and the sprite standing as an item inside another tree.
#include "sprite/FSprite.h"

#include "graphics/GLMatrix.h"
#include "graphics/GraphicsGL.h"
#include "sprite/FSpriteSoul.h"
#include "sprite/SpriteMath.h"

namespace {

// What a sprite shows when its motion is not in the soul: a clip without frames, which
// draws, counts and hits nothing and is always over. It holds no state, so every sprite
// shares it.
FMovieClip& noClip() {
    static FMovieClip clip(-1, "");
    return clip;
}

const std::vector<std::string> kNoNames;

}  // namespace

FSprite::FSprite(int spriteId, FSpriteSoul* spriteSoul) : FSprite(spriteSoul, {}) {
    id = spriteId;
}

FSprite::FSprite(FSpriteSoul* spriteSoul)
    : soul(spriteSoul),
      clip(&noClip()),
      motionNames(spriteSoul != nullptr ? &spriteSoul->getMotionKeys() : &kNoNames) {
    if (soul != nullptr)
        soul->addReference();
}

FSprite::FSprite(FSpriteSoul* spriteSoul, std::vector<std::string> names)
    : soul(spriteSoul), clip(&noClip()), ownNames(std::move(names)) {
    motionNames = &ownNames;
    if (soul != nullptr)
        soul->addReference();
}

FSprite::~FSprite() {
    if (soul == nullptr)
        return;
    soul->removeReference();
    if (soul->getReference() < 1)
        delete soul;
}

void FSprite::buildMatrix() {
    matrix.resetIdentity();
    sprite_math::placeAbout(matrix, static_cast<float>(x), static_cast<float>(y), rotateZ, scaledX,
                            scaledY);
}

void FSprite::setMotion(const std::string& name) {
    if (!name.empty()) {
        frameIndex = 0;
        const int key = soul != nullptr ? soul->findMotion(name) : -1;
        if (key >= 0) {
            motionName = &soul->getMotionKeys()[static_cast<size_t>(key)];
            clip = soul->getKeyedItem(key);
            // Initialising a clip records positions only: no init reads the transform it is
            // handed, so the sprite's own is not built for it (the work matrix, identity
            // between uses, stands in).
            clip->init(x, y, frameIndex, flip, &matrix);
            return;
        }
        motion = name;
        motionName = &motion;
    }
    clip = &noClip();
}

int FSprite::getMotionID() const {
    for (size_t i = 0; i < motionNames->size(); ++i) {
        if ((*motionNames)[i] == *motionName)
            return static_cast<int>(i);
    }
    return -1;
}

bool FSprite::isOver() {
    return clip->isOver(frameIndex);
}

void FSprite::draw() {
    if (GraphicsGL::isCountOnly()) {
        clip->countQuads(frameIndex, property.blend);
        return;
    }
    buildMatrix();
    clip->draw(x, y, frameIndex, flip, &matrix, property);
    matrix.resetIdentity();
}

bool FSprite::isCollision(BoxCollide* other) {
    buildMatrix();
    const bool hit = clip->isCollision(x, y, frameIndex, flip, &matrix, other);
    matrix.resetIdentity();
    return hit;
}

bool FSprite::isCollision(FSprite* other) {
    if (other == nullptr)
        return false;
    buildMatrix();
    const bool hit = clip->isCollision(x, y, frameIndex, flip, &matrix, other);
    matrix.resetIdentity();
    return hit;
}

std::vector<PlacedPolygon> FSprite::getCollisionPolygons() {
    std::vector<PlacedPolygon> out;
    buildMatrix();
    clip->collectPolygons(x, y, frameIndex, flip, &matrix, out);
    matrix.resetIdentity();
    return out;
}

FItem* FSprite::getItem(const std::string& name) const {
    return soul != nullptr ? soul->getItem(name) : nullptr;
}

void FSprite::changeItem(const std::string& name, FItem* replacement) {
    if (soul != nullptr)
        soul->changeItem(name, replacement);
}

void FSprite::changeSprite(FItem* old, FItem* replacement) {
    if (soul != nullptr)
        soul->changeItem(old, replacement);
}

void FSprite::init(int px, int py, int index, int itemFlip, GLMatrix* m) {
    clip->init(px, py, index, itemFlip, m);
}

void FSprite::draw(int px, int py, int, int itemFlip, GLMatrix* m, SP_PROPERTY itemProperty) {
    const GLMatrix saved = *m;
    sprite_math::placeAbout(*m, static_cast<float>(px), static_cast<float>(py), rotateZ, scaledX,
                            scaledY);
    clip->draw(px, py, frameIndex, itemFlip, m, itemProperty);
    setItemPosition(px, py, m);
    *m = saved;
}

bool FSprite::isCollision(int px, int py, int index, int itemFlip, GLMatrix* m, BoxCollide* other) {
    return clip->isCollision(px, py, index, itemFlip, m, other);
}

bool FSprite::isCollision(int px, int py, int index, int itemFlip, GLMatrix* m, FSprite* other) {
    return clip->isCollision(px, py, index, itemFlip, m, other);
}

void FSprite::collectPolygons(int px, int py, int index, int itemFlip, GLMatrix* m,
                              std::vector<PlacedPolygon>& out) {
    clip->collectPolygons(px, py, index, itemFlip, m, out);
}

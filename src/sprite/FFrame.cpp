// Frames and frame items: each frame item moves, tints, turns and scales the item it places
// and passes the operation on; each frame then places its own collision box.
#include "sprite/FFrame.h"

#include "graphics/GraphicsGL.h"
#include "sprite/BoxCollide.h"
#include "sprite/FSprite.h"
#include "sprite/SpriteMath.h"

void FFrameItem::origin(int x, int y, int flip, int& itemX, int& itemY) const {
    if (flip == 1)
        itemX = sprite_math::addClamped(x, -static_cast<long long>(data->getDX()));
    else
        itemX = sprite_math::addClamped(x, data->getDX());
    itemY = sprite_math::addClamped(y, data->getDY());
}

void FFrameItem::place(int x, int y, int flip, GLMatrix* matrix, int& itemX, int& itemY) const {
    origin(x, y, flip, itemX, itemY);
    const float rotation = flip == 1 ? -data->getRotateZ() : data->getRotateZ();
    // The file's rotation turns clockwise on screen; the matrix turns counter-clockwise.
    sprite_math::placeAbout(*matrix, static_cast<float>(itemX), static_cast<float>(itemY),
                            -rotation, data->getScaledX(), data->getScaledY());
}

template <typename Visit>
auto FFrameItem::placed(int x, int y, int flip, GLMatrix* matrix, Visit visit) const {
    int ix = 0;
    int iy = 0;
    if (!turnsOrScales()) {
        origin(x, y, flip, ix, iy);
        return visit(ix, iy);
    }
    const GLMatrix saved = *matrix;
    place(x, y, flip, matrix, ix, iy);
    struct Restore {
        GLMatrix* matrix;
        const GLMatrix& saved;
        ~Restore() { *matrix = saved; }
    } restore{matrix, saved};
    return visit(ix, iy);
}

void FFrameItem::init(int x, int y, int frameIndex, int flip, GLMatrix* matrix) {
    if (item == nullptr)
        return;
    // Initialising records where each frame lies and reads no transform, so the item's turn
    // and scale need not be applied and undone on the way down: only its origin moves.
    int ix = 0;
    int iy = 0;
    origin(x, y, flip, ix, iy);
    item->init(ix, iy, frameIndex, flip, matrix);
}

void FFrameItem::draw(int x, int y, int frameIndex, int flip, GLMatrix* matrix,
                      SP_PROPERTY property) {
    if (item == nullptr)
        return;
    property.alpha *= data->getAlpha();
    property.red *= data->getRed();
    property.green *= data->getGreen();
    property.blue *= data->getBlue();
    // An enclosing item that already chose a blend mode keeps it for the whole subtree.
    if (property.blend == 0)
        property.blend = data->getBlend();
    // A picture that is only counted needs no place: it places no box and no item position.
    if (GraphicsGL::isCountOnly() && item->isPicture()) {
        item->draw(x, y, frameIndex, flip, matrix, property);
        return;
    }
    placed(x, y, flip, matrix,
           [&](int ix, int iy) { item->draw(ix, iy, frameIndex, flip, matrix, property); });
}

bool FFrameItem::isOver(int frameIndex) {
    return item == nullptr || item->isOver(frameIndex);
}

bool FFrameItem::isCollision(int x, int y, int frameIndex, int flip, GLMatrix* matrix,
                             BoxCollide* other) {
    if (item == nullptr)
        return false;
    return placed(x, y, flip, matrix, [&](int ix, int iy) {
        return item->isCollision(ix, iy, frameIndex, flip, matrix, other);
    });
}

bool FFrameItem::isCollision(int x, int y, int frameIndex, int flip, GLMatrix* matrix,
                             FSprite* other) {
    if (item == nullptr)
        return false;
    return placed(x, y, flip, matrix, [&](int ix, int iy) {
        return item->isCollision(ix, iy, frameIndex, flip, matrix, other);
    });
}

void FFrameItem::changeItem(int itemId, FItem* replacement) {
    if (item != nullptr && item->getId() == itemId) {
        item = replacement;
        noteTreeEdit();
    }
}

void FFrameItem::collectPolygons(int x, int y, int frameIndex, int flip, GLMatrix* matrix,
                                 std::vector<PlacedPolygon>& out) {
    if (item == nullptr)
        return;
    placed(x, y, flip, matrix,
           [&](int ix, int iy) { item->collectPolygons(ix, iy, frameIndex, flip, matrix, out); });
}

FFrameData::FFrameData(BoxCollide* box) : box(box) {}

FFrameData::~FFrameData() = default;

BoxCollide* FFrame::getBoxCollide() const {
    return data != nullptr ? data->getBoxCollide() : nullptr;
}

void FFrame::placeBox(int x, int y, int flip, GLMatrix* matrix) {
    // The pictures of a flipped frame mirror about its origin; so does its hit area.
    if (BoxCollide* box = getBoxCollide())
        box->place(x, y, matrix, flip == 1);
}

void FFrame::init(int x, int y, int frameIndex, int flip, GLMatrix* matrix) {
    initX = x;
    initY = y;
    for (FFrameItem* frameItem : items) frameItem->init(x, y, frameIndex, flip, matrix);
}

void FFrame::draw(int x, int y, int frameIndex, int flip, GLMatrix* matrix, SP_PROPERTY property) {
    for (FFrameItem* frameItem : items) frameItem->draw(x, y, frameIndex, flip, matrix, property);
    placeBox(x, y, flip, matrix);
}

bool FFrame::isOver(int frameIndex) {
    for (FFrameItem* frameItem : items) {
        if (!frameItem->isOver(frameIndex))
            return false;
    }
    return true;
}

bool FFrame::isCollision(int x, int y, int frameIndex, int flip, GLMatrix* matrix,
                         BoxCollide* other) {
    for (FFrameItem* frameItem : items) {
        if (frameItem->isCollision(x, y, frameIndex, flip, matrix, other))
            return true;
    }
    BoxCollide* box = getBoxCollide();
    if (box == nullptr || other == nullptr)
        return false;
    placeBox(x, y, flip, matrix);
    return box->isCollide(other) != nullptr;
}

bool FFrame::isCollision(int x, int y, int frameIndex, int flip, GLMatrix* matrix, FSprite* other) {
    for (FFrameItem* frameItem : items) {
        if (frameItem->isCollision(x, y, frameIndex, flip, matrix, other))
            return true;
    }
    BoxCollide* box = getBoxCollide();
    if (box == nullptr || other == nullptr || box->getCollideList().empty())
        return false;
    placeBox(x, y, flip, matrix);
    return other->isCollision(box);
}

void FFrame::changeItem(int itemId, FItem* replacement) {
    for (FFrameItem* frameItem : items) frameItem->changeItem(itemId, replacement);
}

void FFrame::collectPolygons(int x, int y, int frameIndex, int flip, GLMatrix* matrix,
                             std::vector<PlacedPolygon>& out) {
    for (FFrameItem* frameItem : items) {
        frameItem->collectPolygons(x, y, frameIndex, flip, matrix, out);
    }
    if (BoxCollide* box = getBoxCollide()) {
        placeBox(x, y, flip, matrix);
        box->collectPolygons(out);
    }
}

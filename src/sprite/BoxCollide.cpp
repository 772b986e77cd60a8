// Collision boxes: placement of their shapes and box-against-box tests.
#include "sprite/BoxCollide.h"

// Holds a frame's shapes and passes the box's position, transform and mirroring on to them. The
// hit test and the polygon export set the position again themselves, but use whatever transform
// and mirroring the shapes were last given.
BoxCollide::BoxCollide() = default;

BoxCollide::BoxCollide(std::vector<CollideBase*> list) : shapes(std::move(list)) {
    for (CollideBase* shape : shapes) {
        if (shape != nullptr)
            noteShape(shape);
    }
}

BoxCollide::BoxCollide(int px, int py) : x(px), y(py) {
    // Two points are the fewest the polygon test accepts. A tap at (100, 200) becomes the segment
    // from there to (101, 201).
    auto* touch = new PolygonCollide(0, {Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f)});
    touch->setX(px);
    touch->setY(py);
    shapes.push_back(touch);
}

BoxCollide::~BoxCollide() {
    for (CollideBase* shape : shapes) delete shape;
}

void BoxCollide::setMatrix(GLMatrix* m) {
    for (CollideBase* shape : shapes) shape->setMatrix(m);
}

void BoxCollide::draw() {
    for (CollideBase* shape : shapes) {
        shape->setX(x);
        shape->setY(y);
    }
}

void BoxCollide::place(int px, int py, GLMatrix* m, bool mirror) {
    x = px;
    y = py;
    for (CollideBase* shape : shapes) {
        shape->setX(px);
        shape->setY(py);
        shape->setMatrix(m);
        // Set on each call, so placing without the mirror argument clears an earlier flip.
        shape->setMirror(mirror);
    }
}

void BoxCollide::addCollideList(CollideBase* shape) {
    if (shape != nullptr) {
        noteShape(shape);
        shapes.push_back(shape);
    }
}

CollideBase* BoxCollide::isCollide(BoxCollide* other) {
    if (other == nullptr)
        return nullptr;
    // With several hits the latest added shape wins: if one of ours meets both P and Q, added in
    // that order, Q is returned.
    for (auto mine = shapes.rbegin(); mine != shapes.rend(); ++mine) {
        for (auto theirs = other->shapes.rbegin(); theirs != other->shapes.rend(); ++theirs) {
            (*mine)->setX(x);
            (*mine)->setY(y);
            (*theirs)->setX(other->x);
            (*theirs)->setY(other->y);
            if ((*mine)->isCollide(*theirs))
                return *theirs;
        }
    }
    return nullptr;
}

void BoxCollide::collectPolygons(std::vector<PlacedPolygon>& out) {
    for (CollideBase* shape : shapes) {
        if (shape->getType() != CollideBase::TYPE_POLYGON)
            continue;
        auto* polygon = static_cast<PolygonCollide*>(shape);
        polygon->setX(x);
        polygon->setY(y);
        // placeVertices returns a reference to the polygon's own cache; the points are copied
        // here, so later moves leave the output unchanged.
        out.push_back({polygon->getDataID(), polygon->placeVertices()});
    }
}

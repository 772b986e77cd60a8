// A collision box: the shapes of one sprite frame (or the touch box of a tap) with the
// position they are placed at. Boxes own their shapes.
#pragma once

#include <memory>
#include <vector>

#include "engine/SmallBlocks.h"
#include "sprite/Collide.h"

class BoxCollide {
public:
    // Every frame of a loaded sprite has one.
    ORCHARD_SMALL_BLOCKS

    // An empty box.
    BoxCollide();
    // The box of a sprite frame, holding its polygons.
    explicit BoxCollide(std::vector<CollideBase*> shapes);
    // The touch box of a tap at (x, y): one polygon of data id 0 from (0, 0) to (1, 1).
    BoxCollide(int x, int y);
    ~BoxCollide();

    BoxCollide(const BoxCollide&) = delete;
    BoxCollide& operator=(const BoxCollide&) = delete;

    void setX(int value) { x = value; }
    void setY(int value) { y = value; }
    int getX() const { return x; }
    int getY() const { return y; }
    // Gives the transform to every shape (not owned).
    void setMatrix(GLMatrix* m);
    // Gives the box's position to every shape; draws nothing.
    void draw();
    // Places the box: its position, transform and mirroring, handed to every shape.
    void place(int px, int py, GLMatrix* m, bool mirror = false);

    const std::vector<CollideBase*>& getCollideList() const { return shapes; }
    // Takes ownership of the shape.
    void addCollideList(CollideBase* shape);

    // The other box's shape hit first, testing this box's shapes from the last to the first
    // against the other's from the last to the first; null when nothing collides.
    CollideBase* isCollide(BoxCollide* other);

    // The polygons of the box as placed now (its position and transform).
    void collectPolygons(std::vector<PlacedPolygon>& out);

    // How many rectangles any box was ever given: while none, every shape a hit test can
    // compare is a polygon (or a line, which hits nothing).
    static long long rectanglesTaken() { return rectangles; }

private:
    void noteShape(CollideBase* shape) {
        if (shape->getType() == CollideBase::TYPE_RECT)
            ++rectangles;
    }
    static inline long long rectangles = 0;

    int x = 0;
    int y = 0;
    std::vector<CollideBase*> shapes;
};

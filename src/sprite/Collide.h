// Collision shapes of sprite frames. A frame's convex polygons are placed at the sprite's
// position under its accumulated transform and tested against other shapes with the
// separating-axis test; rectangles are an axis-aligned alternative, lines carry no geometry.
// Shapes of different kinds never collide.
//
// A shape placed mirrored (a sprite drawn flipped left-right) is mirrored about its position,
// as the sprite's pictures are, so the hit area always matches what is drawn.
//
// The tests work on integer-truncated projections, so two shapes whose projections meet (or
// come closer than one unit) on every axis count as touching: a tap exactly on an edge hits.
#pragma once

#include <utility>
#include <vector>

#include "graphics/GLMatrix.h"
#include "graphics/Vec2.h"

class RectCollide;

// The points of one polygon as placed by a transform, in logical screen units.
struct PlacedPolygon {
    int dataId = 0;
    std::vector<Vec2> points;
};

class CollideBase {
public:
    enum Type { TYPE_RECT = 1, TYPE_POLYGON = 2, TYPE_LINE = 3 };

    // The shared identity transform that every polygon starts with.
    static GLMatrix identityMatrix;

    virtual ~CollideBase() = default;
    // Debug drawing; nothing in the game calls it.
    virtual void draw() = 0;
    virtual int getType() = 0;
    virtual bool isCollide(CollideBase* other) = 0;

    void setX(int value) { x = value; }
    void setY(int value) { y = value; }
    int getX() const { return x; }
    int getY() const { return y; }
    // The transform is not owned; it must stay alive while the shape is tested.
    void setMatrix(GLMatrix* value) { matrix = value; }
    GLMatrix* getMatrix() const { return matrix; }
    // Mirror left-right about the position (the x of local points and offsets is negated).
    void setMirror(bool value) { mirror = value; }
    bool isMirror() const { return mirror; }
    void setDataID(int value) { dataId = value; }
    int getDataID() const { return dataId; }
    void setColor(int value) { color = value; }
    int getColor() const { return color; }

    // Axis-aligned overlap; shared edges count as a collision.
    static bool isRectAndRect(RectCollide* a, RectCollide* b);

protected:
    GLMatrix* matrix = nullptr;
    int x = 0;
    int y = 0;
    int color = 0;
    int dataId = 0;
    bool mirror = false;
};

class RectCollide : public CollideBase {
public:
    RectCollide(int color, int offsetX, int offsetY, int width, int height);

    void draw() override;
    int getType() override { return TYPE_RECT; }
    bool isCollide(CollideBase* other) override;

    int getOffsetX() const { return offsetX; }
    // The left edge's offset as placed: mirrored rectangles reach left from the position.
    int getPlacedOffsetX() const { return mirror ? -offsetX - width : offsetX; }
    int getOffsetY() const { return offsetY; }
    int getWidth() const { return width; }
    int getHeight() const { return height; }

private:
    int offsetX;
    int offsetY;
    int width;
    int height;
};

class PolygonCollide : public CollideBase {
public:
    // Vertices in local coordinates (relative to the position the shape is placed at).
    PolygonCollide(int dataId, std::vector<Vec2> vertices);

    void draw() override;
    int getType() override { return TYPE_POLYGON; }
    bool isCollide(CollideBase* other) override;

    const std::vector<Vec2>& getVertices() const { return vertices; }
    // Answers the vertices as placed: (local + position) under the transform, local x negated
    // when mirrored. They are worked out again only when the placement has changed since the
    // last call (a blast's polygon is compared with every piece from the same place).
    const std::vector<Vec2>& placeVertices();

    // The separating-axis test of two placed polygons (both recomputed first).
    static bool isPolygonAndPolygon(PolygonCollide* a, PolygonCollide* b);
    // The same test on points already placed. A polygon of fewer than two points never
    // collides.
    static bool overlaps(const std::vector<Vec2>& a, const std::vector<Vec2>& b);
    // One unit normal per edge (edge i runs from point i to point i + 1, the last one back to
    // point 0), from edge vectors truncated toward zero.
    static void edgeNormals(const std::vector<Vec2>& points, std::vector<Vec2>& normals);
    // The truncated interval of the points on an axis.
    static void project(const std::vector<Vec2>& points, const Vec2& axis, float& min, float& max);

private:
    // Whether no axis of the list separates the placed points a and b (the separating-axis
    // test over one polygon's edge normals).
    static bool overlapOn(const std::vector<Vec2>& axes, const std::vector<Vec2>& a,
                          const std::vector<Vec2>& b);
    // The edge normals of the placed vertices (placeVertices first).
    const std::vector<Vec2>& placedNormals();
    // Whether one of this polygon's own axes separates its placed vertices from the other
    // polygon's placed points (placeVertices first); `thisFirst` says which of the two the
    // test names first, which decides how the gap is measured.
    bool separatesOnOwnAxes(const std::vector<Vec2>& otherPoints, bool thisFirst);

    // What the placed vertices were worked out from.
    struct Placement {
        int x = 0;
        int y = 0;
        bool mirror = false;
        float m[16] = {};
    };
    bool samePlacement(const float* m) const;

    std::vector<Vec2> vertices;
    std::vector<Vec2> placed;
    std::vector<Vec2> normals;
    // The placed vertices' interval on each normal, kept with the normals.
    std::vector<std::pair<float, float>> ownIntervals;
    Placement placedFor;
    bool placedValid = false;
    bool normalsValid = false;
    // Whether the last placeVertices found the placement unchanged.
    bool placementKept = false;
};

class LineCollide : public CollideBase {
public:
    void draw() override {}
    int getType() override { return TYPE_LINE; }
    bool isCollide(CollideBase*) override { return false; }
};

// Records that nothing uses; kept so the shape family is complete.
struct CollideData {};
struct COLLIED_INFO {
    int first = 0;
    int second = 0;
};

// Rectangle and separating-axis polygon tests, and the shapes' debug drawing.
#include "sprite/Collide.h"

#include <cmath>
#include <cstring>

#include "graphics/GraphicsGL.h"
#include "graphics/Kazmath.h"
#include "sprite/SpriteMath.h"

GLMatrix CollideBase::identityMatrix;

bool CollideBase::isRectAndRect(RectCollide* a, RectCollide* b) {
    const long ax = static_cast<long>(a->getX()) + a->getPlacedOffsetX();
    const long ay = static_cast<long>(a->getY()) + a->getOffsetY();
    const long bx = static_cast<long>(b->getX()) + b->getPlacedOffsetX();
    const long by = static_cast<long>(b->getY()) + b->getOffsetY();
    if (ax + a->getWidth() < bx)
        return false;
    if (bx + b->getWidth() < ax)
        return false;
    if (ay + a->getHeight() < by)
        return false;
    if (by + b->getHeight() < ay)
        return false;
    return true;
}

RectCollide::RectCollide(int color, int offsetX, int offsetY, int width, int height)
    : offsetX(offsetX), offsetY(offsetY), width(width), height(height) {
    setColor(color);
}

bool RectCollide::isCollide(CollideBase* other) {
    if (other == nullptr || other->getType() != TYPE_RECT)
        return false;
    return isRectAndRect(this, static_cast<RectCollide*>(other));
}

void RectCollide::draw() {
    GraphicsGL::setColor(color);
    GraphicsGL::drawRect(x + getPlacedOffsetX(), y + offsetY, width, height);
}

PolygonCollide::PolygonCollide(int dataId, std::vector<Vec2> vertices)
    : vertices(std::move(vertices)) {
    setDataID(dataId);
    placed.resize(this->vertices.size());
    matrix = &identityMatrix;
}

bool PolygonCollide::samePlacement(const float* m) const {
    // Bit for bit, so that a change of sign of a zero counts as a change too.
    return placedValid && placedFor.x == x && placedFor.y == y && placedFor.mirror == mirror &&
           std::memcmp(placedFor.m, m, sizeof placedFor.m) == 0;
}

const std::vector<Vec2>& PolygonCollide::placeVertices() {
    const float* m = (matrix != nullptr ? matrix : &identityMatrix)->m;
    placementKept = samePlacement(m);
    if (placementKept)
        return placed;
    placed.resize(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        float px = (mirror ? -vertices[i].x : vertices[i].x) + static_cast<float>(x);
        float py = vertices[i].y + static_cast<float>(y);
        float pz = 1.0f;
        Kazmath::kmVec3Mat4Multiply(px, py, pz, m);
        placed[i] = Vec2(px, py);
    }
    placedFor.x = x;
    placedFor.y = y;
    placedFor.mirror = mirror;
    std::memcpy(placedFor.m, m, sizeof placedFor.m);
    placedValid = true;
    normalsValid = false;
    return placed;
}

const std::vector<Vec2>& PolygonCollide::placedNormals() {
    if (!normalsValid) {
        edgeNormals(placed, normals);
        ownIntervals.resize(normals.size());
        for (size_t i = 0; i < normals.size(); ++i)
            project(placed, normals[i], ownIntervals[i].first, ownIntervals[i].second);
        normalsValid = true;
    }
    return normals;
}

bool PolygonCollide::separatesOnOwnAxes(const std::vector<Vec2>& otherPoints, bool thisFirst) {
    const std::vector<Vec2>& axes = placedNormals();
    for (size_t i = 0; i < axes.size(); ++i) {
        float otherMin = 0.0f;
        float otherMax = 0.0f;
        project(otherPoints, axes[i], otherMin, otherMax);
        const auto [ownMin, ownMax] = ownIntervals[i];
        const float minA = thisFirst ? ownMin : otherMin;
        const float maxA = thisFirst ? ownMax : otherMax;
        const float minB = thisFirst ? otherMin : ownMin;
        const float maxB = thisFirst ? otherMax : ownMax;
        // The same gap as overlapOn measures: a gap of exactly 0 is a touch.
        const float distance = minA < minB ? minB - maxA : minA - maxB;
        if (distance > 0.0f)
            return true;
    }
    return false;
}

void PolygonCollide::edgeNormals(const std::vector<Vec2>& points, std::vector<Vec2>& normals) {
    const size_t n = points.size();
    normals.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const Vec2& from = points[i];
        const Vec2& to = points[(i + 1) % n];
        const float dx = std::trunc(from.x - to.x);
        const float dy = std::trunc(from.y - to.y);
        Vec2 normal(-dy, dx);
        normal.normalize();
        normals[i] = normal;
    }
}

void PolygonCollide::project(const std::vector<Vec2>& points, const Vec2& axis, float& min,
                             float& max) {
    min = max = std::trunc(points[0].dot(axis));
    for (const Vec2& point : points) {
        const float d = point.dot(axis);
        if (d < min) {
            min = std::trunc(d);
        } else if (d > max) {
            max = std::trunc(d);
        }
    }
}

bool PolygonCollide::overlaps(const std::vector<Vec2>& a, const std::vector<Vec2>& b) {
    if (a.size() < 2 || b.size() < 2)
        return false;
    std::vector<Vec2> normalsA;
    std::vector<Vec2> normalsB;
    edgeNormals(a, normalsA);
    edgeNormals(b, normalsB);
    return overlapOn(normalsA, a, b) && overlapOn(normalsB, a, b);
}

bool PolygonCollide::overlapOn(const std::vector<Vec2>& axes, const std::vector<Vec2>& a,
                               const std::vector<Vec2>& b) {
    for (const Vec2& axis : axes) {
        float minA = 0.0f;
        float maxA = 0.0f;
        float minB = 0.0f;
        float maxB = 0.0f;
        project(a, axis, minA, maxA);
        project(b, axis, minB, maxB);
        const float distance = minA < minB ? minB - maxA : minA - maxB;
        // A gap of exactly 0 is a touch, and touching shapes collide.
        if (distance > 0.0f)
            return false;
    }
    return true;
}

bool PolygonCollide::isPolygonAndPolygon(PolygonCollide* a, PolygonCollide* b) {
    const std::vector<Vec2>& pointsA = a->placeVertices();
    const std::vector<Vec2>& pointsB = b->placeVertices();
    if (pointsA.size() < 2 || pointsB.size() < 2)
        return false;
    // Both polygons' axes must fail to separate them, in either order: a polygon that stayed
    // where it was goes first, since its axes and its intervals on them are worked out already
    // (or once for many tests), and the other's normals are worked out only when none of them
    // separates the two. A blast is compared with every piece from one place, and a piece far
    // from it is told apart by one of the blast's axes.
    if (b->placementKept && !a->placementKept)
        return !b->separatesOnOwnAxes(pointsA, false) && !a->separatesOnOwnAxes(pointsB, true);
    return !a->separatesOnOwnAxes(pointsB, true) && !b->separatesOnOwnAxes(pointsA, false);
}

bool PolygonCollide::isCollide(CollideBase* other) {
    if (other == nullptr || other->getType() != TYPE_POLYGON)
        return false;
    return isPolygonAndPolygon(this, static_cast<PolygonCollide*>(other));
}

void PolygonCollide::draw() {
    const std::vector<Vec2>& points = placeVertices();
    if (points.empty())
        return;
    // A translucent fill whose hue follows the data id, so kinds are told apart on screen.
    const float hue = static_cast<float>((dataId * 67) % 256) / 255.0f;
    std::vector<Vertex> fan(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        fan[i].x = points[i].x;
        fan[i].y = points[i].y;
        fan[i].r = hue;
        fan[i].g = 1.0f - hue;
        fan[i].b = 0.5f;
        fan[i].a = 0.35f;
    }
    GraphicsGL::drawPolygon(0, 0, fan.data(), static_cast<int>(fan.size()));
    GraphicsGL::setColor(hue, 1.0f - hue, 0.5f, 1.0f);
    for (size_t i = 0; i < points.size(); ++i) {
        const Vec2& from = points[i];
        const Vec2& to = points[(i + 1) % points.size()];
        GraphicsGL::drawLine(sprite_math::truncToInt(from.x), sprite_math::truncToInt(from.y),
                             sprite_math::truncToInt(to.x), sprite_math::truncToInt(to.y));
    }
    GraphicsGL::drawCircle(x, y, 3);
}

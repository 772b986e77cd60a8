// A two-component float vector for collision polygons, which also carries a grid cell: the
// board's fall paths keep a cell's row and column in the two extra components. The vector
// operations read only x and y.
#pragma once

#include <cmath>

class Vec2 {
public:
    // The shared result of sub(): valid until the next sub().
    static Vec2 static_vec2;

    float x = 0.0f;
    float y = 0.0f;
    // Grid cell carried by a path entry, as floats; Vec2(x, y) copies x and y into them.
    float row = 0.0f;
    float col = 0.0f;

    Vec2() = default;
    // Sets all four components to x, y, x, y.
    Vec2(float x, float y) : x(x), y(y), row(x), col(y) {}

    // A path entry: (0, 0) carrying the cell (row, col).
    static Vec2 cell(int row, int col);

    int getRow() const;
    int getCol() const;
    void setCell(int r, int c);

    // Writes this - other (x and y) into static_vec2 and returns it.
    Vec2& sub(const Vec2& other) const;
    float dot(const Vec2& other) const { return x * other.x + y * other.y; }
    // x * other.y - y * other.x.
    float cross(const Vec2& other) const;
    // Divides x and y by the length, in place; a zero vector is left unchanged.
    void normalize() {
        const float length = getLength();
        if (length == 0.0f)
            return;
        x /= length;
        y /= length;
    }
    float getLength() const { return std::sqrt(x * x + y * y); }
};

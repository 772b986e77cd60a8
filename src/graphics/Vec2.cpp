// Two-component vector operations and the grid cell a path entry carries.
#include "graphics/Vec2.h"

#include <cmath>

Vec2 Vec2::static_vec2;

Vec2 Vec2::cell(int row, int col) {
    Vec2 v;
    v.setCell(row, col);
    return v;
}

int Vec2::getRow() const {
    return static_cast<int>(std::lround(row));
}

int Vec2::getCol() const {
    return static_cast<int>(std::lround(col));
}

void Vec2::setCell(int r, int c) {
    row = static_cast<float>(r);
    col = static_cast<float>(c);
}

Vec2& Vec2::sub(const Vec2& other) const {
    // Read both operands before writing, in case either is static_vec2 itself.
    const float dx = x - other.x;
    const float dy = y - other.y;
    static_vec2.x = dx;
    static_vec2.y = dy;
    return static_vec2;
}

float Vec2::cross(const Vec2& other) const {
    return x * other.y - y * other.x;
}

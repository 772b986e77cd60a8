// Small helpers shared by the sprite tree and the collision shapes: the transform placed
// about a point, and float-to-int conversion that stays defined for any float a damaged
// file can produce.
#pragma once

#include <cmath>
#include <limits>

#include "graphics/GLMatrix.h"

namespace sprite_math {

// Positions in a sprite tree stay within this many units of the origin, far beyond any
// screen, so that offsets from a damaged file cannot overflow the int arithmetic after them.
constexpr int kCoordLimit = 1 << 26;

// a + b, kept within +-kCoordLimit.
inline int addClamped(long long a, long long b) {
    const long long sum = a + b;
    if (sum > kCoordLimit)
        return kCoordLimit;
    if (sum < -kCoordLimit)
        return -kCoordLimit;
    return static_cast<int>(sum);
}

// The float cut toward zero, clamped to the int range; NaN gives 0.
inline int truncToInt(float value) {
    if (std::isnan(value))
        return 0;
    constexpr float kMax = 2147483520.0f;  // the largest float below 2^31
    if (value >= kMax)
        return std::numeric_limits<int>::max();
    if (value <= -kMax)
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// m := m x T(x, y, 0) x R(0, 0, rotateZ) x S(scaleX, scaleY, 1) x T(-x, -y, 0): rotation
// (degrees, counter-clockwise for positive values) and scale act about the point (x, y).
// Every sprite item of every frame is placed this way, so the product of the four steps is
// written out as one matrix (one multiply instead of four), and an item without rotation or
// scale, by far the most common, leaves m as it is.
inline void placeAbout(GLMatrix& m, float x, float y, float rotateZ, float scaleX, float scaleY) {
    if (rotateZ == 0.0f && scaleX == 1.0f && scaleY == 1.0f)
        return;
    float c = 1.0f;
    float s = 0.0f;
    if (rotateZ != 0.0f) {
        const float radians = rotateZ * 0.0174533f;  // the degree the matrices use
        c = std::cos(radians);
        s = std::sin(radians);
    }
    GLMatrix step;
    float* a = step.m;
    a[0] = c * scaleX;
    a[1] = s * scaleX;
    a[2] = 0.0f;
    a[3] = 0.0f;
    a[4] = -s * scaleY;
    a[5] = c * scaleY;
    a[6] = 0.0f;
    a[7] = 0.0f;
    a[8] = 0.0f;
    a[9] = 0.0f;
    a[10] = 1.0f;
    a[11] = 0.0f;
    a[12] = x - (a[0] * x + a[4] * y);
    a[13] = y - (a[1] * x + a[5] * y);
    a[14] = 0.0f;
    a[15] = 1.0f;
    m.multiply(step);
}

}  // namespace sprite_math

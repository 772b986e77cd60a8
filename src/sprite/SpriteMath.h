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
inline void placeAbout(GLMatrix& m, float x, float y, float rotateZ, float scaleX, float scaleY) {
    GLMatrix step;
    step.populateFromTranslation({x, y, 0.0f});
    m.multiply(step);
    step.populateFromRotation({0.0f, 0.0f, rotateZ});
    m.multiply(step);
    step.populateFromScale({scaleX, scaleY, 1.0f});
    m.multiply(step);
    step.populateFromTranslation({-x, -y, 0.0f});
    m.multiply(step);
}

}  // namespace sprite_math

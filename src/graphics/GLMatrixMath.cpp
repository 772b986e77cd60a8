// Vector helpers on glvector values.
#include "graphics/GLMatrixMath.h"

#include <cmath>

// Builds the vector helpers from one another: a length is the root of a vector's dot product with
// itself, a distance is the length of a difference, and the rotational difference runs the cyclic
// one on each axis. The scalar minimum and maximum serve the component-wise versions in the same
// way, so a change to a basic helper reaches those built on it.
glvector GLMatrixMath::vectorMake(float x, float y, float z) {
    return glvector{x, y, z};
}

bool GLMatrixMath::vectorsAreEqual(glvector a, glvector b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

float GLMatrixMath::vectorLength(glvector v) {
    return std::sqrt(vectorDot(v, v));
}

glvector GLMatrixMath::vectorNormalize(glvector v) {
    const float length = vectorLength(v);
    // Dividing by a zero length would turn the components into NaN. A vector so short that its
    // squares underflow to 0 comes back unchanged too.
    if (length == 0.0f) {
        return v;
    }
    return vectorScaleUniform(v, 1.0f / length);
}

glvector GLMatrixMath::vectorNegate(glvector v) {
    return glvector{-v.x, -v.y, -v.z};
}

glvector GLMatrixMath::vectorInvert(glvector v) {
    // A zero component gives an infinity, not an error.
    return glvector{1.0f / v.x, 1.0f / v.y, 1.0f / v.z};
}

glvector GLMatrixMath::vectorDifference(glvector a, glvector b) {
    return glvector{a.x - b.x, a.y - b.y, a.z - b.z};
}

float GLMatrixMath::vectorDistance(glvector a, glvector b) {
    return vectorLength(vectorDifference(a, b));
}

glvector GLMatrixMath::vectorScale(glvector v, glvector scale) {
    return glvector{v.x * scale.x, v.y * scale.y, v.z * scale.z};
}

glvector GLMatrixMath::vectorScaleUniform(glvector v, float scale) {
    return glvector{v.x * scale, v.y * scale, v.z * scale};
}

glvector GLMatrixMath::vectorAdd(glvector a, glvector b) {
    return glvector{a.x + b.x, a.y + b.y, a.z + b.z};
}

float GLMatrixMath::vectorDot(glvector a, glvector b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

glvector GLMatrixMath::vectorCross(glvector a, glvector b) {
    // The order of the arguments matters: x cross y gives +z, y cross x gives -z.
    return glvector{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

glvector GLMatrixMath::vectorLerp(glvector a, glvector b, float t) {
    // The end points are returned exactly, free of rounding in (b - a) * t.
    if (t == 0.0f) {
        return a;
    }
    if (t == 1.0f) {
        return b;
    }
    return vectorAdd(a, vectorScaleUniform(vectorDifference(b, a), t));
}

float GLMatrixMath::mathMin(float a, float b) {
    return a < b ? a : b;
}

float GLMatrixMath::mathMax(float a, float b) {
    return a > b ? a : b;
}

glvector GLMatrixMath::vectorMinimize(glvector a, glvector b) {
    return glvector{mathMin(a.x, b.x), mathMin(a.y, b.y), mathMin(a.z, b.z)};
}

glvector GLMatrixMath::vectorMaximize(glvector a, glvector b) {
    return glvector{mathMax(a.x, b.x), mathMax(a.y, b.y), mathMax(a.z, b.z)};
}

float GLMatrixMath::cyclicDifference(float a, float b, float period) {
    const float half = period / 2.0f;
    float difference = a - b;
    // With period 360, 350 - 10 = 340 exceeds 180 and becomes -20, while 10 - 350 = -340 becomes
    // 20. One step is enough only while a and b are at most one and a half periods apart: 700
    // would end at 340.
    if (difference > half) {
        difference -= period;
    } else if (difference < -half) {
        difference += period;
    }
    return difference;
}

glvector GLMatrixMath::vectorRotationalDifference(glvector a, glvector b) {
    return glvector{cyclicDifference(a.x, b.x, 360.0f), cyclicDifference(a.y, b.y, 360.0f),
                    cyclicDifference(a.z, b.z, 360.0f)};
}

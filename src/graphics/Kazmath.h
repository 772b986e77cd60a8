// Raw 4 x 4 matrix routines over column-major arrays of 16 floats (element 12, 13, 14 is the
// translation). A product a x b applies b to a point first.
#pragma once

#include "graphics/GLMatrixMath.h"

// A 16-float matrix as a value record, for callers that keep matrices by value.
struct Matrix16 {
    float m[16];
};

class Kazmath {
public:
    // out = a x b. out may be the same array as a or b.
    static float* kmMat4Multiply(float* out, const float* a, const float* b);
    static Matrix16* kmMat4Multiply(Matrix16* out, const Matrix16* a, const Matrix16* b);
    // Rotation by y, then x, then z (radians). About z alone it turns points counter-clockwise
    // in a y-up frame.
    static float* kmMat4RotationYXZ(float* out, float x, float y, float z);
    // Transforms the point (x, y, z, 1) by m, without a perspective divide.
    static glvector* kmVec3Mat4Multiply(glvector* out, const glvector* v, const float* m);
    // Inline: every collision polygon's every point goes through it for every hit test.
    static void kmVec3Mat4Multiply(float& x, float& y, float& z, const float* m) {
        const float px = x;
        const float py = y;
        const float pz = z;
        x = m[0] * px + m[4] * py + m[8] * pz + m[12];
        y = m[1] * px + m[5] * py + m[9] * pz + m[13];
        z = m[2] * px + m[6] * py + m[10] * pz + m[14];
    }
    // Copies 16 floats from src to dst.
    static void copyMatrix(const float* src, float* dst);
};

// Column-major 4 x 4 products, the YXZ rotation and point transforms.
#include "graphics/Kazmath.h"

#include <cmath>
#include <cstring>

float* Kazmath::kmMat4Multiply(float* out, const float* a, const float* b) {
    // Computed into a temporary so that out may alias a or b.
    float product[16];
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) {
                // Element (row, column) lies at column * 4 + row, so row 1, column 3 pairs a[1],
                // a[5], a[9], a[13] with b[12] to b[15].
                sum += a[k * 4 + row] * b[column * 4 + k];
            }
            product[column * 4 + row] = sum;
        }
    }
    copyMatrix(product, out);
    return out;
}

Matrix16* Kazmath::kmMat4Multiply(Matrix16* out, const Matrix16* a, const Matrix16* b) {
    kmMat4Multiply(out->m, a->m, b->m);
    return out;
}

float* Kazmath::kmMat4RotationYXZ(float* out, float x, float y, float z) {
    const float cx = std::cos(x);
    const float sx = std::sin(x);
    const float cy = std::cos(y);
    const float sy = std::sin(y);
    const float cz = std::cos(z);
    const float sz = std::sin(z);

    // The columns of Ry x Rx x Rz: a point is turned about z first and y last. With z a quarter
    // turn and x = y = 0, (1, 0, 0) goes to (0, 1, 0).
    out[0] = cy * cz + sx * sy * sz;
    out[1] = cx * sz;
    out[2] = sx * cy * sz - sy * cz;
    out[3] = 0.0f;
    out[4] = sx * sy * cz - cy * sz;
    out[5] = cx * cz;
    out[6] = sx * cy * cz + sy * sz;
    out[7] = 0.0f;
    out[8] = cx * sy;
    out[9] = -sx;
    out[10] = cx * cy;
    out[11] = 0.0f;
    out[12] = 0.0f;
    out[13] = 0.0f;
    out[14] = 0.0f;
    out[15] = 1.0f;
    return out;
}

glvector* Kazmath::kmVec3Mat4Multiply(glvector* out, const glvector* v, const float* m) {
    float x = v->x;
    float y = v->y;
    float z = v->z;
    // The inline overload overwrites these local copies, so out may be the same vector as v.
    kmVec3Mat4Multiply(x, y, z, m);
    *out = glvector{x, y, z};
    return out;
}

void Kazmath::copyMatrix(const float* src, float* dst) {
    // Source comes first here, unlike the routines above; memmove allows the arrays to overlap.
    std::memmove(dst, src, 16 * sizeof(float));
}

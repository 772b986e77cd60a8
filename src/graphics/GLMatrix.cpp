// The 4 x 4 transform matrix: builders, in-place products and the save slot.
#include "graphics/GLMatrix.h"

#include <utility>

#include "graphics/Kazmath.h"

namespace {

// Builds and combines 4 x 4 matrices stored column by column, with the translation in elements 12
// to 14. The populate methods overwrite m, while multiply and translate change it in place, so a
// transform starts with a populate call and is then extended. A flag lets populateIdentity skip
// its copy, and one extra matrix backs push and pop.
constexpr float kRadiansPerDegree = 0.0174533f;

}  // namespace

const float GLMatrix::identityContents[16] = {1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f,
                                              0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f};

// The save slot starts as identity too, so a pop before the first push yields identity.
GLMatrix::GLMatrix() {
    copyMatrix(identityContents, m);
    copyMatrix(identityContents, saved);
}

void GLMatrix::populateZero() {
    for (float& value : m) {
        value = 0.0f;
    }
    identity = false;
}

void GLMatrix::populateIdentity() {
    if (identity) {
        return;
    }
    copyMatrix(identityContents, m);
    identity = true;
}

// Zeroing first clears the flag, which forces populateIdentity to copy instead of returning early.
void GLMatrix::resetIdentity() {
    populateZero();
    populateIdentity();
}

// The flag is cleared even for a zero vector; this costs no more than a repeated copy in a later
// populateIdentity.
void GLMatrix::populateFromTranslation(glvector v) {
    copyMatrix(identityContents, m);
    identity = false;
    if (GLMatrixMath::vectorsAreEqual(v, GLMatrixMath::vectorZero)) {
        return;
    }
    m[12] = v.x;
    m[13] = v.y;
    m[14] = v.z;
}

void GLMatrix::populateFromScale(glvector v) {
    copyMatrix(identityContents, m);
    identity = false;
    if (GLMatrixMath::vectorsAreEqual(v, GLMatrixMath::vectorUnitCube)) {
        return;
    }
    m[0] = v.x;
    m[5] = v.y;
    m[10] = v.z;
}

void GLMatrix::populateFromRotation(glvector v) {
    identity = false;
    if (GLMatrixMath::vectorsAreEqual(v, GLMatrixMath::vectorZero)) {
        copyMatrix(identityContents, m);
        return;
    }
    Kazmath::kmMat4RotationYXZ(m, v.x * kRadiansPerDegree, v.y * kRadiansPerDegree,
                               v.z * kRadiansPerDegree);
}

void GLMatrix::populateOrthoFromFrustum(float left, float right, float bottom, float top,
                                        float near, float far) {
    populateOrtho(m, left, right, bottom, top, near, far);
    identity = false;
}

void GLMatrix::populateFromFrustum(float left, float right, float bottom, float top, float near,
                                   float far) {
    poplate(m, left, right, bottom, top, near, far);
    identity = false;
}

void GLMatrix::populateToLookAt(glvector target, glvector eye, glvector up) {
    populate(m, target, eye, up);
    identity = false;
}

// The result is written over the left operand, so the product routine has to allow its output to
// be one of its inputs.
void GLMatrix::multiply(const GLMatrix& other) {
    Kazmath::kmMat4Multiply(m, m, other.m);
}

void GLMatrix::translate(glvector v) {
    translate(m, v);
}

// There is a single slot, not a stack: a second push overwrites the first, and pop can restore the
// same matrix repeatedly.
void GLMatrix::push() {
    copyMatrix(m, saved);
}

void GLMatrix::pop() {
    copyMatrix(saved, m);
}

glvector GLMatrix::transformPoint(glvector v) const {
    glvector out;
    Kazmath::kmVec3Mat4Multiply(&out, &v, m);
    return out;
}

void GLMatrix::copyMatrix(const float* src, float* dst) {
    Kazmath::copyMatrix(src, dst);
}

void GLMatrix::swap(int i, int j, float* m) {
    std::swap(m[i], m[j]);
}

void GLMatrix::transpose(float* m) {
    for (int column = 0; column < 4; ++column) {
        // Starting past the diagonal swaps each pair once, such as elements 1 and 4; covering all
        // rows would swap each pair back.
        for (int row = column + 1; row < 4; ++row) {
            swap(column * 4 + row, row * 4 + column, m);
        }
    }
}

void GLMatrix::populateOrtho(float* m, float left, float right, float bottom, float top, float near,
                             float far) {
    for (int i = 0; i < 16; ++i) {
        m[i] = 0.0f;
    }
    // Maps the box to -1..1 on each axis. With left 0 and right 640, m[0] is 0.003125 and m[12] is
    // -1, so x 0 gives -1 and x 640 gives 1. Equal opposite bounds would divide by zero.
    m[0] = 2.0f / (right - left);
    m[5] = 2.0f / (top - bottom);
    m[10] = -2.0f / (far - near);
    m[12] = -(right + left) / (right - left);
    m[13] = -(top + bottom) / (top - bottom);
    m[14] = -(far + near) / (far - near);
    m[15] = 1.0f;
}

void GLMatrix::poplate(float* m, float left, float right, float bottom, float top, float near,
                       float far) {
    for (int i = 0; i < 16; ++i) {
        m[i] = 0.0f;
    }
    m[0] = 2.0f * near / (right - left);
    m[5] = 2.0f * near / (top - bottom);
    m[8] = (right + left) / (right - left);
    m[9] = (top + bottom) / (top - bottom);
    m[10] = -(far + near) / (far - near);
    // Copies -z into w, so the later division by w shrinks distant points. A point at z = -near
    // ends at depth -1 and one at z = -far at 1.
    m[11] = -1.0f;
    m[14] = -2.0f * far * near / (far - near);
}

// Writes the camera's right, up and backward axes as columns. The forward direction must not be
// zero or parallel to up, or the cross product has no direction to normalize.
void GLMatrix::populate(float* m, glvector forward, glvector up) {
    const glvector f = GLMatrixMath::vectorNormalize(forward);
    const glvector r = GLMatrixMath::vectorNormalize(GLMatrixMath::vectorCross(f, up));
    const glvector u = GLMatrixMath::vectorCross(r, f);
    const float columns[16] = {r.x,  r.y,  r.z,  0.0f, u.x,  u.y,  u.z,  0.0f,
                               -f.x, -f.y, -f.z, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f};
    copyMatrix(columns, m);
}

void GLMatrix::populate(float* m, glvector target, glvector eye, glvector up) {
    populate(m, GLMatrixMath::vectorDifference(target, eye), up);
    // The axes are perpendicular unit vectors, so transposing inverts the rotation and turns
    // camera axes into a world-to-camera matrix. The move by -eye comes after, so that it acts on
    // points before the rotation does.
    transpose(m);
    translate(m, GLMatrixMath::vectorNegate(eye));
}

// Equals multiplying by a translation on the right, so the offset passes through the existing
// transform: after a scale of 2 in x, moving by 5 adds 10 to m[12]. Only the last column is
// written and only the other three are read, so no temporary is needed.
void GLMatrix::translate(float* m, glvector v) {
    for (int row = 0; row < 4; ++row) {
        m[12 + row] += v.x * m[row] + v.y * m[4 + row] + v.z * m[8 + row];
    }
}

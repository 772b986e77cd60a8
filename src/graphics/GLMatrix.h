// A 4 x 4 float matrix in the column-major layout GL expects (element 12, 13, 14 is the
// translation), with a one-level save slot. Products are formed so that the right-hand matrix
// applies to a point first: to scale and rotate about p, M := M x T(p) x R x S x T(-p).
//
// The identity flag records that populateIdentity wrote m. Only populateIdentity sets it;
// populateZero and every populateFrom..., populateOrtho... and look-at builder clear it; the
// in-place products (multiply, translate) leave it alone. populateIdentity does nothing while
// the flag is set, so code that resets a matrix calls populateZero() first (or resetIdentity()).
#pragma once

#include "graphics/GLMatrixMath.h"

class GLMatrix {
public:
    static const float identityContents[16];

    float m[16];
    float saved[16];

    // Holds the identity, with the identity flag cleared.
    GLMatrix();

    void populateZero();
    // Writes the identity unless the identity flag is already set.
    void populateIdentity();
    // populateZero() then populateIdentity(): always leaves the identity.
    void resetIdentity();
    bool isIdentity() const { return identity; }

    // Identity with m[12..14] = v; a zero v gives the identity.
    void populateFromTranslation(glvector v);
    // Identity with v on the diagonal; v = (1, 1, 1) gives the identity.
    void populateFromScale(glvector v);
    // v holds angles in degrees about x, y and z, applied in the order y, x, z.
    void populateFromRotation(glvector v);
    // The orthographic projection of the box [left, right] x [bottom, top] x [-near, -far].
    void populateOrthoFromFrustum(float left, float right, float bottom, float top, float near,
                                  float far);
    // The perspective projection of the frustum.
    void populateFromFrustum(float left, float right, float bottom, float top, float near,
                             float far);
    // A view matrix looking from eye at target with the given up direction.
    void populateToLookAt(glvector target, glvector eye, glvector up);

    // m := m x other.
    void multiply(const GLMatrix& other);
    // m := m x T(v).
    void translate(glvector v);

    // push copies m into the save slot; pop copies it back.
    void push();
    void pop();

    // Transforms the point (x, y, z, 1) by m.
    glvector transformPoint(glvector v) const;

    // Raw helpers over 16-float column-major arrays.
    static void copyMatrix(const float* src, float* dst);
    static void swap(int i, int j, float* m);
    static void transpose(float* m);
    static void populateOrtho(float* m, float left, float right, float bottom, float top,
                              float near, float far);
    static void poplate(float* m, float left, float right, float bottom, float top, float near,
                        float far);
    // A rotation that points -z along forward: columns 0, 1, 2 are r, u and -f, where
    // f = normalise(forward), r = normalise(f x up), u = r x f.
    static void populate(float* m, glvector forward, glvector up);
    // The look-at view: the rotation towards target - eye, transposed, then moved by -eye.
    static void populate(float* m, glvector target, glvector eye, glvector up);
    // m := m x T(v): adds v.x column 0 + v.y column 1 + v.z column 2 to column 3.
    static void translate(float* m, glvector v);

private:
    bool identity = false;
};

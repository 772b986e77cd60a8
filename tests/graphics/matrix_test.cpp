// The 4 x 4 matrix, the raw matrix routines and the vector helpers: the screen projection the
// renderer sets up, rotations, product order, the identity flag and the save slot.
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "graphics/GLMatrix.h"
#include "graphics/GLMatrixMath.h"
#include "graphics/Kazmath.h"
#include "graphics/Vec2.h"

namespace {

// An absolute tolerance, not a relative one, so it suits the small coordinates and entries
// compared here; a call can pass its own.
constexpr float kTolerance = 1e-4f;

// Checks each axis with a non-fatal expectation, so one failure still lets the other axes report.
// The vectors come by value, which lets callers write braced lists.
void expectNear(glvector actual, glvector expected, float tolerance = kTolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Both pointers must reach 16 floats. The index in a failure message is column * 4 + row, so
// element 14 is the z translation.
void expectMatrixNear(const float* actual, const float* expected) {
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(actual[i], expected[i], kTolerance) << "element " << i;
    }
}

// This helper and the next two start from a newly constructed matrix and return it by value, so a
// result can be passed straight to multiply or changed without touching another test's data.
GLMatrix translation(float x, float y, float z) {
    GLMatrix t;
    t.populateFromTranslation({x, y, z});
    return t;
}

GLMatrix scale(float x, float y, float z) {
    GLMatrix s;
    s.populateFromScale({x, y, z});
    return s;
}

// Angles are in degrees, one per axis, and all three are applied in a fixed order that the
// rotation cases below pin down.
GLMatrix rotation(float x, float y, float z) {
    GLMatrix r;
    r.populateFromRotation({x, y, z});
    return r;
}

// A matrix with no zero and no repeated entries, so that a wrong index or order shows.
GLMatrix distinctEntries(float base) {
    GLMatrix a;
    for (int i = 0; i < 16; ++i) {
        // For base 1 and i = 5 this is 1 + 25 % 7 - 2.5 = 2.5. With the bases used here, each
        // entry is a multiple of a quarter, which a float holds exactly. Writing to m directly
        // does not touch the identity flag.
        a.m[i] = base + static_cast<float>(i * i % 7) - 0.5f * static_cast<float>(i);
    }
    return a;
}

// The renderer's projection and view: a 640 x 960 logical screen, y up.
class ScreenProjectionTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so a test may change these matrices without
    // affecting another.
    ScreenProjectionTest() {
        projection.populateOrthoFromFrustum(-320, 320, -480, 480, 0.1f, 1000);
        // The point looked at comes first and the eye second: the eye stands at z = 500 and looks
        // along -z at the centre of the screen. Swapping the two would turn the view round and
        // mirror x.
        view.populateToLookAt({320, 480, 0}, {320, 480, 500}, {0, 1, 0});
        pmw = projection;
        // multiply works in place, so the product is built in a copy and projection keeps its own
        // entries for the test that reads them. With the view on the right, points go through the
        // view first and the projection second.
        pmw.multiply(view);
    }
    GLMatrix projection;
    GLMatrix view;
    GLMatrix pmw;
};

// Take the point (160, 720, 0): the view moves it to (-160, 240, -500), then the projection scales
// x by 2 / 640 and y by 2 / 960, giving -0.5 and 0.5.
TEST_F(ScreenProjectionTest, LogicalScreenFillsClipSpace) {
    struct Case {
        glvector logical;
        float clipX;
        float clipY;
    };
    const Case cases[] = {
        {{0, 0, 0}, -1, -1},  {{640, 960, 0}, 1, 1}, {{320, 480, 0}, 0, 0},
        {{640, 0, 0}, 1, -1}, {{0, 960, 0}, -1, 1},  {{160, 720, 0}, -0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        // An orthographic projection leaves w at 1, so the transformed point is already in clip
        // space and needs no division.
        const glvector clip = pmw.transformPoint(c.logical);
        EXPECT_NEAR(clip.x, c.clipX, kTolerance) << c.logical.x << "," << c.logical.y;
        EXPECT_NEAR(clip.y, c.clipY, kTolerance) << c.logical.x << "," << c.logical.y;
        // The screen plane lies between the near and far planes.
        EXPECT_GT(clip.z, -1.0f);
        // The screen plane is 500 in front of the eye, so its depth is (2 * 500 - 1000.1) / 999.9,
        // about -0.0001: almost midway between the limits.
        EXPECT_LT(clip.z, 1.0f);
    }
}

TEST_F(ScreenProjectionTest, OrthographicEntries) {
    // Column by column; only the diagonal and the translation column are set.
    float expected[16] = {};
    // The scales are 2 / (right - left) and 2 / (top - bottom). The bounds are symmetric about
    // zero, so the x and y translations, elements 12 and 13, stay 0.
    expected[0] = 2.0f / 640;
    expected[5] = 2.0f / 960;
    // Depth uses far - near = 999.9 and far + near = 1000.1. The minus sign maps the view's
    // forward direction, -z, to increasing depth.
    expected[10] = -2.0f / 999.9f;
    expected[14] = -1000.1f / 999.9f;
    expected[15] = 1;
    expectMatrixNear(projection.m, expected);
}

TEST(LookAtTest, ViewSeesForwardAsMinusZ) {
    // Looking from the origin along +x with y up: the target ends up straight ahead (-z),
    // +z of the world to the right (+x) and up stays up.
    GLMatrix view;
    // The target is (5, 0, 0) and the eye is the origin. Right is forward cross up, (1, 0, 0) x
    // (0, 1, 0) = (0, 0, 1), which is why world +z lands on view +x.
    view.populateToLookAt({5, 0, 0}, {0, 0, 0}, {0, 1, 0});
    expectNear(view.transformPoint({5, 0, 0}), {0, 0, -5});
    expectNear(view.transformPoint({0, 0, 1}), {1, 0, 0});
    expectNear(view.transformPoint({0, 2, 0}), {0, 2, 0});

    // An eye away from the origin is moved to the origin of the view.
    GLMatrix moved;
    moved.populateToLookAt({10, 20, 0}, {10, 20, 7}, {0, 1, 0});
    expectNear(moved.transformPoint({10, 20, 7}), {0, 0, 0});
    // Relative to the eye at (10, 20, 7) this point is (1, 2, -7). The view looks along -z with y
    // up, so its axes match the world's and the offset comes through unchanged.
    expectNear(moved.transformPoint({11, 22, 0}), {1, 2, -7});
}

TEST(RotationTest, AnglesInDegreesTurnPointsRightHanded) {
    struct Case {
        glvector angles;
        glvector point;
        glvector expected;
    };
    const Case cases[] = {
        {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},  // counter-clockwise on a y-up screen
        {{0, 0, -90}, {1, 0, 0}, {0, -1, 0}},
        {{0, 0, 180}, {0, 1, 0}, {0, -1, 0}},
        {{90, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {{0, 90, 0}, {1, 0, 0}, {0, 0, -1}},
        {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},
        // z applies first, then x, then y: (1,0,0) -z-> (0,1,0) -x-> (0,0,1).
        {{90, 0, 90}, {1, 0, 0}, {0, 0, 1}},
        // (1,0,0) -z-> (0,1,0) -x-> (0,0,1) -y-> (1,0,0).
        {{90, 90, 90}, {1, 0, 0}, {1, 0, 0}},
        {{0, 0, 0}, {3, 4, 5}, {3, 4, 5}},
    };
    for (const Case& c : cases) {
        const glvector got = rotation(c.angles.x, c.angles.y, c.angles.z).transformPoint(c.point);
        // The comparison happens inside expectNear, whose own message cannot tell which row of the
        // table failed; the trace adds the angles to it.
        SCOPED_TRACE(testing::Message()
                     << "angles " << c.angles.x << "," << c.angles.y << "," << c.angles.z);
        expectNear(got, c.expected);
    }
}

// The comparison is exact because the sine and cosine of zero are exactly 0 and 1, so no rounding
// should creep in. A zero with a minus sign still compares equal.
TEST(RotationTest, ZeroAnglesGiveTheExactIdentity) {
    const GLMatrix r = rotation(0, 0, 0);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(r.m[i], GLMatrix::identityContents[i]) << "element " << i;
    }
}

// isIdentity reports a stored flag and does not inspect the entries, so false does not mean that
// the matrix differs from the identity.
TEST(IdentityFlagTest, NewMatrixHoldsIdentityWithFlagCleared) {
    GLMatrix a;
    EXPECT_FALSE(a.isIdentity());
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(a.m[i], GLMatrix::identityContents[i]);
    }
    a.populateIdentity();
    EXPECT_TRUE(a.isIdentity());
}

TEST(IdentityFlagTest, InPlaceProductsKeepTheFlagSoIdentityNeedsZeroFirst) {
    GLMatrix a;
    a.populateIdentity();
    a.multiply(translation(3, 4, 5));
    a.translate({1, 0, 0});
    // The entries now hold a move by (3 + 1, 4, 5), yet the flag is still set. Code that uses
    // isIdentity to skip work after an in-place product would lose that move.
    EXPECT_TRUE(a.isIdentity());

    // The flag still claims identity: populateIdentity leaves the product alone.
    a.populateIdentity();
    expectNear(a.transformPoint({0, 0, 0}), {4, 4, 5});

    // Clearing the flag is what makes the next populateIdentity write its entries instead of
    // returning with the old ones.
    a.populateZero();
    EXPECT_FALSE(a.isIdentity());
    a.populateIdentity();
    EXPECT_TRUE(a.isIdentity());
    expectMatrixNear(a.m, GLMatrix::identityContents);

    GLMatrix b;
    b.populateIdentity();
    b.translate({7, 0, 0});
    // Unlike populateIdentity, resetIdentity restores the entries even after an in-place product
    // that left the flag set.
    b.resetIdentity();
    expectMatrixNear(b.m, GLMatrix::identityContents);
}

TEST(IdentityFlagTest, EveryBuilderClearsTheFlag) {
    // Each builder writes a matrix that may or may not be the identity.
    // clang-format off
    const std::vector<std::pair<const char*, std::function<void(GLMatrix&)>>> builders = {
        {"zero", [](GLMatrix& m) { m.populateZero(); }},
        {"translation", [](GLMatrix& m) { m.populateFromTranslation({0, 0, 0}); }},
        {"scale", [](GLMatrix& m) { m.populateFromScale({1, 1, 1}); }},
        {"rotation", [](GLMatrix& m) { m.populateFromRotation({0, 0, 0}); }},
        {"ortho", [](GLMatrix& m) { m.populateOrthoFromFrustum(-1, 1, -1, 1, 1, 2); }},
        {"frustum", [](GLMatrix& m) { m.populateFromFrustum(-1, 1, -1, 1, 1, 2); }},
        {"look-at", [](GLMatrix& m) { m.populateToLookAt({0, 0, -1}, {0, 0, 0}, {0, 1, 0}); }},
    };
    // clang-format on
    for (const auto& [name, build] : builders) {
        GLMatrix m;
        // The flag is set before each builder runs, since a new matrix starts with it cleared and
        // a builder that left it alone would otherwise pass.
        m.populateIdentity();
        build(m);
        EXPECT_FALSE(m.isIdentity()) << name;
        // With the flag cleared, populateIdentity writes the identity again.
        m.m[12] = 9;
        // The 9 written just before guarantees that the matrix is not the identity, even after
        // builders whose arguments produce one, so a skipped write would show.
        m.populateIdentity();
        expectMatrixNear(m.m, GLMatrix::identityContents);
    }
}

TEST(BuilderTest, TranslationAndScale) {
    expectNear(translation(3, -4, 5).transformPoint({1, 1, 1}), {4, -3, 6});
    expectNear(scale(2, 3, 4).transformPoint({1, 1, 1}), {2, 3, 4});
    expectMatrixNear(translation(0, 0, 0).m, GLMatrix::identityContents);
    expectMatrixNear(scale(1, 1, 1).m, GLMatrix::identityContents);
    // A scale to zero on one axis is still built.
    expectNear(scale(2, 2, 0).transformPoint({1, 1, 1}), {2, 2, 0});
}

// With near 1 and far 10, clip z is (-11 * z - 20) / 9. At z = -1 that is -1 with w = 1; at z =
// -10 it is 10 with w = 10, so the division gives 1.
TEST(BuilderTest, FrustumMapsNearAndFarPlanesToDepthLimits) {
    GLMatrix f;
    f.populateFromFrustum(-2, 2, -1, 1, 1, 10);
    // Clip w is -z for this matrix; divide by it as the GPU would.
    struct Case {
        glvector eyePoint;
        glvector ndc;
    };
    const Case cases[] = {
        {{0, 0, -1}, {0, 0, -1}},
        {{0, 0, -10}, {0, 0, 1}},
        {{2, 1, -1}, {1, 1, -1}},
        {{-20, -10, -10}, {-1, -1, 1}},
    };
    for (const Case& c : cases) {
        const glvector clip = f.transformPoint(c.eyePoint);
        // transformPoint returns only x, y and z, so w is worked out from the eye point. It is
        // positive for points in front of the eye.
        const float w = -c.eyePoint.z;
        expectNear({clip.x / w, clip.y / w, clip.z / w}, c.ndc);
    }
}

// The point (1, 1, 0) shows the order: scaling first gives x = 1 * 2 + 10 = 12, moving first gives
// x = (1 + 10) * 2 = 22.
TEST(ProductTest, RightHandMatrixAppliesFirst) {
    // T x S: scale first, then move.
    GLMatrix ts = translation(10, 0, 0);
    ts.multiply(scale(2, 2, 2));
    expectNear(ts.transformPoint({1, 1, 0}), {12, 2, 0});

    GLMatrix st = scale(2, 2, 2);
    st.multiply(translation(10, 0, 0));
    expectNear(st.transformPoint({1, 1, 0}), {22, 2, 0});
}

// The calls read in the reverse of the order in which they act. (11, 10) becomes (1, 0) relative
// to p, (2, 0) after the scale, (0, 2) after the turn and (10, 12) after moving back.
TEST(ProductTest, ScaleAndRotateAboutAnAnchorPoint) {
    // The renderer's M := T(p) x R x S x T(-p): p stays put, other points turn about it.
    GLMatrix m = translation(10, 10, 0);
    m.multiply(rotation(0, 0, 90));
    m.multiply(scale(2, 2, 1));
    m.multiply(translation(-10, -10, 0));
    expectNear(m.transformPoint({10, 10, 0}), {10, 10, 0});
    expectNear(m.transformPoint({11, 10, 0}), {10, 12, 0});
    expectNear(m.transformPoint({10, 13, 0}), {4, 10, 0});
}

TEST(ProductTest, AssociativeAndSafeWhenTheOutputIsAnInput) {
    const GLMatrix a = distinctEntries(1);
    const GLMatrix b = distinctEntries(-2);
    const GLMatrix c = distinctEntries(0.25f);

    float ab[16], abThenC[16], bc[16], aThenBc[16];
    Kazmath::kmMat4Multiply(ab, a.m, b.m);
    Kazmath::kmMat4Multiply(abThenC, ab, c.m);
    Kazmath::kmMat4Multiply(bc, b.m, c.m);
    Kazmath::kmMat4Multiply(aThenBc, a.m, bc);
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(abThenC[i], aThenBc[i], 1e-2f) << "element " << i;
    }

    // Element (row 0, column 1) of a x b is row 0 of a dotted with column 1 of b.
    const float expected01 = a.m[0] * b.m[4] + a.m[4] * b.m[5] + a.m[8] * b.m[6] + a.m[12] * b.m[7];
    // Storage is column by column, so row 0 of column 1 is element 1 * 4 + 0 = 4, while a row of a
    // is read in steps of four.
    EXPECT_NEAR(ab[4], expected01, kTolerance);

    float left[16], right[16];
    // copyMatrix takes the source first and the destination second, the opposite of
    // kmMat4Multiply, which takes its output first.
    Kazmath::copyMatrix(a.m, left);
    Kazmath::copyMatrix(b.m, right);
    // The output is the left input here and the right input further down. A product written entry
    // by entry into its output would read values it had already replaced, so the routine must not
    // depend on separate arrays.
    Kazmath::kmMat4Multiply(left, left, b.m);
    expectMatrixNear(left, ab);
    Kazmath::kmMat4Multiply(right, a.m, right);
    expectMatrixNear(right, ab);

    Matrix16 ra, rb, rout;
    Kazmath::copyMatrix(a.m, ra.m);
    Kazmath::copyMatrix(b.m, rb.m);
    // The Matrix16 overload keeps the same argument order: output, left, right.
    Kazmath::kmMat4Multiply(&rout, &ra, &rb);
    expectMatrixNear(rout.m, ab);
}

TEST(ProductTest, TranslateMultipliesOnTheRight) {
    GLMatrix viaTranslate = distinctEntries(3);
    // The copy is taken before translate changes the original, so both routes start from the same
    // entries.
    GLMatrix viaProduct = viaTranslate;
    viaTranslate.translate({2, -3, 0.5f});
    viaProduct.multiply(translation(2, -3, 0.5f));
    expectMatrixNear(viaTranslate.m, viaProduct.m);

    // On a scale, the move is scaled too: S x T.
    GLMatrix s = scale(2, 3, 4);
    s.translate({1, 1, 1});
    // The origin first moves to (1, 1, 1) and is then scaled to (2, 3, 4).
    expectNear(s.transformPoint({0, 0, 0}), {2, 3, 4});
}

TEST(MatrixTest, TransposeAndSwap) {
    float m[16];
    for (int i = 0; i < 16; ++i) {
        m[i] = static_cast<float>(i);
    }
    GLMatrix::transpose(m);
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            // Each entry started out equal to its own index, so the value names where it came
            // from: element 4, column 1 row 0, must now hold 1.
            EXPECT_EQ(m[column * 4 + row], static_cast<float>(row * 4 + column));
        }
    }
    // swap takes two element indices, not rows or columns.
    GLMatrix::swap(0, 15, m);
    EXPECT_EQ(m[0], 15.0f);
    EXPECT_EQ(m[15], 0.0f);
}

// The second push replaces the first, so pop brings back the scaled matrix: (1, 0, 0) goes to (5,
// 0, 0), then (6, 2, 3). The unscaled one would give (2, 2, 3). The second pop gives the same
// result, so popping does not empty the slot and calls cannot be nested.
TEST(MatrixTest, PushAndPopKeepOneSavedMatrix) {
    GLMatrix a = translation(1, 2, 3);
    a.push();
    a.multiply(scale(5, 5, 5));
    a.push();
    a.populateZero();
    a.pop();
    expectNear(a.transformPoint({1, 0, 0}), {6, 2, 3});
    a.populateZero();
    a.pop();
    expectNear(a.transformPoint({1, 0, 0}), {6, 2, 3});
}

TEST(PointTransformTest, BothFormsAgreeAndIgnoreTheBottomRow) {
    GLMatrix m = translation(1, 2, 3);
    m.multiply(rotation(0, 0, 90));
    m.m[3] = 7;  // a perspective row is not divided by
    const glvector in{4, 5, 6};
    glvector out;
    Kazmath::kmVec3Mat4Multiply(&out, &in, m.m);
    float x = 4, y = 5, z = 6;
    // This form overwrites its x, y and z arguments with the result. The turn takes (4, 5, 6) to
    // (-5, 4, 6) and the move to (-4, 6, 9); with the 7 in the bottom row, w would be 29, so a
    // division would be obvious.
    Kazmath::kmVec3Mat4Multiply(x, y, z, m.m);
    expectNear(out, {-4, 6, 9});
    expectNear({x, y, z}, {-4, 6, 9});
}

// The plain difference is shifted by a period when it passes half of one: 350 - 10 = 340 becomes
// -20, and with period 4, 3 - 0 becomes -1. Exactly half, 180, keeps its sign.
TEST(VectorMathTest, CyclicDifferenceStaysWithinHalfAPeriod) {
    struct Case {
        float a, b, period, expected;
    };
    const Case cases[] = {
        {350, 10, 360, -20}, {10, 350, 360, 20}, {90, 0, 360, 90}, {200, 0, 360, -160},
        {-200, 0, 360, 160}, {180, 0, 360, 180}, {5, 5, 360, 0},   {3, 0, 4, -1},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(GLMatrixMath::cyclicDifference(c.a, c.b, c.period), c.expected)
            << c.a << " - " << c.b << " mod " << c.period;
    }
    // Each axis is wrapped separately with a period of 360: 0 - 270 = -270 becomes 90.
    expectNear(GLMatrixMath::vectorRotationalDifference({350, 0, 90}, {10, 270, 0}), {-20, 90, 90});
}

TEST(VectorMathTest, Helpers) {
    using M = GLMatrixMath;
    expectNear(M::vectorCross({1, 0, 0}, {0, 1, 0}), {0, 0, 1});
    expectNear(M::vectorCross({0, 1, 0}, {1, 0, 0}), {0, 0, -1});
    EXPECT_FLOAT_EQ(M::vectorDot({1, 2, 3}, {4, -5, 6}), 12);
    EXPECT_FLOAT_EQ(M::vectorLength({3, 4, 12}), 13);
    EXPECT_NEAR(M::vectorLength(M::vectorUnitCube), M::unitCubeLength, 1e-6f);
    EXPECT_FLOAT_EQ(M::vectorDistance({1, 1, 1}, {4, 5, 1}), 5);
    expectNear(M::vectorNormalize({0, 3, 4}), {0, 0.6f, 0.8f});
    // A zero vector has no direction and must come back as zero; dividing by its length would give
    // NaN, which fails the comparison.
    expectNear(M::vectorNormalize(M::vectorZero), M::vectorZero);
    // Invert means the reciprocal of each component, not a change of sign, which is what
    // vectorNegate does.
    expectNear(M::vectorInvert({2, -4, 0.5f}), {0.5f, -0.25f, 2});
    expectNear(M::vectorNegate(M::vectorUnitXPositive), M::vectorUnitXNegative);
    expectNear(M::vectorDifference({5, 5, 5}, {1, 2, 3}), {4, 3, 2});
    expectNear(M::vectorScale({1, 2, 3}, {2, 3, 4}), {2, 6, 12});
    expectNear(M::vectorScaleUniform({1, 2, 3}, -2), {-2, -4, -6});
    expectNear(M::vectorMinimize({1, 5, -3}, {2, 4, -4}), {1, 4, -4});
    expectNear(M::vectorMaximize({1, 5, -3}, {2, 4, -4}), {2, 5, -3});
    EXPECT_EQ(M::mathMin(2, -1), -1);
    EXPECT_EQ(M::mathMax(2, -1), 2);
    EXPECT_TRUE(M::vectorsAreEqual(M::vectorMake(1, 2, 3), {1, 2, 3}));
    EXPECT_FALSE(M::vectorsAreEqual({1, 2, 3}, {1, 2, 3.0001f}));

    const glvector a{0.1f, 0.2f, 0.3f};
    const glvector b{10.7f, -3.3f, 1e6f};
    // Both ends must be hit exactly, without a tolerance. A form such as a + (b - a) * t can miss
    // b by a rounding step when the components differ greatly in size.
    EXPECT_TRUE(M::vectorsAreEqual(M::vectorLerp(a, b, 0), a));
    EXPECT_TRUE(M::vectorsAreEqual(M::vectorLerp(a, b, 1), b));
    expectNear(M::vectorLerp({0, 0, 0}, {10, 20, -30}, 0.25f), {2.5f, 5, -7.5f});
}

TEST(Vec2Test, ConstructorsAndCell) {
    const Vec2 zero;
    EXPECT_EQ(zero.x, 0);
    EXPECT_EQ(zero.y, 0);
    EXPECT_EQ(zero.getRow(), 0);
    EXPECT_EQ(zero.getCol(), 0);

    const Vec2 v(3, 4);
    EXPECT_EQ(v.row, 3);
    EXPECT_EQ(v.col, 4);

    // cell fills only the row and column and leaves x and y at 0, whereas the two-argument
    // constructor also sets the row and column from its arguments.
    const Vec2 c = Vec2::cell(5, 7);
    EXPECT_EQ(c.x, 0);
    EXPECT_EQ(c.y, 0);
    EXPECT_EQ(c.getRow(), 5);
    EXPECT_EQ(c.getCol(), 7);
}

TEST(Vec2Test, Operations) {
    const Vec2 a(3, 4);
    const Vec2 b(1, 1);
    EXPECT_FLOAT_EQ(a.getLength(), 5);
    EXPECT_FLOAT_EQ(a.dot(b), 7);
    // The cross product is the signed scalar x1 * y2 - y1 * x2, here 3 * 1 - 4 * 1 = -1, so
    // swapping the operands flips the sign.
    EXPECT_FLOAT_EQ(a.cross(b), -1);
    EXPECT_FLOAT_EQ(b.cross(a), 1);

    // sub leaves its operands alone and returns a reference to one shared static object. The next
    // sub overwrites it, so a caller that needs the result for longer must copy it.
    Vec2& d = a.sub(b);
    EXPECT_EQ(&d, &Vec2::static_vec2);
    EXPECT_FLOAT_EQ(d.x, 2);
    EXPECT_FLOAT_EQ(d.y, 3);
    // The shared result may be an operand of the next sub.
    Vec2::static_vec2.sub(b);
    // The shared vector held (2, 3), so subtracting (1, 1) gives (1, 2); d refers to the same
    // object and changes with it.
    EXPECT_FLOAT_EQ(Vec2::static_vec2.x, 1);
    EXPECT_FLOAT_EQ(Vec2::static_vec2.y, 2);

    Vec2 n(0, -2);
    n.normalize();
    EXPECT_FLOAT_EQ(n.x, 0);
    EXPECT_FLOAT_EQ(n.y, -1);
    Vec2 z;
    // A zero-length vector stays at zero, so callers need no check of their own before
    // normalizing.
    z.normalize();
    EXPECT_EQ(z.x, 0);
    EXPECT_EQ(z.y, 0);
}

}  // namespace

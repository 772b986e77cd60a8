// Three-component vectors (`glvector`) and the small vector helpers the matrix builders and the
// sprite transforms use. Everything is by value; nothing here allocates or keeps state.
#pragma once

struct glvector {
    float x;
    float y;
    float z;
};

class GLMatrixMath {
public:
    // Constants the translation and scale builders compare their arguments with.
    static constexpr glvector vectorZero{0.0f, 0.0f, 0.0f};
    static constexpr glvector vectorUnitCube{1.0f, 1.0f, 1.0f};
    static constexpr float unitCubeLength = 1.7320508f;  // the length of vectorUnitCube
    static constexpr glvector vectorUnitXPositive{1.0f, 0.0f, 0.0f};
    static constexpr glvector vectorUnitXNegative{-1.0f, 0.0f, 0.0f};
    static constexpr glvector vectorUnitYPositive{0.0f, 1.0f, 0.0f};
    static constexpr glvector vectorUnitYNegative{0.0f, -1.0f, 0.0f};
    static constexpr glvector vectorUnitZPositive{0.0f, 0.0f, 1.0f};
    static constexpr glvector vectorUnitZNegative{0.0f, 0.0f, -1.0f};

    static glvector vectorMake(float x, float y, float z);
    // Exact float equality of all three components.
    static bool vectorsAreEqual(glvector a, glvector b);
    static float vectorLength(glvector v);
    // v divided by its length; a zero vector is returned unchanged.
    static glvector vectorNormalize(glvector v);
    static glvector vectorNegate(glvector v);
    // (1/x, 1/y, 1/z).
    static glvector vectorInvert(glvector v);
    // a - b.
    static glvector vectorDifference(glvector a, glvector b);
    static float vectorDistance(glvector a, glvector b);
    // Component-wise product.
    static glvector vectorScale(glvector v, glvector scale);
    static glvector vectorScaleUniform(glvector v, float scale);
    static glvector vectorAdd(glvector a, glvector b);
    static float vectorDot(glvector a, glvector b);
    static glvector vectorCross(glvector a, glvector b);
    // a at t = 0, b at t = 1, a + (b - a) * t between and beyond.
    static glvector vectorLerp(glvector a, glvector b, float t);
    static float mathMin(float a, float b);
    static float mathMax(float a, float b);
    // Component-wise minimum and maximum.
    static glvector vectorMinimize(glvector a, glvector b);
    static glvector vectorMaximize(glvector a, glvector b);
    // a - b brought into [-period/2, period/2] by adding or subtracting one period, so that
    // angles 350 and 10 are 20 apart rather than 340.
    static float cyclicDifference(float a, float b, float period);
    // cyclicDifference with period 360 on each component (angles in degrees).
    static glvector vectorRotationalDifference(glvector a, glvector b);
};

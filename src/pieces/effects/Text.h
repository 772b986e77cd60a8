// A rising score number: the points just earned, drawn from a digit set where they were
// earned. It stays at full strength for 15 updates, then fades by 0.05 per update and ends
// when it has faded out (35 updates in all).
#pragma once

#include <vector>

#include "pieces/effects/LightBase.h"
#include "pieces/objects/ObjType.h"

class TextureGL;

class Text : public LightBase {
public:
    enum TextState { SHOWING = 1, FADING = 2 };
    static constexpr int kDepth = 2000;
    static constexpr int kShowFrames = 14;
    static constexpr float kFadeStep = 0.05f;
    // Digits overlap by this much.
    static constexpr int kDigitOverlap = 5;

    void init(INIT_LIGHT_DATA& data) override;
    void updata(int arg) override;
    void draw() override;
    int getType() override { return OBJ_TEXT; }

    // Builds and starts a number at (x, y) drawn with the digit set.
    static Text* show(int number, int x, int y, const std::vector<TextureGL*>& digits,
                      MapLayer* map);

    // Draws the number's digits, units on the right, centred on x as a block.
    void drawNumber(const std::vector<TextureGL*>& digitSet, int atX, int atY, float red,
                    float green, float blue, float alphaValue);

    int getValue() const { return value; }
    int getDigitCount() const { return digitCount; }
    float getAlpha() const { return alpha; }
    int getTextState() const { return textState; }

private:
    std::vector<TextureGL*> digits;
    int value = 0;
    int digitCount = 1;
    float alpha = 1.0f;
    int frames = 0;
    int textState = SHOWING;
};

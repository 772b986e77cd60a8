// The rising score number: its life and its digits.
#include "pieces/effects/Text.h"

#include "board/ObjControl.h"
#include "graphics/GraphicsGL.h"
#include "graphics/TextureGL.h"

// Shows a number at full strength for a while, then fades it out. show fills a record, gets a text
// from the registry and runs init, which fixes the value and its digit count. updata counts frames
// and then lowers alpha, which draw passes on to drawNumber.
Text* Text::show(int number, int x, int y, const std::vector<TextureGL*>& digits, MapLayer* map) {
    INIT_LIGHT_DATA data;
    data.x = x;
    data.y = y;
    data.number = number;
    data.digits = digits;
    data.map = map;
    Text* text = ObjControl::buildText();
    text->init(data);
    return text;
}

void Text::init(INIT_LIGHT_DATA& data) {
    x = data.x;
    y = data.y;
    z = kDepth;
    map = data.map;
    digits = data.digits;
    // A negative number is shown as 0.
    value = data.number < 0 ? 0 : data.number;
    digitCount = 1;
    // 250 leaves 25, then 2, then 0, which makes three digits; 0 skips the loop and keeps its one
    // digit.
    for (int rest = value / 10; rest > 0; rest /= 10) ++digitCount;
    alpha = 1.0f;
    frames = 0;
    textState = SHOWING;
}

void Text::updata(int) {
    if (textState == SHOWING) {
        frames += 1;
        if (frames > kShowFrames)
            textState = FADING;
        return;
    }
    alpha -= kFadeStep;
    if (alpha <= 0.0f) {
        alpha = 0.0f;
        dead = true;
    }
}

void Text::draw() {
    drawNumber(digits, x + getMapX(), y + getMapY(), 1.0f, 1.0f, 1.0f, alpha);
}

void Text::drawNumber(const std::vector<TextureGL*>& digitSet, int atX, int atY, float red,
                      float green, float blue, float alphaValue) {
    // A digit set that did not load draws nothing.
    if (digitSet.size() < 10 || digitSet[0] == nullptr)
        return;
    const int advance = digitSet[0]->getWidth() - kDigitOverlap;
    gltfcb record;
    record.red = red;
    record.green = green;
    record.blue = blue;
    record.alpha = alphaValue;
    // Pictures are anchored at their right edge, so the pen starts right of centre and moves left
    // from the units. With an advance of 30, three digits are drawn at atX + 45, + 15 and - 15.
    int pen = atX + digitCount * advance / 2;
    int rest = value;
    for (int k = 0; k < digitCount; ++k) {
        TextureGL* picture = digitSet[static_cast<size_t>(rest % 10)];
        if (picture != nullptr) {
            GraphicsGL::drawTexture(picture, pen, atY, record, GraphicsGL::RIGHT_CENTER);
        }
        rest /= 10;
        pen -= advance;
    }
}

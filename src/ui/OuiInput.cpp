// The input field and its bridge to the platform's text entry.
#include "ui/OuiInput.h"

#include "frame/KeyBoard.h"
#include "frame/Util.h"
#include "graphics/GraphicsGL.h"
#include "sprite/SpriteList.h"

// Draws a text box and lends itself to the keyboard bridge as observer. A touch in the box opens
// the text entry, textChange copies each edit into text, and editBoxReturn ends the exchange. The
// bridge pointer is tested before each use, so the field also works without one.
OuiInput::OuiInput(KeyBoard* keyboard, int x, int y, int width, int height)
    : keyboard(keyboard), x(x), y(y), width(width), height(height) {}

OuiInput::~OuiInput() {
    // Another field may have become the observer since, and closing the bridge then would end that
    // field's entry.
    if (keyboard && keyboard->getObserver() == this)
        keyboard->close();
}

void OuiInput::active() {
    if (keyboard)
        keyboard->open(this, x, y, width, height);
}

void OuiInput::draw() {
    GraphicsGL::setColor(128, 128, 128, 180);
    GraphicsGL::fillRect(x, y, width, height);
    GraphicsGL::setColor(0, 0, 0, 255);
    GraphicsGL::drawRect(x, y, width, height);
    if (SpriteList::font1 == nullptr)
        return;
    GraphicsGL::setFont(SpriteList::font1);
    GraphicsGL::setColor(255, 255, 255, 255);
    GraphicsGL::drawString(text, x + width / 2, y + height / 2, 5);
}

bool OuiInput::touchDown(int px, int py) {
    if (!Util::isBoxCollide(px, py, 1, 1, x, y, width, height))
        return false;
    active();
    return true;
}

void OuiInput::textChange(std::string&, std::string& newText) {
    text = newText;
}

void OuiInput::editBoxReturn(std::string& boxText) {
    text = boxText;
    // The text is stored first, so the listener can read it through getInputText.
    callListener();
    if (keyboard)
        keyboard->close();
}

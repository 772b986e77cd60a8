// The name entry and its login request.
#include "screens/InputName.h"

#include "data/OutputStream.h"
#include "frame/Scene.h"
#include "graphics/GraphicsGL.h"
#include "net/CmdLogin.h"
#include "screens/Waiting.h"
#include "sprite/SpriteList.h"
#include "ui/OuiInput.h"

// Shows a prompt over a text field and turns the confirmed text into a login request. The
// constructor builds the field and registers this layer as its listener, init activates it, and
// callBack receives its report. A name is sent before the waiting layer is added, and this layer
// is removed last.
InputName::InputName(KeyBoard* keyboard)
    : input(std::make_unique<OuiInput>(keyboard, 200, 480, 240, 40)) {
    input->addListener(this);
}

InputName::~InputName() = default;

void InputName::init() {
    input->active();
}

void InputName::draw() {
    // Without the font only the prompt is left out; the field is still drawn.
    if (SpriteList::font1 != nullptr) {
        GraphicsGL::setFont(SpriteList::font1);
        GraphicsGL::setColor(0, 0, 0, 255);
        GraphicsGL::drawString("press your name", 320, 560, 5);
    }
    input->draw();
}

void InputName::touchDown(int x, int y) {
    input->touchDown(x, y);
}

void InputName::callBack(OuiBase* source) {
    // Compares types, not pointers.
    if (source->getType() != input->getType())
        return;
    const std::string name = input->getInputText();
    if (!name.empty()) {
        OutputStream out;
        out.writeUTF(name);
        CmdLogin::getInstance()->send(1, out);
        Scene::addLayer(new Waiting);
    }
    Scene::removeLayer(this);
}

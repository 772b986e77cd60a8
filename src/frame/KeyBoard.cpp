// The text-entry bridge: opening, closing, and the relay of the box's events with their log
// lines.
#include "frame/KeyBoard.h"

#include <memory>

#include "frame/Util.h"

KeyBoard::KeyBoard() {
    auto box = std::make_unique<engine::TextEntryBox>(kBoxBackground, kBoxSize, kBoxSize);
    box->setPosition(0, 0);
    box->setDelegate(this);
    editBox = box.get();
    addChild(std::move(box));
    setVisible(false);
    // Neither the layer nor the box is drawn by the engine.
    setTraversal(false);
}

void KeyBoard::open(KeyBoardObserver* o, int x, int y, int w, int h) {
    observer = o;
    setVisible(true);
    editBox->setContentSize(static_cast<float>(w), static_cast<float>(h));
    editBox->setPosition(static_cast<float>(x), static_cast<float>(y));
    editBox->touchDownAction();
}

void KeyBoard::close() {
    observer = nullptr;
    setVisible(false);
    editBox->setContentSize(0, 0);
    editBox->setPosition(0, 0);
    // An input left open would keep showing and typing after its widget has gone.
    editBox->closeInput();
}

void KeyBoard::editingDidBegin(engine::TextEntryBox& box) {
    if (!relaying())
        return;
    Util::log("start edit");
    std::string t = box.text();
    observer->startEdit(t);
}

void KeyBoard::editingDidEnd(engine::TextEntryBox& box) {
    if (!relaying())
        return;
    Util::log("end edit");
    std::string t = box.text();
    observer->endEdit(t);
}

void KeyBoard::textChanged(engine::TextEntryBox& box, const std::string& newText) {
    if (!relaying())
        return;
    Util::log("textchanged");
    text = newText;
    std::string boxText = box.text();
    std::string changed = newText;
    observer->textChange(boxText, changed);
}

void KeyBoard::returnPressed(engine::TextEntryBox& box) {
    if (!relaying())
        return;
    Util::log("editboxreturn");
    std::string t = box.text();
    observer->editBoxReturn(t);
}

// The text input field: a grey box with a black outline and its text in white, which hands
// typing to the platform's text entry through the keyboard bridge and tells its listener when
// the player confirms. A field that goes away while the bridge still serves it closes the
// bridge first, so no later box event reaches it.
#pragma once

#include <string>

#include "frame/KeyBoardObserver.h"
#include "ui/OuiBase.h"

class KeyBoard;

class OuiInput : public OuiBase, public KeyBoardObserver {
public:
    // The box has its left-bottom corner at (x, y); the bridge is not owned and may be null
    // (then no text entry opens).
    OuiInput(KeyBoard* keyboard, int x, int y, int width, int height);
    ~OuiInput() override;
    OuiInput(const OuiInput&) = delete;
    OuiInput& operator=(const OuiInput&) = delete;

    int getType() override { return 2; }

    // Opens the platform's text entry over the box, with this field as its observer.
    void active();
    void draw();
    // Reopens the text entry when the touch falls in the box of width x height centred on
    // (x, y), as the field has always tested it; true then.
    bool touchDown(int px, int py);
    bool touchUp(int, int) { return false; }
    bool touchMove(int, int) { return false; }
    void updata() {}

    const std::string& getInputText() const { return text; }

    void textChange(std::string& boxText, std::string& newText) override;
    // Takes the text, tells the listener, then closes the text entry.
    void editBoxReturn(std::string& boxText) override;

private:
    std::string text;
    KeyBoard* keyboard;
    int x, y, width, height;
};

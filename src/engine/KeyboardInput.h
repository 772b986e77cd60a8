// What typing does to the box being edited, shared by every back end that has keys (SDL text
// input on the desktop, the scripted keyboard of headless runs): text arrives as UTF-8 and is
// appended, backspace removes the last whole character, return confirms and ends editing,
// escape ends editing without confirming. Each change reports the box's whole new text.
#pragma once

#include <string>

#include "engine/TextEntry.h"

namespace engine {

class KeyboardInput : public TextInput {
public:
    // Starts editing the box (ending any other box first) and reports that editing began.
    void open(TextEntryBox& box) override;
    // Stops editing the box without reporting anything.
    void close(TextEntryBox& box) override;
    TextEntryBox* editing() const override { return box_; }

    // Keys, applied to the box being edited; ignored when none is.
    void type(const std::string& utf8);
    void backspace();
    void pressReturn();
    void pressEscape();

    // The text without its last UTF-8 character.
    static std::string dropLastCharacter(const std::string& utf8);

protected:
    // The back end's own reaction to editing starting and stopping (SDL's text input on and
    // off); the default does nothing.
    virtual void onOpen(TextEntryBox&) {}
    virtual void onClose() {}

private:
    void finish();
    TextEntryBox* box_ = nullptr;
};

}  // namespace engine

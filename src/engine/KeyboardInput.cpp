// Typing into the box being edited.
#include "engine/KeyboardInput.h"

namespace engine {

void KeyboardInput::open(TextEntryBox& box) {
    if (box_ != nullptr && box_ != &box)
        finish();
    if (box_ == &box)
        return;  // already editing this box
    box_ = &box;
    onOpen(box);
    box.didBeginEditing();
}

void KeyboardInput::close(TextEntryBox& box) {
    if (box_ != &box)
        return;
    box_ = nullptr;
    onClose();
}

void KeyboardInput::type(const std::string& utf8) {
    if (box_ == nullptr || utf8.empty())
        return;
    box_->didChangeText(box_->text() + utf8);
}

void KeyboardInput::backspace() {
    if (box_ == nullptr || box_->text().empty())
        return;
    box_->didChangeText(dropLastCharacter(box_->text()));
}

void KeyboardInput::pressReturn() {
    if (box_ == nullptr)
        return;
    TextEntryBox* box = box_;
    box->didReturn();
    // The delegate may have closed the box already.
    if (box_ == box)
        finish();
}

void KeyboardInput::pressEscape() {
    if (box_ != nullptr)
        finish();
}

void KeyboardInput::finish() {
    TextEntryBox* box = box_;
    box_ = nullptr;
    onClose();
    box->didEndEditing();
}

std::string KeyboardInput::dropLastCharacter(const std::string& utf8) {
    if (utf8.empty())
        return utf8;
    size_t end = utf8.size() - 1;
    // Step back over continuation bytes (10xxxxxx) to the lead byte of the last character.
    while (end > 0 && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80) --end;
    if ((static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80)
        end = utf8.size() - 1;
    return utf8.substr(0, end);
}

}  // namespace engine

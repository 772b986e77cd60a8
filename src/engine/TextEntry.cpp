// The text-entry box: its touch-down action and the events its back end reports.
#include "engine/TextEntry.h"

#include "engine/Services.h"

namespace engine {

TextEntryBox::~TextEntryBox() {
    // A box that goes away while it is edited must not be reported to again.
    if (textInput().editing() == this)
        textInput().close(*this);
}

void TextEntryBox::touchDownAction() {
    textInput().open(*this);
}

void TextEntryBox::closeInput() {
    if (textInput().editing() == this)
        textInput().close(*this);
}

void TextEntryBox::didBeginEditing() {
    if (delegate_)
        delegate_->editingDidBegin(*this);
}

void TextEntryBox::didChangeText(const std::string& text) {
    text_ = text;
    if (delegate_)
        delegate_->textChanged(*this, text);
}

void TextEntryBox::didReturn() {
    if (delegate_)
        delegate_->returnPressed(*this);
}

void TextEntryBox::didEndEditing() {
    if (delegate_)
        delegate_->editingDidEnd(*this);
}

}  // namespace engine

// The engine's text-entry box and the platform's text input behind it. The game draws all of
// its own widgets, but typing needs the platform's keyboard: a TextEntryBox is a node with a
// rectangle (logical units, origin bottom-left) and a text; its touch-down action asks the
// installed TextInput to start editing at that rectangle. The TextInput (SDL text input on the
// desktop, a script in headless runs) then reports back through the box, which tells its
// delegate: editing began, the text changed, return was pressed, editing ended.
#pragma once

#include <string>

#include "engine/Node.h"

namespace engine {

class TextEntryBox;

// Receives the events of one box. Return is the one event every delegate must handle.
class TextEntryDelegate {
public:
    virtual ~TextEntryDelegate() = default;
    virtual void editingDidBegin(TextEntryBox&) {}
    virtual void editingDidEnd(TextEntryBox&) {}
    virtual void textChanged(TextEntryBox&, const std::string& text) = 0;
    virtual void returnPressed(TextEntryBox&) = 0;
};

class TextEntryBox : public Node {
public:
    // background: the picture behind the box (the platform may ignore it).
    TextEntryBox(std::string background, float width, float height)
        : background_(std::move(background)), width_(width), height_(height) {}
    ~TextEntryBox() override;

    void setDelegate(TextEntryDelegate* d) { delegate_ = d; }
    TextEntryDelegate* delegate() const { return delegate_; }
    void setContentSize(float w, float h) {
        width_ = w;
        height_ = h;
    }
    void setPosition(float x, float y) {
        x_ = x;
        y_ = y;
    }
    float x() const { return x_; }
    float y() const { return y_; }
    float width() const { return width_; }
    float height() const { return height_; }
    const std::string& background() const { return background_; }
    const std::string& text() const { return text_; }
    void setText(const std::string& t) { text_ = t; }

    // The box's touch-down action: opens the platform's text input at the box's rectangle.
    void touchDownAction();
    // Ends editing from the game's side (the widget is done); the input closes without
    // reporting anything further.
    void closeInput();

    // Called by the TextInput back end.
    void didBeginEditing();
    void didChangeText(const std::string& text);  // the whole new text
    void didReturn();
    void didEndEditing();

private:
    std::string background_;
    float x_ = 0, y_ = 0, width_, height_;
    std::string text_;
    TextEntryDelegate* delegate_ = nullptr;
};

// The platform's text input. It edits one box at a time: open starts editing the box (the
// back end calls didBeginEditing at once or when its dialog shows), close stops it silently.
class TextInput {
public:
    virtual ~TextInput() = default;
    virtual void open(TextEntryBox& box) = 0;
    virtual void close(TextEntryBox& box) = 0;
    // The box being edited, or null.
    virtual TextEntryBox* editing() const = 0;
};

// No keyboard: opening a box does nothing (the service used when no back end was installed).
class NullTextInput : public TextInput {
public:
    void open(TextEntryBox&) override {}
    void close(TextEntryBox&) override {}
    TextEntryBox* editing() const override { return nullptr; }
};

}  // namespace engine

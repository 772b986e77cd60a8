// The desktop's text input: SDL text input (IME-capable, UTF-8) for the box being edited. While
// a box is edited SDL's text events are typed into it, backspace removes a character, return
// (or keypad enter) confirms and Escape ends editing; those keys are then used up, so Escape
// closes the input and not the game. The text being composed in an input method is kept for
// the overlay. The host draws the overlay box at the rectangle (overlayRect) and tells SDL
// where it is, so an input method's candidate window opens beside it.
#pragma once

#include <functional>
#include <string>

#include "engine/KeyboardInput.h"

union SDL_Event;

namespace sdl {

// A rectangle in window pixels, origin top-left.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};

class SdlTextInput : public engine::KeyboardInput {
public:
    // toWindow maps the box's logical rectangle (origin bottom-left) to window pixels.
    using RectMapper = std::function<PixelRect(float x, float y, float w, float h)>;
    explicit SdlTextInput(RectMapper toWindow) : toWindow_(std::move(toWindow)) {}
    ~SdlTextInput() override;

    // Takes the event when it belongs to the editing (text, editing, and the four keys while
    // a box is edited); answers whether it did.
    bool handleEvent(const SDL_Event& event);

    // The overlay: where to draw it, the text so far and the part still being composed.
    PixelRect overlayRect() const;
    const std::string& composition() const { return composition_; }

protected:
    void onOpen(engine::TextEntryBox& box) override;
    void onClose() override;

private:
    RectMapper toWindow_;
    std::string composition_;
};

}  // namespace sdl

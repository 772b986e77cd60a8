// The box a desktop host shows while the player types: drawn by the game's renderer over the
// frame at the text-entry box's rectangle (logical units), a light panel with a border, the
// text typed so far in the current font, the part an input method is still composing in grey,
// and a caret. The phone shows its own dialog instead, so only hosts with a keyboard call it.
#pragma once

#include <string>

namespace engine {
class TextEntryBox;
}

class TextEntryOverlay {
public:
    // The box's rectangle grows to at least this height so the text fits.
    static constexpr int kMinHeight = 40;
    static constexpr int kPadding = 8;

    static void draw(const engine::TextEntryBox& box, const std::string& composition);
};

// The text-entry bridge: a hidden engine layer that owns the one engine text-entry box and
// relays its events to the widget that asked for input. One exists for the whole run (the root
// layer makes it at start-up). The layer and the box are never drawn by the engine; the
// platform shows its own input (the desktop an overlay box, a phone its keyboard dialog).
//
// While closed (invisible) every box event is ignored, as is one that arrives with no
// observer; a second open replaces the observer, so only the last widget hears later events.
#pragma once

#include <string>

#include "engine/Node.h"
#include "engine/TextEntry.h"
#include "frame/KeyBoardObserver.h"

class KeyBoard : public engine::Layer, public engine::TextEntryDelegate {
public:
    static constexpr const char* kBoxBackground = "CloseSelected.png";
    static constexpr float kBoxSize = 100;

    KeyBoard();

    // Serves this observer: shows the layer, moves the box to (x, y) with size (w, h) in
    // logical units, and opens the platform's text input there.
    void open(KeyBoardObserver* observer, int x, int y, int w, int h);
    // Forgets the observer, hides the layer, shrinks the box to nothing at (0, 0) and ends any
    // editing still under way.
    void close();

    KeyBoardObserver* getObserver() const { return observer; }
    const std::string& getText() const { return text; }
    engine::TextEntryBox* getEditBox() const { return editBox; }

    // The box's events.
    void editingDidBegin(engine::TextEntryBox& box) override;
    void editingDidEnd(engine::TextEntryBox& box) override;
    void textChanged(engine::TextEntryBox& box, const std::string& newText) override;
    void returnPressed(engine::TextEntryBox& box) override;

private:
    // Whether an event is relayed: the layer is open and someone listens.
    bool relaying() const { return isVisible() && observer != nullptr; }

    std::string text;
    engine::TextEntryBox* editBox = nullptr;  // owned as a child of the layer
    KeyBoardObserver* observer = nullptr;
};

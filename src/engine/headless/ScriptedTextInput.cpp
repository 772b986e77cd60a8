// Delivery of the queued keys.
#include "engine/headless/ScriptedTextInput.h"

namespace engine {

void ScriptedTextInput::deliver() {
    // editing() is asked again before each key, because a key may end the editing; the remaining
    // keys then wait.
    while (!keys_.empty() && editing() != nullptr) {
        Key key = keys_.front();
        // Removed before it acts, so a handler that queues more keys never sees this one again.
        keys_.pop_front();
        switch (key.kind) {
            case Key::Text:
                type(key.text);
                break;
            case Key::Backspace:
                backspace();
                break;
            case Key::Return:
                pressReturn();
                break;
            case Key::Escape:
                pressEscape();
                break;
        }
    }
}

}  // namespace engine

// The headless keyboard: keys queued by a test or a runner, typed into the box being edited
// when the host delivers them (after a frame), never from inside the call that opened the box.
#pragma once

#include <deque>
#include <string>

#include "engine/KeyboardInput.h"

namespace engine {

class ScriptedTextInput : public KeyboardInput {
public:
    struct Key {
        enum Kind { Text, Backspace, Return, Escape };
        Kind kind;
        std::string text{};  // Text: UTF-8
    };

    void queueText(const std::string& utf8) { keys_.push_back({Key::Text, utf8}); }
    void queueBackspace() { keys_.push_back({Key::Backspace}); }
    void queueReturn() { keys_.push_back({Key::Return}); }
    void queueEscape() { keys_.push_back({Key::Escape}); }
    size_t pending() const { return keys_.size(); }

    // Types every queued key while a box is being edited; keys wait while none is.
    void deliver();

private:
    std::deque<Key> keys_;
};

}  // namespace engine

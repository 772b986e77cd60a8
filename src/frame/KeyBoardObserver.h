// What a widget that asked KeyBoard for text hears: editing began, editing ended, the text
// changed, the player confirmed with return. Only the last is required.
#pragma once

#include <string>

class KeyBoardObserver {
public:
    virtual ~KeyBoardObserver() = default;
    virtual void startEdit(std::string& /*text*/) {}
    virtual void endEdit(std::string& /*text*/) {}
    virtual void textChange(std::string& /*boxText*/, std::string& /*newText*/) {}
    virtual void editBoxReturn(std::string& text) = 0;
};

// The name entry: asks for the player's name in a text field through the text-entry bridge,
// and when the player confirms a name that is not empty, sends the login command under the
// waiting overlay. It closes itself in every case.
#pragma once

#include <memory>

#include "frame/LayerBase.h"
#include "ui/OuiListener.h"

class KeyBoard;
class OuiInput;

class InputName : public LayerBase, public OuiListener {
public:
    explicit InputName(KeyBoard* keyboard);
    ~InputName() override;

    void init() override;
    void draw() override;
    void updata(int) override {}
    void touchDown(int x, int y) override;
    void touchUp(int, int) override {}
    void touchMove(int, int) override {}
    void callBack(OuiBase* source) override;

private:
    std::unique_ptr<OuiInput> input;
};

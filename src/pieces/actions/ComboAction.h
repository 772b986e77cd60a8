// The touched piece of a combination: plays "dead", then fires the combination chosen by its
// own kind and its partner's (the partner looked up by id; gone means no effect) and is
// removed.
#pragma once

#include "board/ObjControl.h"
#include "pieces/actions/Action.h"

// The combination kinds: colourful with a plain piece (A), with a line bomb (B), with a bomb
// (C), with another colourful piece (D); row bomb with bomb (E), column bomb with bomb (F),
// two line bombs (G), two bombs (H).
enum BombType {
    BOMB_NONE = 0,
    BOMB_A,
    BOMB_B,
    BOMB_C,
    BOMB_D,
    BOMB_E,
    BOMB_F,
    BOMB_G,
    BOMB_H,
};

class ComboAction : public Action {
public:
    using Action::Action;
    void updata() override;
    void starting(const std::string& motion, const ACTION_DATA& data) override;
    void overing() override;
    int getType() override { return ACTION_COMBO; }
    bool isEnableChange(int) override { return true; }

    // The combination of an owner (the touched piece) and a partner, by their types.
    static int getBombType(int ownerType, int partnerType);

private:
    ObjControl::ObjRef partnerRef;
};

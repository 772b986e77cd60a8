// A plain piece turning into a special piece in its cell: the old piece is removed and the
// new one (row bomb, column bomb, bomb or colourful piece of its colour) is built in the same
// frame, taking over the old piece's buffs.
#pragma once

#include "pieces/actions/Action.h"

class LevelUpAction : public Action {
public:
    using Action::Action;
    void updata() override;
    void starting(const std::string& motion, const ACTION_DATA& data) override;
    void overing() override;
    int getType() override { return ACTION_LEVEL_UP; }
    bool isEnableChange(int) override { return false; }

    // Builds and starts the special piece of that kind where `from` stands, with its colour;
    // null for any other kind.
    static GameObjBase* buildSpecial(int magicType, GameObjBase* from);

private:
    int magicType = 0;
};

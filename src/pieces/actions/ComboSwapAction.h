// Two special pieces (or a colourful piece and another piece) swiped into each other: both
// slide into the other's cell; the touched one then spends the move and fires the
// combination, the partner dies (firing its own blast if it is special).
#pragma once

#include "pieces/actions/Action.h"

class ComboSwapAction : public Action {
public:
    using Action::Action;
    void updata() override;
    void starting(const std::string& motion, const ACTION_DATA& data) override;
    void overing() override;
    int getType() override { return ACTION_COMBO_SWAP; }
    bool isEnableChange(int type) override { return isStop() || type == ACTION_DEAD; }

private:
    int dir = 0;
    int targetX = 0;
    int targetY = 0;
    int partnerId = 0;
    GameObjBase* initiator = nullptr;
};

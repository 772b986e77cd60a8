// The failed swap: the piece goes all the way to the other piece's position, turns and comes
// home. Back home, a match through its cell whose pieces all stand is removed, without score
// and without a special piece.
#pragma once

#include "pieces/actions/Action.h"

class RollAction : public Action {
public:
    using Action::Action;
    void updata() override;
    void starting(const std::string& motion, const ACTION_DATA& data) override;
    void overing() override;
    int getType() override { return ACTION_ROLL; }
    bool isEnableChange(int) override { return isStop(); }

private:
    int phase = 0;
    int dir = 0;
    int targetX = 0;
    int targetY = 0;
    int homeX = 0;
    int homeY = 0;
};

// A piece carried to another cell when the board is shuffled: its row and column change at
// once, it moves at its own speed and lands exactly on the cell centre, then stands.
#pragma once

#include "pieces/actions/Action.h"

class FlyAction : public Action {
public:
    static constexpr int kLandingDistance = 11;

    using Action::Action;
    void updata() override;
    void starting(const std::string& motion, const ACTION_DATA& data) override;
    void overing() override;
    int getType() override { return ACTION_FLY; }
    bool isEnableChange(int) override { return false; }

private:
    int targetX = 0;
    int targetY = 0;
    int targetRow = 0;
    int targetCol = 0;
};

// The fall: straight down 22 units a frame, or diagonally 15 + 15, cell after cell without
// stopping, for as long as the fall search allows the next step. The landing snaps to the
// cell centre and looks for a match there; a match is removed and counts as a combo,
// otherwise the piece bounces.
#pragma once

#include <string>

#include "pieces/actions/Action.h"

class DropAction : public Action {
public:
    static constexpr int kStraightStep = 22;
    static constexpr int kDiagonalStep = 15;

    using Action::Action;
    void updata() override;
    void starting(const std::string& motion, const ACTION_DATA& data) override;
    void overing() override;
    int getType() override { return ACTION_DROP; }
    bool isEnableChange(int type) override { return isStop() || type == ACTION_DEAD; }

    int getDropMode() const { return dropMode; }
    // The landing sound for the move's combo count: "drop_crash_<count + 1>.mp3" for 0..9,
    // "drop_crash_10.mp3" beyond.
    static std::string comboSound(int comboCount);

private:
    // Sets the owner's target to the cell one step away in the fall's direction.
    void aimAtNextCell();

    int dropMode = 0;
};

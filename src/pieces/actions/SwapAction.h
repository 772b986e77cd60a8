// The player's swap: the piece slides 19 units a frame into its neighbour's cell (its row
// and column change at once), then stands there. The touched piece spends the move; each
// piece then removes the match it made in its new cell.
#pragma once

#include <vector>

#include "pieces/actions/Action.h"

class SwapAction : public Action {
public:
    using Action::Action;
    void updata() override;
    void starting(const std::string& motion, const ACTION_DATA& data) override;
    void overing() override;
    int getType() override { return ACTION_SWAP; }
    bool isEnableChange(int type) override { return isStop() || type == ACTION_DEAD; }

    // Whether a move in `dir` toward (tx, ty) has reached or passed it.
    static bool isArrived(GameObjBase* owner, int dir, int tx, int ty);

private:
    int dir = 0;
    // The match lists, kept by id: a piece may leave the registry before the swap ends.
    std::vector<int> ownIds;
    std::vector<int> otherIds;
    int targetX = 0;
    int targetY = 0;
    GameObjBase* initiator = nullptr;
};

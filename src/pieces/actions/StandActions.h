// The actions that only play a motion: standing (which loops "stand" and looks for a fall
// every frame), the touch flash, the bounce after a landing, and the birth of a special piece.
#pragma once

#include <cstdint>

#include "pieces/actions/Action.h"

class StandAction : public Action {
public:
    using Action::Action;
    void updata() override;
    void starting(const std::string& motion, const ACTION_DATA& data) override;
    void overing() override;
    int getType() override { return ACTION_STAND; }
    bool isEnableChange(int) override { return true; }

protected:
    // Requests a straight fall, else a roll left, else a roll right, when one is allowed.
    void checkFall();
    // The fall checkFall would request (a DropMode), or 0 for none.
    int findFall() const;
    // Ends the stand and asks for the next one (over()), the short way when that can only
    // start this action again.
    void restart();

    // BoardChanges::now() when the fall checks last found no fall; ~0 before any.
    uint64_t noFallSeen = ~0ULL;
};

// The touch flash: stands while "touch" plays once, looking for falls.
class FlashAction : public StandAction {
public:
    using StandAction::StandAction;
    int getType() override { return ACTION_TOUCH; }
};

// After a landing without a match: plays "bounce", then stands. No fall checks meanwhile.
class BounceAction : public StandAction {
public:
    using StandAction::StandAction;
    void updata() override;
    int getType() override { return ACTION_BOUNCE; }
};

// A new special piece's "birth"; nothing replaces it before it ends, not even a hit.
class BirthAction : public Action {
public:
    using Action::Action;
    void updata() override;
    void starting(const std::string& motion, const ACTION_DATA& data) override;
    void overing() override;
    int getType() override { return ACTION_BIRTH; }
    bool isEnableChange(int) override { return false; }
};

// The removals. A plain piece or time bomb dies quietly (and a plain piece may then level up
// into a special piece); a special piece fires its blast when its dead animation ends; a
// cherry leaves through its door. Score and death sensors are raised as the removal starts
// (a cherry's when it has left). None of them can be replaced.
#pragma once

#include "pieces/actions/Action.h"

class DeadAction : public Action {
public:
    using Action::Action;
    void updata() override;
    void starting(const std::string& motion, const ACTION_DATA& data) override;
    void overing() override;
    int getType() override { return ACTION_DEAD; }
    bool isEnableChange(int) override { return false; }

private:
    int magicType = 0;
};

class DeadActionBomb : public Action {
public:
    using Action::Action;
    void updata() override;
    void starting(const std::string& motion, const ACTION_DATA& data) override;
    void overing() override;
    int getType() override { return ACTION_DEAD; }
    bool isEnableChange(int) override { return false; }
};

class DeadAction_Cherry : public Action {
public:
    static constexpr int kExitBonus = 250;

    using Action::Action;
    void updata() override;
    void starting(const std::string& motion, const ACTION_DATA& data) override;
    void overing() override;
    int getType() override { return ACTION_DEAD; }
    bool isEnableChange(int) override { return false; }
};

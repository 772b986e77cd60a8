// A set of actions with one current action. A request names an action type: the pool's
// first action of that type starts when nothing runs, when the current action has finished,
// or when the current action allows the change. The pool owns its actions.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "pieces/actions/ActionData.h"

class Action;

class ActionPool {
public:
    explicit ActionPool(int id);
    ~ActionPool();
    ActionPool(const ActionPool&) = delete;
    ActionPool& operator=(const ActionPool&) = delete;

    void addAction(Action* action);
    // The first action of that type, or null.
    Action* getAction(int type) const;
    // Answers whether the request started an action.
    bool changeAction(int type, const std::string& motion, const ACTION_DATA& data);
    void updataAction();
    void drawAction();
    // The current action's type; 0 when none is current.
    int getActionType() const { return currentType; }
    Action* getCurrentAction() const { return current; }
    int getID() const { return id; }

private:
    // An action with its type beside it: an action's type never changes, and asking for it is
    // a virtual call on every look-up and rest test.
    struct Entry {
        int type;
        std::unique_ptr<Action> action;
    };
    // Room for a whole piece's set at the first add: the plain piece has eleven actions, and
    // growing one at a time would allocate four times more.
    static constexpr size_t kFirstRoom = 12;

    int id;
    std::vector<Entry> actions;
    Action* current = nullptr;
    int currentType = 0;
};

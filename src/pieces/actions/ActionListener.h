// The action side of a piece: its pools of actions (every piece uses pool 1 only) and the
// operations that request, run and draw them. The piece implements overAction(), which every
// action calls when it ends.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "pieces/actions/ActionData.h"
#include "pieces/actions/ActionPool.h"

class Action;

class ActionListener {
public:
    static constexpr int kMainPool = 1;

    ActionListener();
    virtual ~ActionListener();
    ActionListener(const ActionListener&) = delete;
    ActionListener& operator=(const ActionListener&) = delete;

    virtual void overAction(Action* action) = 0;

    // Adds to pool 1, creating it on first use.
    void addAction(Action* action);
    void addAction(int poolId, Action* action);
    ActionPool* newActionPool(int poolId);
    // The pool with that id, or null.
    ActionPool* getActionPool(int poolId) const;

    // Offers the request to every pool.
    void changeAction(int type, const std::string& motion, const ACTION_DATA& data);
    void changeAction(const ActionMessage* message, const ACTION_DATA& data);
    void changeAction(const ActionMessage* message);

    // Whether a request for an action of `type` would start `action` again: the listener has
    // one pool, `action` is its current action and the first of that type.
    bool isSoleChoice(const Action* action, int type) const {
        return first && more.empty() && first->getCurrentAction() == action &&
               first->getAction(type) == action;
    }

    void updataAction();
    void drawAction();
    // The type of the first pool's current action; 0 when there is none.
    int getActionType() const { return first ? first->getActionType() : 0; }
    // The first pool's current action, or null.
    Action* getCurrentAction() const { return first ? first->getCurrentAction() : nullptr; }

private:
    // The pools in the order they were made: the first one lives in the listener (every piece
    // has one pool, and a separate block for it would be one more allocation per piece).
    std::optional<ActionPool> first;
    std::vector<std::unique_ptr<ActionPool>> more;
};

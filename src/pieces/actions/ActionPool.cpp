// A pool of actions with one current action, and the rule for replacing it.
#include "pieces/actions/ActionPool.h"

#include "pieces/actions/Action.h"

ActionPool::~ActionPool() = default;

void ActionPool::addAction(Action* action) {
    actions.emplace_back(action);
}

Action* ActionPool::getAction(int type) const {
    for (const auto& action : actions) {
        if (action->getType() == type)
            return action.get();
    }
    return nullptr;
}

bool ActionPool::changeAction(int type, const std::string& motion, const ACTION_DATA& data) {
    Action* found = getAction(type);
    if (found == nullptr || !found->isEnableActive())
        return false;
    if (current != nullptr && !current->isStop() && !current->isEnableChange(type))
        return false;
    current = found;
    // The record is copied, so a caller's record may go as soon as this returns.
    const ACTION_DATA copy = data;
    current->start(motion, copy);
    return true;
}

void ActionPool::updataAction() {
    if (current != nullptr)
        current->updata();
}

void ActionPool::drawAction() {
    if (current != nullptr)
        current->draw();
}

int ActionPool::getActionType() const {
    return current != nullptr ? current->getType() : 0;
}

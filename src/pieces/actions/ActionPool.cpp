// A pool of actions with one current action, and the rule for replacing it.
#include "pieces/actions/ActionPool.h"

#include "board/BoardChanges.h"
#include "pieces/actions/Action.h"

ActionPool::ActionPool(int id) : id(id) {}

ActionPool::~ActionPool() = default;

void ActionPool::addAction(Action* action) {
    if (actions.empty())
        actions.reserve(kFirstRoom);
    actions.push_back(Entry{action->getType(), std::unique_ptr<Action>(action)});
}

Action* ActionPool::getAction(int type) const {
    for (const Entry& entry : actions) {
        if (entry.type == type)
            return entry.action.get();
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
    if (currentType != type)
        BoardChanges::note();
    currentType = type;
    // The record is copied, so a caller's record may go while the action starts; the empty
    // record of a plain request never goes.
    if (&data == &kNoActionData) {
        current->start(motion, data);
        return true;
    }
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

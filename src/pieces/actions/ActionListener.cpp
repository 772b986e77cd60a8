// The pools of a piece and the requests offered to them.
#include "pieces/actions/ActionListener.h"

#include "pieces/actions/Action.h"
#include "pieces/actions/ActionPool.h"

const ACTION_DATA kNoActionData{};

ActionListener::ActionListener() = default;

ActionListener::~ActionListener() = default;

void ActionListener::addAction(Action* action) {
    addAction(kMainPool, action);
}

void ActionListener::addAction(int poolId, Action* action) {
    ActionPool* pool = getActionPool(poolId);
    if (pool == nullptr)
        pool = newActionPool(poolId);
    pool->addAction(action);
}

ActionPool* ActionListener::newActionPool(int poolId) {
    pools.push_back(std::make_unique<ActionPool>(poolId));
    return pools.back().get();
}

ActionPool* ActionListener::getActionPool(int poolId) const {
    for (const auto& pool : pools) {
        if (pool->getID() == poolId)
            return pool.get();
    }
    return nullptr;
}

void ActionListener::changeAction(int type, const std::string& motion, const ACTION_DATA& data) {
    for (const auto& pool : pools) {
        pool->changeAction(type, motion, data);
    }
}

void ActionListener::changeAction(const ActionMessage* message, const ACTION_DATA& data) {
    // The message's motion is copied: an action may change the table while it starts.
    const std::string motion = message->getSpriteMotion();
    changeAction(message->getActionID(), motion, data);
}

void ActionListener::changeAction(const ActionMessage* message) {
    changeAction(message, kNoActionData);
}

void ActionListener::updataAction() {
    for (const auto& pool : pools) {
        pool->updataAction();
    }
}

void ActionListener::drawAction() {
    for (const auto& pool : pools) {
        pool->drawAction();
    }
}

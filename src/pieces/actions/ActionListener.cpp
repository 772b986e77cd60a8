// The pools of a piece and the requests offered to them.
#include "pieces/actions/ActionListener.h"

#include "pieces/actions/Action.h"
#include "pieces/actions/ActionPool.h"

// Keeps a piece's action pools and passes requests, updates and drawing to them in the order they
// were made. The first pool lives inside the object, so an empty first means there are no pools at
// all. A request given as a message is unpacked and ends in the changeAction() that takes a type
// and a motion.
const ACTION_DATA kNoActionData{};

ActionListener::ActionListener() = default;

ActionListener::~ActionListener() {
    // First to last, as the pools were made.
    first.reset();
    // Without these two steps the members would go in reverse order of declaration, more before
    // first.
    more.clear();
}

void ActionListener::addAction(Action* action) {
    addAction(kMainPool, action);
}

void ActionListener::addAction(int poolId, Action* action) {
    ActionPool* pool = getActionPool(poolId);
    if (pool == nullptr)
        pool = newActionPool(poolId);
    pool->addAction(action);
}

// The id is not checked for duplicates; getActionPool() returns the earliest pool that has it.
ActionPool* ActionListener::newActionPool(int poolId) {
    if (!first) {
        first.emplace(poolId);
        return &*first;
    }
    more.push_back(std::make_unique<ActionPool>(poolId));
    // The pool has its own block, so this pointer stays valid when the vector grows.
    return more.back().get();
}

ActionPool* ActionListener::getActionPool(int poolId) const {
    if (!first)
        return nullptr;
    // In a const method the optional yields a const pool, unlike the pointers in more.
    if (first->getID() == poolId)
        return const_cast<ActionPool*>(&*first);
    for (const auto& pool : more) {
        if (pool->getID() == poolId)
            return pool.get();
    }
    return nullptr;
}

void ActionListener::changeAction(int type, const std::string& motion, const ACTION_DATA& data) {
    if (!first)
        return;
    first->changeAction(type, motion, data);
    for (const auto& pool : more) {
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
    if (!first)
        return;
    first->updataAction();
    for (const auto& pool : more) {
        pool->updataAction();
    }
}

void ActionListener::drawAction() {
    if (!first)
        return;
    first->drawAction();
    for (const auto& pool : more) {
        pool->drawAction();
    }
}

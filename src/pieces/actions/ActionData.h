// What a request hands to the action it starts: ACTION_DATA, the parameter record copied into
// the action by value, and ActionMessage, a request template naming an action type and the
// sprite motion it plays (every piece owns a table of them), plus the action type codes.
#pragma once

#include <string>
#include <utility>
#include <vector>

class GameObjBase;

enum ActionType {
    ACTION_STAND = 0,
    ACTION_TOUCH = 1,
    ACTION_SWAP = 2,
    ACTION_DEAD = 8,
    ACTION_DROP = 9,
    ACTION_ROLL = 10,
    ACTION_BIRTH = 11,
    ACTION_BOUNCE = 15,
    ACTION_SLIDE = 16,
    ACTION_LEVEL_UP = 17,
    ACTION_COMBO = 19,
    ACTION_COMBO_SWAP = 20,
    ACTION_FLY = 21,
};

// Swipe directions.
enum SwipeDirection {
    DIR_UP = 0,
    DIR_DOWN = 1,
    DIR_LEFT = 2,
    DIR_RIGHT = 3,
};

// Fall kinds.
enum DropMode {
    DROP_STRAIGHT = 1,
    DROP_LEFT = 2,
    DROP_RIGHT = 3,
};

// Special pieces a removal or a level-up creates.
enum MagicType {
    MAGIC_NONE = 0,
    MAGIC_ROW_BOMB = 1,
    MAGIC_COL_BOMB = 2,
    MAGIC_BOMB = 3,
    MAGIC_COLORFUL = 4,
};

// A fresh record has every field 0 and both lists empty.
struct ACTION_DATA {
    int targetX = 0;
    int targetY = 0;
    int targetRow = 0;
    int targetCol = 0;
    int dir = 0;
    std::vector<GameObjBase*> ownList;
    std::vector<GameObjBase*> otherList;
    int score = 0;
    int bonus = 0;
    int dropMode = 0;
    int magicType = 0;
    int partnerId = 0;
    GameObjBase* initiator = nullptr;
};

// The record of a request that carries no parameters (every field 0, both lists empty). It is
// never written, so a request that passes it needs no copy of its own.
extern const ACTION_DATA kNoActionData;

class ActionMessage {
public:
    ActionMessage(int actionId, std::string motion)
        : actionId(actionId), motion(std::move(motion)) {}

    int getActionID() const { return actionId; }
    void setActionID(int id) { actionId = id; }
    const std::string& getSpriteMotion() const { return motion; }
    void setSpriteMotion(const std::string& m) { motion = m; }

private:
    int actionId;
    std::string motion;
};

// The swipe that turns a touch into a swap, and the swap decision: combine, swap into a
// match, or go to the other cell and come back.
#include <cstdlib>

#include "board/GameControl.h"
#include "board/ObjControl.h"
#include "pieces/objects/GameObjBase.h"
#include "pieces/objects/ObjType.h"
#include "ui/OuiGravity.h"

namespace {

// Flipping the lowest bit turns each code into its partner, 2 into 3 and 3 back into 2, so a pair
// has to start on an even code.
int opposite(int dir) {
    // Up and down, left and right are pairs of neighbouring codes.
    return dir ^ 1;
}

bool isStandingLike(int type) {
    return type == ACTION_STAND || type == ACTION_TOUCH || type == ACTION_BOUNCE;
}

}  // namespace

// Both axis trackers are fed before the action is tested, so a piece that is busy still records
// the finger's movement, although it cannot start a swap yet.
void GameObjBase::touchMove(int x, int y) {
    swipeX.power(x);
    swipeY.power(y);
    const int vx = swipeX.getOneSecondPower();
    const int vy = swipeY.getOneSecondPower();
    if (!isStandingLike(getActionType()))
        return;
    bool swiped = true;
    if (checkUpObj(vx, vy)) {
        swapUpObj();
    } else if (checkDownObj(vx, vy)) {
        swapDownObj();
    } else if (checkLeftObj(vx, vy)) {
        swapLeftObj();
    } else if (checkRightObj(vx, vy)) {
        swapRightObj();
    } else {
        swiped = false;
    }
    // One gesture makes at most one swap, whether or not it started.
    if (swiped)
        ObjControl::setTargetID(0);
}

// The vertical speed must strictly beat the horizontal one, and y grows upwards, so up is the
// positive side. All four checks use this strict comparison: an exact diagonal such as 500 and 500
// passes none of them, and touchMove leaves the target id alone.
bool GameObjBase::checkUpObj(int vx, int vy) {
    return std::abs(vx) < std::abs(vy) && vy >= kSwipeSpeed;
}

bool GameObjBase::checkDownObj(int vx, int vy) {
    return std::abs(vx) < std::abs(vy) && vy <= -kSwipeSpeed;
}

bool GameObjBase::checkLeftObj(int vx, int vy) {
    return std::abs(vy) < std::abs(vx) && vx <= -kSwipeSpeed;
}

bool GameObjBase::checkRightObj(int vx, int vy) {
    return std::abs(vy) < std::abs(vx) && vx >= kSwipeSpeed;
}

// One non-empty list is enough, since a swap may make a match on one side only. A single listed
// piece in some other action rejects the whole swap, and swapWith then falls back to the roll.
bool GameObjBase::checkSwapList(const std::vector<GameObjBase*>& list1,
                                const std::vector<GameObjBase*>& list2) {
    if (list1.empty() && list2.empty())
        return false;
    for (const auto* list : {&list1, &list2}) {
        for (GameObjBase* piece : *list) {
            if (!isStandingLike(piece->getActionType()))
                return false;
        }
    }
    return true;
}

// Two bombs of the blast kinds combine with each other without any match, while a plain piece
// needs a colourful partner: jar with colourful is true, jar with row bomb is false.
bool GameObjBase::checkBombComboSkill(GameObjBase* a, GameObjBase* b) {
    if (a == nullptr || b == nullptr)
        return false;
    const int bt = b->getType();
    switch (a->getType()) {
        case OBJ_JAR:
            return bt == OBJ_COLORFUL;
        case OBJ_BOMB:
        case OBJ_ROW_BOMB:
        case OBJ_COL_BOMB:
            return bt == OBJ_BOMB || bt == OBJ_ROW_BOMB || bt == OBJ_COL_BOMB || bt == OBJ_COLORFUL;
        case OBJ_COLORFUL:
            return bt == OBJ_JAR || bt == OBJ_BOMB || bt == OBJ_ROW_BOMB || bt == OBJ_COL_BOMB ||
                   bt == OBJ_COLORFUL || bt == OBJ_TIME_BOMB;
        default:
            return false;
    }
}

// Rows count upwards like y, so the cell above is row + 1.
int GameObjBase::swapUpObj() {
    return swapWith(1, 0, DIR_UP);
}

int GameObjBase::swapDownObj() {
    return swapWith(-1, 0, DIR_DOWN);
}

int GameObjBase::swapLeftObj() {
    return swapWith(0, -1, DIR_LEFT);
}

int GameObjBase::swapRightObj() {
    return swapWith(0, 1, DIR_RIGHT);
}

// Answers 0 only when checkTwoObj refuses the pair and no action is started; a roll also answers
// 1, so the result does not tell whether a match was made. The check has to stay ahead of the
// first use of other below.
int GameObjBase::swapWith(int dRow, int dCol, int dir) {
    GameObjBase* other = ObjControl::getGameObj(row + dRow, col + dCol);
    if (!checkTwoObj(this, other))
        return 0;
    // Both places are read before either action starts, so the second call still gets this piece's
    // old place even if the first call changes it.
    const int ownX = x;
    const int ownY = y;
    const int ownRow = row;
    const int ownCol = col;
    const int otherX = other->getX();
    const int otherY = other->getY();
    const int otherRow = other->getRow();
    const int otherCol = other->getCol();

    // The combination is tested before the searches, so such a pair is swapped whether or not it
    // lines anything up.
    if (checkBombComboSkill(this, other)) {
        bombSwapAction(otherX, otherY, otherRow, otherCol, dir, this, other->getID());
        other->bombSwapAction(ownX, ownY, ownRow, ownCol, opposite(dir), this, other->getID());
        return 1;
    }

    // Each piece gets a search and a GameControl of its own, which keeps the two result lists
    // apart.
    GameControl first;
    first.swapAndSearch(this, other);
    GameControl second;
    second.swapAndSearch(other, this);
    if (checkSwapList(first.items, second.items)) {
        // The lists trade places between the two calls so that each piece receives its own first,
        // while the initiator stays the swiped piece in both.
        swapAction(otherX, otherY, otherRow, otherCol, dir, this, first.items, second.items);
        other->swapAction(ownX, ownY, ownRow, ownCol, opposite(dir), this, second.items,
                          first.items);
    } else {
        rollAction(otherX, otherY, dir);
        other->rollAction(ownX, ownY, opposite(dir));
    }
    return 1;
}

void GameObjBase::swapAction(int tx, int ty, int tRow, int tCol, int dir, GameObjBase* initiator,
                             const std::vector<GameObjBase*>& ownList,
                             const std::vector<GameObjBase*>& otherList) {
    ACTION_DATA data;
    data.targetX = tx;
    data.targetY = ty;
    data.targetRow = tRow;
    data.targetCol = tCol;
    data.dir = dir;
    data.initiator = initiator;
    data.ownList = ownList;
    data.otherList = otherList;
    changeAction(&swapMsg, data);
}

void GameObjBase::bombSwapAction(int tx, int ty, int tRow, int tCol, int dir,
                                 GameObjBase* initiator, int partnerId) {
    ACTION_DATA data;
    data.targetX = tx;
    data.targetY = ty;
    data.targetRow = tRow;
    data.targetCol = tCol;
    data.dir = dir;
    data.initiator = initiator;
    data.partnerId = partnerId;
    changeAction(&comboSwapMsg, data);
}

// Only the target point and the direction are filled in; the cell fields and lists keep what
// ACTION_DATA starts with.
void GameObjBase::rollAction(int tx, int ty, int dir) {
    ACTION_DATA data;
    data.targetX = tx;
    data.targetY = ty;
    data.dir = dir;
    changeAction(&rollMsg, data);
}

// The fall and its landing.
#include "pieces/actions/DropAction.h"

#include "board/DropSearch.h"
#include "board/MapLayer.h"
#include "board/RollSearch.h"
#include "pieces/actions/ActionEffects.h"
#include "pieces/actions/CrashRule.h"
#include "pieces/objects/GameObjBase.h"
#include "rules/ComboEvent.h"
#include "rules/EventControl.h"
#include "rules/SensorBase.h"
#include "rules/SensorControl.h"

namespace {

// Moves a falling piece frame by frame and settles it when the next step is refused. Each frame
// aims at the neighbouring cell, asks the search for the fall's direction, moves, and then works
// out the row and column again, which the next frame's aim depends on. Landing snaps the piece to
// its cell before searching for a match, then either crashes the match and raises the combo sensor
// or starts the bounce.
int comboNumber() {
    EventBase* event = EventControl::getEvent(EVENT_COMBO);
    return event != nullptr ? static_cast<ComboEvent*>(event)->getComboNumber() : 0;
}

}  // namespace

// Count 0 gives drop_crash_1 and 9 gives drop_crash_10; a count outside 0..9, including a negative
// one, also gives 10.
std::string DropAction::comboSound(int comboCount) {
    const int n = (comboCount >= 0 && comboCount <= 9) ? comboCount + 1 : 10;
    return "drop_crash_" + std::to_string(n) + ".mp3";
}

// Down means a smaller y. With a cell centre at (100, 300) and a 70 by 70 piece, a straight fall
// aims at (100, 230) and a left one at (30, 230). Without a map the old target stays.
void DropAction::aimAtNextCell() {
    MapLayer* map = owner->getMap();
    if (map == nullptr)
        return;
    const NPOINT* centre = map->gridToView(owner->getRow(), owner->getCol());
    int tx = centre->x;
    const int ty = centre->y - owner->getHeight();
    if (dropMode == DROP_LEFT)
        tx -= owner->getWidth();
    if (dropMode == DROP_RIGHT)
        tx += owner->getWidth();
    owner->setTargetX(tx);
    owner->setTargetY(ty);
}

void DropAction::starting(const std::string& motion, const ACTION_DATA& data) {
    dropMode = data.dropMode;
    setSpriteMotion(motion);
    aimAtNextCell();
}

void DropAction::updata() {
    updataSprite();
    MapLayer* map = owner->getMap();
    if (map == nullptr) {
        over();
        return;
    }
    aimAtNextCell();
    const int tx = owner->getTargetX();
    const int ty = owner->getTargetY();
    switch (dropMode) {
        case DROP_LEFT:
            if (!LeftRollSearch::isCanDrop(tx, ty, owner)) {
                over();
                return;
            }
            owner->move(-kDiagonalStep, -kDiagonalStep);
            break;
        case DROP_RIGHT:
            if (!RightRollSearch::isCanDrop(tx, ty, owner)) {
                over();
                return;
            }
            owner->move(kDiagonalStep, -kDiagonalStep);
            break;
        default:
            if (!DropSearch::isCanDrop(owner)) {
                over();
                return;
            }
            owner->move(0, -kStraightStep);
            break;
    }
    const NPOINT* cell = map->viewToGrid(owner->getX(), owner->getY());
    owner->setRow(cell->row);
    owner->setCol(cell->col);
}

void DropAction::overing() {
    MapLayer* map = owner->getMap();
    if (map != nullptr) {
        const NPOINT* cell = map->viewToGrid(owner->getX(), owner->getY());
        const int row = cell->row;
        const int col = cell->col;
        owner->setRow(row);
        owner->setCol(col);
        const NPOINT* centre = map->gridToView(row, col);
        owner->setX(centre->x);
        owner->setY(centre->y);
    }
    const std::vector<GameObjBase*> match = CrashRule::searchAt(owner);
    if (match.empty()) {
        owner->changeAction(&owner->bounceMsg);
        return;
    }
    // The direction settles the kind for a plain line of four: passing DIR_DOWN makes
    // getLineType() answer LINE_COL, even when the four lie in a row.
    CrashRule::doCrash(owner, match, DIR_DOWN);
    // Raised before comboNumber() is read, so that the sound can take this landing into account.
    IncComboSensor combo;
    SensorControl::activeSencor(combo);
    ActionEffects::sound("drop_crash.mp3");
    ActionEffects::sound(comboSound(comboNumber()));
}

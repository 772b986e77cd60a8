// The three removals: plain, special (with its blast) and the cherry's exit.
#include "pieces/actions/DeadActions.h"

#include "board/MapLayer.h"
#include "board/ObjControl.h"
#include "frame/Util.h"
#include "pieces/actions/ActionEffects.h"
#include "pieces/buffs/TimeBombBuff.h"
#include "pieces/bullets/Blow.h"
#include "pieces/objects/GameObjBase.h"
#include "pieces/objects/ObjType.h"
#include "rules/SensorBase.h"
#include "rules/SensorControl.h"

namespace {

// Carries out removals in three variants that share one pattern: start a motion, advance it each
// frame, and act when it is over. Plain and special pieces report score and death at the start,
// the cherry only at its end. What happens at the end differs: a plain piece may hand over to a
// level-up instead of dying, a special piece fires an effect chosen by its type, and the cherry
// reports a fixed bonus.
constexpr int kDeathLight = 1026;
constexpr int kBlackSpriteParticle = 10;
constexpr int kBlackSpriteDepth = 100;
constexpr int kCherryDepth = -1000;

// The score sensor goes out before the death sensor, and both name the piece, so it must still
// exist when this is called.
void raiseRemoval(GameObjBase* owner, int score, int bonus) {
    ScoreSensor points(score, bonus, owner);
    SensorControl::activeSencor(points);
    DeadSensor dead(owner);
    SensorControl::activeSencor(dead);
}

}  // namespace

void DeadAction::starting(const std::string& motion, const ACTION_DATA& data) {
    if (MapLayer* map = owner->getMap()) {
        // A piece can be hit between cells, so it is snapped to the nearest grid position first.
        // The light or particle then appears at the cell centre, and a later level-up builds the
        // special piece there, since buildSpecial() copies this position. Row and column are
        // copied out before the map is called again, so nothing depends on the returned pointer
        // staying valid.
        const NPOINT* cell = map->viewToGrid(owner->getX(), owner->getY());
        const int row = cell->row;
        const int col = cell->col;
        owner->setRow(row);
        owner->setCol(col);
        const NPOINT* centre = map->gridToView(row, col);
        owner->setX(centre->x);
        owner->setY(centre->y);
    }
    magicType = data.magicType;
    raiseRemoval(owner, data.score, data.bonus);
    const int type = owner->getType();
    if (type == OBJ_JAR || type == OBJ_TIME_BOMB) {
        ActionEffects::light(kDeathLight, owner->getX(), owner->getY(), 0, owner->getMap());
    } else if (type == OBJ_BLACK_SPRITE) {
        ActionEffects::particle(kBlackSpriteParticle, owner->getX(), owner->getY(),
                                kBlackSpriteDepth, owner->getMap());
    }
    setSpriteMotion(motion);
}

void DeadAction::updata() {
    if (isMotionOver()) {
        over();
        return;
    }
    updataSprite();
}

void DeadAction::overing() {
    // The piece is not marked dead here, because LevelUpAction does that when it builds the
    // replacement. This action's isEnableChange() refuses every type, so the pool accepts the
    // request only once the action counts as stopped.
    if (magicType != MAGIC_NONE) {
        ACTION_DATA levelUp;
        levelUp.magicType = magicType;
        owner->changeAction(&owner->levelUpMsg, levelUp);
        return;
    }
    owner->setDead(true);
}

void DeadActionBomb::starting(const std::string& motion, const ACTION_DATA& data) {
    raiseRemoval(owner, data.score, 0);
    setSpriteMotion(motion);
}

void DeadActionBomb::updata() {
    if (isMotionOver()) {
        over();
        return;
    }
    updataSprite();
}

void DeadActionBomb::overing() {
    const int x = owner->getX();
    const int y = owner->getY();
    MapLayer* map = owner->getMap();
    switch (owner->getType()) {
        case OBJ_BOMB:
            Blow::fire(1021, x, y, map);
            ActionEffects::sound("bomb.mp3");
            break;
        case OBJ_ROW_BOMB:
            Blow::fire(1029, x, y, map);
            ActionEffects::sound("row_bomb.mp3");
            break;
        case OBJ_COL_BOMB:
            Blow::fire(1030, x, y, map);
            ActionEffects::sound("row_bomb.mp3");
            break;
        case OBJ_COLORFUL: {
            // The added 1 shifts the draw so that 0 means colour 1; a piece of colour 0 is not
            // picked by a draw of zero or more.
            const int color = Util::getRandom(5) + 1;
            std::vector<GameObjBase*> chosen;
            for (GameObjBase* piece : ObjControl::getGameList()) {
                if (piece->getColor() == color)
                    chosen.push_back(piece);
            }
            TimeBombBuff::detonateInTurn(chosen);
            break;
        }
        default:
            break;
    }
    owner->setDead(true);
}

void DeadAction_Cherry::starting(const std::string& motion, const ACTION_DATA&) {
    setSpriteMotion(motion);
    owner->setZ(kCherryDepth);
}

void DeadAction_Cherry::updata() {
    if (isMotionOver()) {
        over();
        return;
    }
    updataSprite();
}

void DeadAction_Cherry::overing() {
    owner->setDead(true);
    // Score and death are raised after the piece is marked dead, the reverse of the other
    // removals, so the exit bonus counts only when the motion has finished.
    raiseRemoval(owner, 0, kExitBonus);
}

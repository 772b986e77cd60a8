// A plain piece turning into a special piece.
#include "pieces/actions/LevelUpAction.h"

#include "board/INIT_OBJ_DATA.h"
#include "board/ObjControl.h"
#include "pieces/buffs/Buff.h"
#include "pieces/objects/GameObjBase.h"
#include "pieces/objects/SpecialPieces.h"
#include "rules/SensorBase.h"
#include "rules/SensorControl.h"

// Replaces a piece with a special one over a single update. The start stores the requested kind
// and reports the score in the sensor's bonus place; the first update ends the action, which marks
// the old piece dead and builds the new one from its position, cell, map and colour.
void LevelUpAction::starting(const std::string&, const ACTION_DATA& data) {
    magicType = data.magicType;
    ScoreSensor points(0, data.score, owner);
    SensorControl::activeSencor(points);
}

void LevelUpAction::updata() {
    over();
}

void LevelUpAction::overing() {
    // This only marks the piece; buildSpecial() still reads its position and buffs afterwards.
    owner->setDead(true);
    buildSpecial(magicType, owner);
}

GameObjBase* LevelUpAction::buildSpecial(int magicType, GameObjBase* from) {
    GameObjBase* piece = nullptr;
    switch (magicType) {
        case MAGIC_ROW_BOMB:
            piece = ObjControl::buildRowBomb();
            break;
        case MAGIC_COL_BOMB:
            piece = ObjControl::buildColBomb();
            break;
        case MAGIC_BOMB:
            piece = ObjControl::buildBomb();
            break;
        case MAGIC_COLORFUL:
            piece = ObjControl::buildColorful();
            break;
        default:
            return nullptr;
    }
    INIT_OBJ_DATA data;
    data.x = from->getX();
    data.y = from->getY();
    data.row = from->getRow();
    data.col = from->getCol();
    data.map = from->getMap();
    data.color = from->getColor();
    piece->init(data);
    for (Buff* buff : from->getBuffList()) {
        // Each living buff is copied for the new piece, so a running time bomb countdown survives
        // the change. init() comes first, so buffs join a piece already placed.
        if (!buff->isDead())
            piece->addBuff(buff->copyFor(piece));
    }
    return piece;
}

// The touched piece of a combination and the eight combination kinds.
#include "pieces/actions/ComboAction.h"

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

// Resolves a combination of two pieces once the touched piece's dead motion has played. The start
// stores a reference to the partner and raises the death sensor; when the motion ends, the partner
// is looked up again and the two types together select one kind. That kind becomes beams and
// blasts fired at board positions, or a group of pieces set to detonate in turn, some of them
// levelled up first. The colour that picks such a group comes from whichever piece of the pair is
// not the colourful one.
constexpr int kBombBlast = 1021;
constexpr int kDoubleBombBlast = 1022;
constexpr int kRowBeam = 1029;
constexpr int kColBeam = 1030;
constexpr int kRowBombSecondBlast = 1031;

bool isLineBomb(int type) {
    return type == OBJ_ROW_BOMB || type == OBJ_COL_BOMB;
}

// Any type other than a row bomb gets the column beam, so the argument must already be known to be
// a line bomb. BOMB_G guarantees this for both pieces.
int beamOf(int type) {
    return type == OBJ_ROW_BOMB ? kRowBeam : kColBeam;
}

// The matches are collected before any is touched, so callers change actions and add buffs while
// walking their own list, not the registry's. The pointers are meant for immediate use and should
// not be kept across frames.
std::vector<GameObjBase*> piecesOfColor(int color) {
    std::vector<GameObjBase*> chosen;
    for (GameObjBase* piece : ObjControl::getGameList()) {
        if (piece->getColor() == color)
            chosen.push_back(piece);
    }
    return chosen;
}

// Every piece of the colour becomes a special piece (chosen per piece), then detonates in
// turn.
void levelUpInTurn(int color, bool randomLineBomb, int magicType) {
    int k = 0;
    for (GameObjBase* piece : piecesOfColor(color)) {
        ACTION_DATA levelUp;
        if (randomLineBomb) {
            // The draw is made inside the loop, so one combination can produce both kinds: 4999
            // gives a row bomb, 5000 a column bomb.
            levelUp.magicType = Util::getRandom(10000) > 4999 ? MAGIC_COL_BOMB : MAGIC_ROW_BOMB;
        } else {
            levelUp.magicType = magicType;
        }
        piece->changeAction(&piece->levelUpMsg, levelUp);
        // The timer is put on the old piece, before its level-up completes:
        // LevelUpAction::buildSpecial copies living buffs, so the countdown carries over to the
        // special piece. Delays grow by one step per piece: the first waits 0, the third 2 *
        // kStepMillis.
        piece->addBuff(new TimeBombBuff(piece, 0, k * TimeBombBuff::kStepMillis));
        ++k;
    }
}

}  // namespace

// The first argument is the touched piece, and the outer switch runs on it. Mixed bomb pairs give
// the same kind in either order: a row bomb with a bomb and a bomb with a row bomb are both
// BOMB_E. A pair without a rule gives BOMB_NONE, for which overing() fires nothing.
int ComboAction::getBombType(int ownerType, int partnerType) {
    switch (ownerType) {
        case OBJ_COLORFUL:
            if (partnerType == OBJ_JAR || partnerType == OBJ_TIME_BOMB)
                return BOMB_A;
            if (partnerType == OBJ_BOMB)
                return BOMB_C;
            if (isLineBomb(partnerType))
                return BOMB_B;
            if (partnerType == OBJ_COLORFUL)
                return BOMB_D;
            return BOMB_NONE;
        case OBJ_ROW_BOMB:
        case OBJ_COL_BOMB:
            if (partnerType == OBJ_BOMB)
                return ownerType == OBJ_ROW_BOMB ? BOMB_E : BOMB_F;
            if (isLineBomb(partnerType))
                return BOMB_G;
            if (partnerType == OBJ_COLORFUL)
                return BOMB_B;
            return BOMB_NONE;
        case OBJ_BOMB:
            if (partnerType == OBJ_BOMB)
                return BOMB_H;
            if (partnerType == OBJ_ROW_BOMB)
                return BOMB_E;
            if (partnerType == OBJ_COL_BOMB)
                return BOMB_F;
            if (partnerType == OBJ_COLORFUL)
                return BOMB_C;
            return BOMB_NONE;
        case OBJ_JAR:
            return partnerType == OBJ_COLORFUL ? BOMB_A : BOMB_NONE;
        default:
            return BOMB_NONE;
    }
}

void ComboAction::starting(const std::string& motion, const ACTION_DATA& data) {
    setSpriteMotion(motion);
    // A reference is kept instead of a pointer because the partner goes through its own removal
    // while this motion plays and may be gone by the time overing() asks for it.
    partnerRef = ObjControl::refOf(data.partnerId);
    DeadSensor dead(owner);
    SensorControl::activeSencor(dead);
}

void ComboAction::updata() {
    updataSprite();
    if (isMotionOver())
        over();
}

void ComboAction::overing() {
    GameObjBase* partner = ObjControl::getGameObj(partnerRef);
    // Marked before the partner check, so the touched piece is removed even when the partner is
    // gone and no effect follows.
    owner->setDead(true);
    if (partner == nullptr)
        return;
    const int ownerType = owner->getType();
    const int partnerType = partner->getType();
    // Colour-based kinds use the partner's colour when the owner is the colourful piece.
    const int color = ownerType == OBJ_COLORFUL ? partner->getColor() : owner->getColor();
    const int x = owner->getX();
    const int y = owner->getY();
    const int w = owner->getWidth();
    const int h = owner->getHeight();
    MapLayer* map = owner->getMap();
    switch (getBombType(ownerType, partnerType)) {
        case BOMB_A:
            TimeBombBuff::detonateInTurn(piecesOfColor(color));
            ActionEffects::sound("thunder.mp3");
            break;
        case BOMB_B:
            levelUpInTurn(color, true, MAGIC_NONE);
            ActionEffects::sound("thunder.mp3");
            break;
        case BOMB_C:
            levelUpInTurn(color, false, MAGIC_BOMB);
            ActionEffects::sound("thunder.mp3");
            break;
        // This kind selects by type and ignores colour: jars, bombs and line bombs are taken,
        // while other colourful pieces and time bombs stay out of the list.
        case BOMB_D: {
            std::vector<GameObjBase*> chosen;
            for (GameObjBase* piece : ObjControl::getGameList()) {
                const int type = piece->getType();
                if (type == OBJ_JAR || type == OBJ_BOMB || isLineBomb(type)) {
                    chosen.push_back(piece);
                }
            }
            TimeBombBuff::detonateInTurn(chosen);
            ActionEffects::sound("thunder.mp3");
            break;
        }
        case BOMB_E:
            Blow::fire(kBombBlast, x, y, map);
            Blow::fire(kRowBombSecondBlast, x, y, map);
            // One beam per row, spaced by the piece's height: with y = 300 and h = 70 they start
            // at 370, 300 and 230.
            Blow::fire(kRowBeam, x, y + h, map);
            Blow::fire(kRowBeam, x, y, map);
            Blow::fire(kRowBeam, x, y - h, map);
            ActionEffects::sound("row_bomb.mp3");
            break;
        case BOMB_F:
            Blow::fire(kColBeam, x - w, y, map);
            Blow::fire(kColBeam, x, y, map);
            Blow::fire(kColBeam, x + w, y, map);
            ActionEffects::sound("row_bomb.mp3");
            break;
        case BOMB_G:
            // Each beam starts from its own piece, so a row bomb with a column bomb sends a row
            // beam from one cell and a column beam from the other.
            Blow::fire(beamOf(ownerType), x, y, map);
            Blow::fire(beamOf(partnerType), partner->getX(), partner->getY(), map);
            ActionEffects::sound("row_bomb.mp3");
            break;
        case BOMB_H:
            Blow::fire(kDoubleBombBlast, x, y, map);
            ActionEffects::sound("bomb.mp3");
            break;
        default:
            break;
    }
}

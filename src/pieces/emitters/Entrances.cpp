// Entrances: the free-spot test, which piece to make, and making it.
#include "pieces/emitters/Entrances.h"

#include "board/INIT_OBJ_DATA.h"
#include "board/ObjControl.h"
#include "board/PieceIndex.h"
#include "frame/Util.h"
#include "pieces/objects/BlackSprite.h"
#include "pieces/objects/CherryObj.h"
#include "pieces/objects/GameObjBase.h"
#include "pieces/objects/JarObj.h"
#include "pieces/objects/TimeBomb.h"
#include "rules/EventBase.h"
#include "rules/EventControl.h"
#include "rules/MissionEvents.h"
#include "rules/MoveEvents.h"
#include "rules/RandomColor.h"

namespace {

// The chance tables, per mille, by the number already on the board (0, 1, 2; none at 3+).
constexpr int kTimeBombChance[] = {80, 10, 5};
constexpr int kBlackSpriteChance[] = {100, 50, 10};
constexpr int kChanceRange = 1000;

bool chance(const int (&table)[3], int n, int r) {
    return n >= 0 && n < 3 && r < table[n];
}

// How far into its limit the stage is, 0..1: moves used of the move limit, else time used of
// the time limit, else 1. A limit of 0 or less counts as used up.
float stageProgress() {
    if (auto* swaps = static_cast<SwapEvent*>(EventControl::getEvent(EVENT_SWAP))) {
        if (swaps->getMaxSwap() <= 0)
            return 1.0f;
        return static_cast<float>(swaps->getCurSwap()) / static_cast<float>(swaps->getMaxSwap());
    }
    if (auto* timer = static_cast<TimerEvent*>(EventControl::getEvent(EVENT_TIMER))) {
        if (timer->getMaxTime() <= 0)
            return 1.0f;
        return static_cast<float>(timer->getCurTime()) / static_cast<float>(timer->getMaxTime());
    }
    return 1.0f;
}

// Whether the piece's position or target, on screen, is within reach of the point.
bool isInSpot(GameObjBase* piece, int ex, int ey, int reachOwn) {
    const int mx = piece->getMapX();
    const int my = piece->getMapY();
    const int reachPiece = piece->getWidth() / 2;
    return Util::isRoundCollide(ex, ey, reachOwn, piece->getX() + mx, piece->getY() + my,
                                reachPiece) ||
           Util::isRoundCollide(ex, ey, reachOwn, piece->getTargetX() + mx,
                                piece->getTargetY() + my, reachPiece);
}

}  // namespace

bool EntranceBase::isSpotFree() const {
    const int ex = x + getMapX();
    const int ey = y + getMapY();
    const int reachOwn = (width - 1) / 2;
    // One piece in the spot answers; while the board is full that is the piece the grid holds
    // in the entrance's own cell (every piece of the grid is in the piece list).
    GameObjBase* there = ObjControl::getGameObj(row, col);
    if (there != nullptr && isInSpot(there, ex, ey, reachOwn))
        return false;
    return !PieceIndex::anyNear(
        ex, ey, reachOwn, [&](GameObjBase* piece) { return isInSpot(piece, ex, ey, reachOwn); });
}

bool EntranceBase::isSpotFreeWalk() const {
    const int ex = x + getMapX();
    const int ey = y + getMapY();
    const int reachOwn = (width - 1) / 2;
    for (GameObjBase* piece : ObjControl::getGameList()) {
        if (isInSpot(piece, ex, ey, reachOwn))
            return false;
    }
    return true;
}

void EntranceBase::updata(int) {
    if (isSpotFree())
        emit(chooseKind());
}

GameObjBase* EntranceBase::emit(int kind) {
    INIT_OBJ_DATA data;
    data.x = x;
    data.y = y + kBirthRise;
    data.row = row;
    data.col = col;
    data.map = map;
    GameObjBase* piece = nullptr;
    switch (kind) {
        case OBJ_CHERRY:
            piece = ObjControl::buildCherry();
            break;
        case OBJ_BLACK_SPRITE:
            piece = ObjControl::buildBlackSprite();
            break;
        case OBJ_TIME_BOMB:
            data.color = RandomColor::getColor();
            data.param = kTimeBombCountdown;
            piece = ObjControl::buildTimeBomb();
            break;
        default:
            data.color = RandomColor::getColor();
            piece = ObjControl::buildJar();
            break;
    }
    piece->init(data);
    return piece;
}

bool EntranceBase::isTimeBombChance(int n, int r) {
    return chance(kTimeBombChance, n, r);
}

bool EntranceBase::isBlackSpriteChance(int n, int r) {
    return chance(kBlackSpriteChance, n, r);
}

int EntranceBase::countOnBoard(int type) {
    int n = 0;
    for (GameObjBase* piece : ObjControl::getGameList()) {
        if (piece->getType() == type)
            ++n;
    }
    return n;
}

bool CherryEmitter::checkCherry() {
    int missing = 0;
    if (auto* mission =
            static_cast<MissionCherryEvent*>(EventControl::getEvent(EVENT_MISSION_CHERRY))) {
        missing = mission->getMaxCherry() - mission->getCherry();
    }
    const int onBoard = countOnBoard(OBJ_CHERRY);
    if (onBoard >= missing)
        return false;
    int allowed = static_cast<int>(static_cast<float>(missing) * (stageProgress() + 0.2f));
    if (allowed < 1)
        allowed = 1;
    return onBoard < allowed;
}

int TimeBombEmitter::chooseKind() {
    const int r = Util::getRandom(kChanceRange);
    return isTimeBombChance(countOnBoard(OBJ_TIME_BOMB), r) ? OBJ_TIME_BOMB : OBJ_JAR;
}

int BlackSpriteEmitter::chooseKind() {
    const int r = Util::getRandom(kChanceRange);
    return isBlackSpriteChance(countOnBoard(OBJ_BLACK_SPRITE), r) ? OBJ_BLACK_SPRITE : OBJ_JAR;
}

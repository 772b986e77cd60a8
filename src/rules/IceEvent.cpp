// Ice spreading after a swap.
#include "rules/IceEvent.h"

#include "board/ObjControl.h"
#include "frame/Util.h"
#include "pieces/buffs/Buff.h"
#include "pieces/buffs/IceBuff.h"
#include "pieces/objects/GameObjBase.h"
#include "pieces/objects/ObjType.h"
#include "rules/SensorBase.h"

namespace {

// Above, below, left, right.
constexpr int kNeighbours[4][2] = {{1, 0}, {-1, 0}, {0, -1}, {0, 1}};

// A null piece counts as not iced, so the result of a board lookup can be passed in unchecked.
bool isIced(GameObjBase* piece) {
    return piece != nullptr && piece->isHaveBuff(BUFF_ICE);
}

}  // namespace

bool IceEvent::checkBlock(GameObjBase* piece) {
    if (piece == nullptr)
        return false;
    switch (piece->getType()) {
        case OBJ_JAR:
        case OBJ_CHERRY:
        case OBJ_ROW_BOMB:
        case OBJ_COL_BOMB:
        case OBJ_COLORFUL:
        case OBJ_TIME_BOMB:
        case OBJ_BLACK_SPRITE:
            break;
        default:
            // Bombs, grass and stones never freeze.
            return false;
    }
    // Ice is refused on a piece that already has it, so a candidate never gets a second ice buff,
    // and a locked piece keeps only its lock.
    return !piece->isHaveBuff(BUFF_ICE) && !piece->isHaveBuff(BUFF_LOCK);
}

// The piece must not be null, since its row and column are read at once; isHaveIce tests for null
// before calling.
bool IceEvent::isHaveIceX(GameObjBase* piece) {
    for (const auto& n : kNeighbours) {
        if (isIced(ObjControl::getGameObj(piece->getRow() + n[0], piece->getCol() + n[1]))) {
            return true;
        }
    }
    return false;
}

bool IceEvent::isHaveIce(const std::vector<GameObjBase*>& list) {
    for (GameObjBase* piece : list) {
        if (piece != nullptr && (isIced(piece) || isHaveIceX(piece)))
            return true;
    }
    return false;
}

std::vector<GameObjBase*> IceEvent::getIceList(const std::vector<GameObjBase*>& list) {
    std::vector<GameObjBase*> iced;
    for (GameObjBase* piece : list) {
        if (isIced(piece))
            iced.push_back(piece);
    }
    return iced;
}

// Each entry is dereferenced without a test, so pass a list from getIceList, which drops nulls
// along with the pieces free of ice.
std::vector<GameObjBase*> IceEvent::getIcingList(const std::vector<GameObjBase*>& iced) {
    std::vector<GameObjBase*> candidates;
    for (GameObjBase* piece : iced) {
        for (const auto& n : kNeighbours) {
            GameObjBase* next =
                ObjControl::getGameObj(piece->getRow() + n[0], piece->getCol() + n[1]);
            // Duplicates are kept on purpose of the draw: with candidates A, A, B the piece A is
            // chosen with two of the three indexes.
            if (checkBlock(next))
                candidates.push_back(next);
        }
    }
    return candidates;
}

int IceEvent::getSensor(SensorBase& sensor) {
    if (sensor.getType() != SENSOR_SWAP_HAVE_ICE)
        return 0;
    auto& swap = static_cast<SwapHaveIceSensor&>(sensor);
    // One piece on or beside ice in either match list is enough to cancel the freezing. Two empty
    // lists touch no ice, so the rule goes on.
    if (isHaveIce(swap.listA) || isHaveIce(swap.listB))
        return 0;
    const std::vector<GameObjBase*> candidates =
        getIcingList(getIceList(ObjControl::getGameList()));
    // Without ice on the board, or with every neighbour blocked, there is no index to draw, so
    // nothing freezes.
    if (candidates.empty())
        return 0;
    GameObjBase* chosen =
        candidates[static_cast<size_t>(Util::getRandom(static_cast<int>(candidates.size())))];
    chosen->addBuff(new IceBuff(chosen, 0));
    return 0;
}

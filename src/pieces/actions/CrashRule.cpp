// Removing a match: score, line type and the hits.
#include "pieces/actions/CrashRule.h"

#include <cstdlib>

#include "board/GameControl.h"
#include "board/ObjControl.h"
#include "pieces/actions/ActionData.h"
#include "pieces/objects/GameObjBase.h"
#include "rules/EventBase.h"
#include "rules/EventControl.h"
#include "rules/OneJarScoreEvent.h"

namespace {

// Pieces within this distance of the owner, across its line, are on its row or column.
constexpr int kLineTolerance = 30;

}  // namespace

int CrashRule::matchScore(int n) {
    EventBase* event = EventControl::getEvent(EVENT_ONE_JAR_SCORE);
    return event != nullptr ? static_cast<OneJarScoreEvent*>(event)->getScore(n) : 0;
}

int CrashRule::getLineType(GameObjBase* owner, const std::vector<GameObjBase*>& list, int dir) {
    int rowCount = 0;
    int colCount = 0;
    for (GameObjBase* piece : list) {
        if (std::abs(piece->getY() - owner->getY()) <= kLineTolerance)
            ++rowCount;
        if (std::abs(piece->getX() - owner->getX()) <= kLineTolerance)
            ++colCount;
    }
    if (rowCount >= 5 || colCount >= 5)
        return LINE_FIVE;
    if (rowCount >= 3 && colCount >= 3)
        return LINE_CORNER;
    if (rowCount <= 3 && colCount <= 3)
        return LINE_NONE;
    return (dir == DIR_UP || dir == DIR_DOWN) ? LINE_COL : LINE_ROW;
}

void CrashRule::doCrash(GameObjBase* owner, const std::vector<GameObjBase*>& list, int dir) {
    const int score = matchScore(static_cast<int>(list.size()));
    const int lineType = getLineType(owner, list, dir);
    // Ids first: a hit may remove pieces from the registry's lists before the next one.
    std::vector<int> ids;
    ids.reserve(list.size());
    for (GameObjBase* piece : list) ids.push_back(piece->getID());
    owner->getHurt(score, lineType);
    for (int id : ids) {
        if (GameObjBase* piece = ObjControl::getGameObj(id))
            piece->getHurt(0, 0);
    }
}

std::vector<GameObjBase*> CrashRule::searchAt(GameObjBase* owner) {
    GameControl search;
    search.search(owner);
    return std::move(search.items);
}

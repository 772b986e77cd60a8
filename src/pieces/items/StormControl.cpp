// The board shuffle.
#include "pieces/items/StormControl.h"

#include <map>
#include <utility>

#include "board/ObjControl.h"
#include "frame/Util.h"
#include "pieces/actions/ActionData.h"
#include "pieces/buffs/Buff.h"
#include "pieces/objects/GameObjBase.h"
#include "pieces/objects/ObjType.h"

// Shuffles the free plain pieces by dealing their own cells out among them and sending each to the
// cell it got. The static list is working state: the first step fills it, the second breaks lines
// in it and the last empties it, so the order is fixed. The pieces themselves are untouched until
// the flights start.
std::vector<std::unique_ptr<SORT_DATA>> StormControl::sortList;
int StormControl::lastExchanges = 0;

void StormControl::stormBegin() {
    buildSortList();
    lastExchanges = swapSortList();
    flySortList();
}

void StormControl::buildSortList() {
    sortList.clear();
    std::vector<GameObjBase*> pieces;
    for (GameObjBase* piece : ObjControl::getGameList()) {
        if (piece->getType() == OBJ_JAR && !piece->isHaveBuff(BUFF_ICE) &&
            !piece->isHaveBuff(BUFF_LOCK)) {
            pieces.push_back(piece);
        }
    }
    // Drawing without putting back hands out each cell exactly once. With pieces A, B, C and draws
    // 1, 1, 0 the order is B, C, A, so A gets B's cell, B gets C's and C gets A's.
    std::vector<GameObjBase*> remaining = pieces;
    std::vector<GameObjBase*> order;
    while (!remaining.empty()) {
        const int at = Util::getRandom(static_cast<int>(remaining.size()));
        order.push_back(remaining[static_cast<size_t>(at)]);
        remaining.erase(remaining.begin() + at);
    }
    for (size_t i = 0; i < pieces.size(); ++i) {
        auto record = std::make_unique<SORT_DATA>();
        record->row = order[i]->getRow();
        record->col = order[i]->getCol();
        record->piece = pieces[i];
        sortList.push_back(std::move(record));
    }
}

int StormControl::findLine() {
    std::map<std::pair<int, int>, GameObjBase*> assigned;
    for (const auto& record : sortList) assigned[{record->row, record->col}] = record->piece;
    auto colourAt = [&](int row, int col) {
        auto it = assigned.find({row, col});
        // Cells outside the shuffle answer 0, so pieces that stay put are not looked up.
        return it == assigned.end() ? 0 : it->second->getColor();
    };
    for (size_t i = 0; i < sortList.size(); ++i) {
        const SORT_DATA& r = *sortList[i];
        const int colour = r.piece->getColor();
        if (colour == COLOR_NONE)
            continue;
        // Only the middle of a line is tested: three alike in columns 2, 3 and 4 are reported by
        // the record for column 3.
        const bool across =
            colourAt(r.row, r.col - 1) == colour && colourAt(r.row, r.col + 1) == colour;
        const bool upright =
            colourAt(r.row + 1, r.col) == colour && colourAt(r.row - 1, r.col) == colour;
        if (across || upright)
            return static_cast<int>(i);
    }
    return -1;
}

int StormControl::swapSortList() {
    int exchanges = 0;
    while (exchanges < kMaxExchanges) {
        const int line = findLine();
        if (line < 0)
            break;
        // An empty list never gets here, as it has no line. The draw may hit the same record; that
        // changes nothing but still counts, which keeps the loop bounded.
        const int other = Util::getRandom(static_cast<int>(sortList.size()));
        // Only the pieces trade places, so every cell keeps exactly one.
        std::swap(sortList[static_cast<size_t>(line)]->piece,
                  sortList[static_cast<size_t>(other)]->piece);
        ++exchanges;
    }
    return exchanges;
}

void StormControl::flySortList() {
    for (const auto& record : sortList) {
        ACTION_DATA data;
        data.targetRow = record->row;
        data.targetCol = record->col;
        record->piece->changeAction(&record->piece->flyMsg, data);
    }
    sortList.clear();
}

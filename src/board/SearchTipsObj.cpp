// The move hint search.
#include "board/SearchTipsObj.h"

#include "board/GameControl.h"
#include "board/ObjControl.h"
#include "pieces/objects/GameObjBase.h"

GameObjBase* SearchTipsObj::touchObj = nullptr;
GameObjBase* SearchTipsObj::swapObj = nullptr;

void SearchTipsObj::search() {
    touchObj = nullptr;
    swapObj = nullptr;
    for (GameObjBase* piece : ObjControl::getGameList()) {
        if (GameObjBase* partner = search4(piece)) {
            touchObj = piece;
            swapObj = partner;
            return;
        }
    }
}

GameObjBase* SearchTipsObj::search4(GameObjBase* piece) {
    if (piece == nullptr)
        return nullptr;
    const int row = piece->getRow();
    const int col = piece->getCol();
    // Up first, so a piece with several moves is shown its upward one.
    const int neighbours[4][2] = {{row + 1, col}, {row - 1, col}, {row, col - 1}, {row, col + 1}};
    for (const auto& cell : neighbours) {
        GameObjBase* other = ObjControl::getGameObj(cell[0], cell[1]);
        // Iced or locked pieces, pieces of kinds that never swap and busy pieces are skipped.
        if (!GameObjBase::checkTwoObj(piece, other))
            continue;
        GameControl result;
        result.swapAndSearch(piece, other);
        if (result.items.size() >= static_cast<size_t>(GameControl::kMinLine))
            return other;
    }
    return nullptr;
}

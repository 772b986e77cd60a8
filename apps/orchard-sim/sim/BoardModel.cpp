// The lookahead bot's board model: reading the game's board, and the legal swaps and match
// lists as the game decides them (what a swap sets off is in BoardModelPlay.cpp).
#include "sim/BoardModel.h"

#include <algorithm>
#include <cstdlib>

#include "board/GameControl.h"
#include "board/MapLayer.h"
#include "board/ObjControl.h"
#include "pieces/buffs/Buff.h"
#include "pieces/objects/GameObjBase.h"
#include "pieces/objects/GrassObj.h"
#include "pieces/objects/ObjType.h"
#include "pieces/objects/Timber1.h"
#include "pieces/objects/TimeBomb.h"
#include "rules/EventControl.h"
#include "rules/MissionEvents.h"
#include "rules/MoveEvents.h"

namespace sim {

namespace {

// Copies the live board into a BoardModel and works out on that copy which swaps are legal and
// what they match. fromGame() reads the map and pieces first, then the other board objects, then
// the events for the missions' needs and the moves left. legalMoves() tests each cell and
// direction with canSwap(), then combines(), then lineCells() for both pieces, while lineType()
// reads a finished match list. Row 0 and column 0 have cells in the array but lie outside the
// playable area, so loops start at 1.
constexpr int kDirRow[4] = {1, -1, 0, 0};
// Read together with kDirRow by direction number: 0 adds a row, 1 takes one away, 2 takes a column
// away and 3 adds one. Higher rows are therefore higher on the board.
constexpr int kDirCol[4] = {0, 0, -1, 1};

// A type without a case becomes Stone, which cannot be swapped, does not fall and ignores hits, so
// an unfamiliar piece acts as a fixed obstacle.
ModelKind kindOf(int type) {
    switch (type) {
        case OBJ_JAR:
            return ModelKind::Jar;
        case OBJ_ROW_BOMB:
            return ModelKind::RowBomb;
        case OBJ_COL_BOMB:
            return ModelKind::ColBomb;
        case OBJ_BOMB:
            return ModelKind::Bomb;
        case OBJ_COLORFUL:
            return ModelKind::Colorful;
        case OBJ_TIME_BOMB:
            return ModelKind::TimeBomb;
        case OBJ_CHERRY:
            return ModelKind::Cherry;
        case OBJ_BLACK_SPRITE:
            return ModelKind::Black;
        case OBJ_STONE:
            return ModelKind::Stone;
        case OBJ_GRASS:
            return ModelKind::Grass;
        default:
            return ModelKind::Stone;
    }
}

// The special piece a line type makes (1 row bomb, 2 column bomb, 3 bomb, 4 colourful).

}  // namespace

// The clamped sizes must be initialised before the cells, which are sized from them; this follows
// the order of the member declarations. A 9 by 9 board gets 81 cells, all holes.
BoardModel::BoardModel(int rows, int cols)
    : rowCount(std::clamp(rows, 0, kMaxSize)),
      colCount(std::clamp(cols, 0, kMaxSize)),
      cells(static_cast<size_t>(rowCount * colCount)),
      hitMark(cells.size(), 0) {}

// Without a map the result is a 0 by 0 model, where inside() refuses every position and
// legalMoves() is empty.
BoardModel BoardModel::fromGame() {
    MapLayer* map = GameControl::getMap();
    if (map == nullptr)
        return BoardModel(0, 0);
    BoardModel m(map->getRow(), map->getCol());
    for (int r = 1; r < m.rowCount; ++r) {
        for (int c = 1; c < m.colCount; ++c) {
            // A cell skipped here keeps the default kind, Hole, which blocks falls and refills.
            if (!map->standable(r, c))
                continue;
            ModelCell& cell = m.at(r, c);
            cell.kind = ModelKind::Empty;
            GameObjBase* p = ObjControl::getGameObj(r, c);
            if (p == nullptr || p->isDead())
                continue;
            cell.kind = kindOf(p->getType());
            // The colour indexes arrays of seven and is later packed into three bits, so it must
            // stay within 0 to 6.
            cell.color = static_cast<int8_t>(std::clamp(p->getColor(), 0, 6));
            cell.ice = p->isHaveBuff(BUFF_ICE);
            cell.lock = p->isHaveBuff(BUFF_LOCK);
            if (cell.kind == ModelKind::Grass)
                cell.grass = static_cast<int8_t>(static_cast<GrassObj*>(p)->getLayers());
            if (cell.kind == ModelKind::TimeBomb)
                cell.countdown =
                    static_cast<int8_t>(std::clamp(static_cast<TimeBomb*>(p)->getTime(), 0, 99));
        }
    }
    for (ObjBase* o : ObjControl::getList()) {
        if (o->isDead() || !m.inside(o->getRow(), o->getCol()))
            continue;
        ModelCell& cell = m.at(o->getRow(), o->getCol());
        switch (o->getType()) {
            case OBJ_TIMBER1: {
                const int state = static_cast<Timber1*>(o)->getTimberState();
                cell.timber = static_cast<int8_t>(state == Timber1::TWO_LAYERS  ? 2
                                                  : state == Timber1::ONE_LAYER ? 1
                                                                                : 0);
                break;
            }
            case OBJ_GAME_OBJ_EMITTER:
            case OBJ_CHERRY_EMITTER:
            case OBJ_BLACK_SPRITE_EMITTER:
            case OBJ_TIME_BOMB_EMITTER:
                // Which emitter it was is not kept; settle() feeds pieces of unknown colour from
                // all four.
                cell.entrance = true;
                break;
            case OBJ_CHERRY_DOOR:
                cell.door = true;
                break;
            default:
                break;
        }
    }
    for (EventBase* e : EventControl::getEventList()) {
        const int type = e->getType();
        if (type == EVENT_SWAP) {
            auto* swaps = static_cast<SwapEvent*>(e);
            // With 20 swaps allowed and 6 used, 14 are left. Without a swap event the field stays
            // at -1.
            m.movesLeft = swaps->getMaxSwap() - swaps->getCurSwap();
            continue;
        }
        if (!Missions::isMission(type))
            continue;
        auto* mission = static_cast<MissionEvent*>(e);
        // A mission that overshoots needs nothing more: 30 reached of 25 gives 0, not -5.
        const int left = std::max(0, mission->getMaxScore() - mission->getCurScore());
        // The subtraction turns the type into a colour number, red becoming 1, so the colour
        // mission constants must stay consecutive and in colour order.
        if (type >= EVENT_MISSION_RED && type <= EVENT_MISSION_PURPLE)
            m.needColour[type - EVENT_MISSION_RED + 1] += left;
        else if (type == EVENT_MISSION_TIMBER)
            m.needTimber += left;
        else if (type == EVENT_MISSION_CHERRY)
            m.needCherry += left;
        else if (type == EVENT_MISSION_GRASS)
            m.needGrass += left;
        else if (type == EVENT_MISSION_SCORE)
            m.needScore += left;
    }
    return m;
}

// The bounds test comes first, so callers may ask about a neighbour off the board.
bool BoardModel::canSwap(int row, int col) const {
    if (!inside(row, col))
        return false;
    const ModelCell& c = at(row, col);
    return isMovableKind(c.kind) && !c.ice && !c.lock;
}

// Does no bounds check, so both cells must have passed canSwap() first. The test depends on
// direction: a colourful piece swiped onto a time bomb combines, a time bomb swiped onto a
// colourful piece does not.
bool BoardModel::combines(int row, int col, int dir) const {
    const ModelKind a = at(row, col).kind;
    const ModelKind b = at(row + kDirRow[dir], col + kDirCol[dir]).kind;
    switch (a) {
        case ModelKind::Jar:
            return b == ModelKind::Colorful;
        case ModelKind::Bomb:
        case ModelKind::RowBomb:
        case ModelKind::ColBomb:
            return isSpecialKind(b);
        case ModelKind::Colorful:
            return b == ModelKind::Jar || isSpecialKind(b) || b == ModelKind::TimeBomb;
        default:
            return false;
    }
}

std::vector<int> BoardModel::lineCells(int fromRow, int fromCol, int toRow, int toCol) const {
    std::vector<int> out;
    const int color =
        at(fromRow, fromCol).kind == ModelKind::Unknown ? 0 : at(fromRow, fromCol).color;
    if (color == 0)
        return out;
    // The colour at a cell with the two pieces swapped; the moving piece is not in the grid.
    auto colourAt = [&](int r, int c) {
        // After the swap the partner stands in the source cell, so a run reaching back through it
        // goes on only if the partner has the same colour.
        if (r == fromRow && c == fromCol) {
            const ModelCell& other = at(toRow, toCol);
            return other.kind == ModelKind::Unknown ? 0 : static_cast<int>(other.color);
        }
        const ModelCell& cell = at(r, c);
        if (cell.kind == ModelKind::Unknown || cell.kind == ModelKind::Empty ||
            cell.kind == ModelKind::Hole)
            return 0;
        return static_cast<int>(cell.color);
    };
    std::vector<int> runs[4];  // down, up, left, right
    // This table begins with down, unlike kDirRow, because the down cells must come first in the
    // result.
    const int dr[4] = {-1, 1, 0, 0};
    const int dc[4] = {0, 0, -1, 1};
    for (int d = 0; d < 4; ++d) {
        for (int r = toRow + dr[d], c = toCol + dc[d]; inside(r, c); r += dr[d], c += dc[d]) {
            if (colourAt(r, c) != color)
                break;
            runs[d].push_back(cellIndex(r, c));
        }
    }
    const int self = cellIndex(toRow, toCol);
    // The extra 1 is the moving piece, which is in neither run: two cells below and one above make
    // a line of four.
    if (runs[0].size() + runs[1].size() + 1 >= static_cast<size_t>(GameControl::kMinLine)) {
        out.insert(out.end(), runs[0].begin(), runs[0].end());
        out.insert(out.end(), runs[1].begin(), runs[1].end());
        out.push_back(self);
    }
    if (runs[2].size() + runs[3].size() + 1 >= static_cast<size_t>(GameControl::kMinLine)) {
        out.insert(out.end(), runs[2].begin(), runs[2].end());
        out.insert(out.end(), runs[3].begin(), runs[3].end());
        out.push_back(self);
    }
    return out;
}

// The owner's cell is in the list twice when it has both a row and a column line. Two threes that
// cross therefore count 2 + 2 = 4 each way and give a bomb, while a column of four crossing a row
// of three counts 3 + 2 = 5 and gives a colourful piece.
int BoardModel::lineType(int row, int col, const std::vector<int>& list, int dir) const {
    int rowCount5 = 0;
    int colCount5 = 0;
    for (int index : list) {
        if (index / colCount == row)
            ++rowCount5;
        if (index % colCount == col)
            ++colCount5;
    }
    if (rowCount5 >= 5 || colCount5 >= 5)
        return 4;
    if (rowCount5 >= 3 && colCount5 >= 3)
        return 3;
    if (rowCount5 <= 3 && colCount5 <= 3)
        return 0;
    // Only a straight four gets here. The swipe decides, not the line: moving up or down gives a
    // column bomb, sideways a row bomb.
    return (dir == 0 || dir == 1) ? 2 : 1;
}

// Moves are directed, so a pair that makes a line is listed twice, once from each end with
// opposite directions.
std::vector<ModelMove> BoardModel::legalMoves() const {
    std::vector<ModelMove> moves;
    for (int r = 1; r < rowCount; ++r) {
        for (int c = 1; c < colCount; ++c) {
            if (!canSwap(r, c))
                continue;
            for (int dir = 0; dir < 4; ++dir) {
                const int r2 = r + kDirRow[dir];
                const int c2 = c + kDirCol[dir];
                if (!canSwap(r2, c2))
                    continue;
                if (combines(r, c, dir) || !lineCells(r, c, r2, c2).empty() ||
                    !lineCells(r2, c2, r, c).empty())
                    moves.push_back({r, c, dir});
            }
        }
    }
    return moves;
}

}  // namespace sim

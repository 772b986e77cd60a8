// Combinations through the real input path: two special pieces (or a colourful piece and
// another piece) swiped into each other. The blasts of kinds E to H reach exactly the cells
// of their sprites' collision shapes, together with the partner's own blast, and hurt each
// piece once; kinds A to D detonate their pieces in registry order, 100 ms apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "board/MapLayer.h"
#include "board/ObjControl.h"
#include "fixtures/BoardFixtures.h"
#include "pieces/actions/ActionData.h"
#include "pieces/actions/ComboAction.h"
#include "pieces/buffs/TimeBombBuff.h"
#include "pieces/objects/GameObjBase.h"
#include "pieces/objects/ObjType.h"
#include "rules/SensorBase.h"

namespace {

using Cell = std::pair<int, int>;
using Cells = std::set<Cell>;

// A 7 x 7 board without lines: rows alternate two colours, columns cycle four (no red).
std::vector<std::string> plainBoard() {
    const char* colors[] = {"g.", "b.", "y.", "p."};
    std::vector<std::string> rows;
    for (int row = 7; row >= 1; --row) {
        std::string line;
        for (int col = 1; col <= 7; ++col) {
            if (col > 1)
                line += ' ';
            line += colors[(row + 2 * col) % 4];
        }
        rows.push_back(line);
    }
    return rows;
}

void setToken(std::vector<std::string>& rows, int row, int col, const std::string& token) {
    std::string& line = rows[static_cast<size_t>(7 - row)];
    line.replace(static_cast<size_t>((col - 1) * 3), 2, token);
}

// The live piece standing in a cell, looked up in the piece list (the grid is rebuilt only at
// the start of the next update, so it does not know pieces made during this one).
GameObjBase* liveAt(int row, int col) {
    for (GameObjBase* piece : ObjControl::getGameList()) {
        if (!piece->isDead() && piece->getRow() == row && piece->getCol() == col)
            return piece;
    }
    return nullptr;
}

Cells reachOf(int spriteId, Cell at) {
    Cells cells;
    for (const auto& [dr, dc] : BoardBlasts::reach(spriteId)) {
        const int r = at.first + dr;
        const int c = at.second + dc;
        if (r >= 1 && r <= 7 && c >= 1 && c <= 7)
            cells.insert({r, c});
    }
    return cells;
}

// Runs frames until every blast fired has been drawn once (a blast hurts what it reaches in
// its first frame; later frames may also catch pieces that fall into its reach); answers the
// cells of the pieces that died meanwhile and checks that no piece died or scored twice.
Cells blastWindowDeaths(BoardFixture& board) {
    std::set<int> blasts;
    bool seen = false;
    for (int k = 0; k < 60; ++k) {
        board.frame();
        bool built = false;
        for (ObjBase* obj : ObjControl::getList()) {
            if (obj->getType() == OBJ_BLOW && blasts.insert(obj->getID()).second)
                built = true;
        }
        seen = !blasts.empty();
        if (seen && !built)
            break;
    }
    EXPECT_TRUE(seen) << "no blast was fired";
    Cells cells;
    std::map<int, int> deaths;
    std::map<int, int> scores;
    for (const auto& e : board.sensors().entries) {
        if (e.type == SENSOR_DEAD) {
            cells.insert({e.row, e.col});
            ++deaths[e.objId];
        }
        if (e.type == SENSOR_SCORE)
            ++scores[e.objId];
    }
    for (const auto& [id, n] : deaths) EXPECT_EQ(n, 1) << "piece " << id << " died twice";
    for (const auto& [id, n] : scores) EXPECT_EQ(n, 1) << "piece " << id << " scored twice";
    return cells;
}

// The owner starts at (4, 3) and is swiped right: it ends in (4, 4), the partner in (4, 3).
TEST(CombinationScenario, BlastsReachTheirCellsAndThePartnersOwnBlast) {
    const Cell owner{4, 4};
    const Cell partner{4, 3};
    struct Case {
        const char* what;
        std::string ownerToken, partnerToken;
        // (sprite, cell) of every blast: the combination's and the partner's own.
        std::vector<std::pair<int, Cell>> blasts;
    };
    const std::vector<Case> cases = {
        {"E: row bomb with bomb",
         "r-",
         "r*",
         {{1021, owner},
          {1031, owner},
          {1029, {5, 4}},
          {1029, owner},
          {1029, {3, 4}},
          {1021, partner}}},
        {"E: bomb with row bomb",
         "r*",
         "r-",
         {{1021, owner},
          {1031, owner},
          {1029, {5, 4}},
          {1029, owner},
          {1029, {3, 4}},
          {1029, partner}}},
        {"F: column bomb with bomb",
         "r|",
         "r*",
         {{1030, {4, 3}}, {1030, owner}, {1030, {4, 5}}, {1021, partner}}},
        {"F: bomb with column bomb",
         "r*",
         "r|",
         {{1030, {4, 3}}, {1030, owner}, {1030, {4, 5}}, {1030, partner}}},
        {"G: row bomb with row bomb",
         "r-",
         "r-",
         {{1029, owner}, {1029, partner}, {1029, partner}}},
        {"G: row bomb with column bomb",
         "r-",
         "r|",
         {{1029, owner}, {1030, partner}, {1030, partner}}},
        {"G: column bomb with row bomb",
         "r|",
         "r-",
         {{1030, owner}, {1029, partner}, {1029, partner}}},
        {"G: column bomb with column bomb",
         "r|",
         "r|",
         {{1030, owner}, {1030, partner}, {1030, partner}}},
        {"H: bomb with bomb", "r*", "r*", {{1022, owner}, {1021, partner}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> rows = plainBoard();
        setToken(rows, 4, 3, c.ownerToken);
        setToken(rows, 4, 4, c.partnerToken);
        BoardFixture board;
        board.build(rows);
        board.settle();
        board.sensors().clear();
        board.swipe(4, 3, DIR_RIGHT);
        Cells expected = {owner, partner};
        for (const auto& [sprite, at] : c.blasts) {
            const Cells reach = reachOf(sprite, at);
            expected.insert(reach.begin(), reach.end());
        }
        EXPECT_EQ(blastWindowDeaths(board), expected);
        EXPECT_EQ(board.sensors().count(SENSOR_SWAP), 1);
        board.settle();
    }
}

// Each piece given a delayed detonation: its delay, and when it died.
struct Detonation {
    int id = 0;
    int delay = -1;
    int64_t start = 0;
    int64_t died = -1;
};

// Runs the board until it is still, noting every delayed detonation as it appears (on the
// pieces in `watched`, by id) and when each of them died.
std::map<int, Detonation> watchDetonations(BoardFixture& board) {
    std::map<int, Detonation> seen;
    for (int k = 0; k < 400; ++k) {
        board.frame();
        for (GameObjBase* piece : ObjControl::getGameList()) {
            auto* buff = static_cast<TimeBombBuff*>(piece->getBuff(BUFF_TIME_BOMB));
            if (buff != nullptr && seen.count(piece->getID()) == 0) {
                seen[piece->getID()] = {piece->getID(), buff->getTime(), buff->getStartTime(), -1};
            }
        }
        if (board.isStill() && k > 10)
            break;
    }
    for (const auto& e : board.sensors().entries) {
        if (e.type == SENSOR_DEAD && seen.count(e.objId) && seen[e.objId].died < 0) {
            seen[e.objId].died = e.time;
        }
    }
    return seen;
}

// Colourful piece with a red jar (A): every red, in registry order, 100 ms apart; each dies
// within the frame its delay runs out.
TEST(CombinationScenario, ColourfulWithPlainDetonatesItsColourInRegistryOrder) {
    std::vector<std::string> rows = plainBoard();
    for (int col : {1, 3, 5, 7}) setToken(rows, 7, col, "r.");
    setToken(rows, 4, 3, "@@");
    setToken(rows, 4, 4, "r.");
    BoardFixture board;
    board.build(rows);
    board.settle();
    std::vector<int> reds;  // registry order
    for (GameObjBase* piece : ObjControl::getGameList()) {
        if (piece->getColor() == COLOR_RED)
            reds.push_back(piece->getID());
    }
    ASSERT_EQ(reds.size(), 5u);
    const int partnerId = board.at(4, 4)->getID();
    board.sensors().clear();
    board.swipe(4, 3, DIR_RIGHT);
    std::map<int, Detonation> seen = watchDetonations(board);
    ASSERT_EQ(seen.size(), reds.size());
    for (size_t k = 0; k < reds.size(); ++k) {
        SCOPED_TRACE(k);
        const Detonation& d = seen[reds[k]];
        EXPECT_EQ(d.delay, static_cast<int>(k) * 100);
        if (reds[k] == partnerId)
            continue;  // already dying with the combination
        ASSERT_GE(d.died, 0);
        EXPECT_GE(d.died, d.start + d.delay);
        // In the frame the delay runs out, or the next one when the piece was updated before
        // the combination gave it the detonation (frames are 33 or 34 ms apart).
        EXPECT_LE(d.died, d.start + d.delay + 34);
    }
    EXPECT_EQ(board.piecesOfType(OBJ_JAR) + board.piecesOfType(OBJ_COLORFUL),
              static_cast<int>(ObjControl::getGameList().size()));
    for (GameObjBase* piece : ObjControl::getGameList()) EXPECT_NE(piece->getColor(), COLOR_RED);
}

// Colourful piece with a line bomb (B) or a bomb (C): every plain piece of the colour turns
// into a special piece that keeps its place in the detonation order; a special piece of the
// colour keeps its kind and fires at its own turn.
TEST(CombinationScenario, ColourfulWithBombsTurnsTheColourIntoSpecialPieces) {
    struct Case {
        const char* what;
        std::string partner;
        std::set<int> madeTypes;
    };
    for (const Case& c : {Case{"B: line bomb", "r-", {OBJ_ROW_BOMB, OBJ_COL_BOMB}},
                          Case{"C: bomb", "r*", {OBJ_BOMB}}}) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> rows = plainBoard();
        setToken(rows, 7, 1, "r.");
        setToken(rows, 7, 3, "r.");
        setToken(rows, 7, 5, "r*");  // the third of the colour is a bomb already
        setToken(rows, 7, 7, "r.");
        setToken(rows, 4, 3, "@@");
        setToken(rows, 4, 4, c.partner);
        BoardFixture board;
        board.build(rows);
        board.settle();
        board.sensors().clear();
        board.swipe(4, 3, DIR_RIGHT);
        // Until the plain pieces of the colour have turned into special pieces.
        for (int k = 0; k < 40 && liveAt(7, 3) != nullptr && liveAt(7, 3)->getType() == OBJ_JAR;
             ++k) {
            board.frame();
        }
        const std::vector<std::pair<Cell, int>> order = {
            {{7, 1}, 0}, {{7, 3}, 100}, {{7, 5}, 200}, {{7, 7}, 300}};
        bool checkedOne = false;
        for (const auto& [cell, delay] : order) {
            GameObjBase* piece = liveAt(cell.first, cell.second);
            if (piece == nullptr)
                continue;
            auto* buff = static_cast<TimeBombBuff*>(piece->getBuff(BUFF_TIME_BOMB));
            if (buff == nullptr)
                continue;
            checkedOne = true;
            EXPECT_EQ(buff->getTime(), delay);
            if (cell == Cell{7, 5}) {
                EXPECT_EQ(piece->getType(), OBJ_BOMB);
            } else {
                EXPECT_TRUE(c.madeTypes.count(piece->getType())) << piece->getType();
            }
        }
        EXPECT_TRUE(checkedOne);
        board.settle();
        for (GameObjBase* piece : ObjControl::getGameList()) {
            EXPECT_NE(piece->getColor(), COLOR_RED);
        }
    }
}

// Two colourful pieces (D): every plain piece, bomb and line bomb of the board, in registry
// order; nothing is left.
TEST(CombinationScenario, TwoColourfulPiecesClearTheBoard) {
    std::vector<std::string> rows = plainBoard();
    setToken(rows, 4, 3, "@@");
    setToken(rows, 4, 4, "@@");
    BoardFixture board;
    board.build(rows);
    board.settle();
    std::vector<int> order;
    for (GameObjBase* piece : ObjControl::getGameList()) {
        if (piece->getType() == OBJ_JAR)
            order.push_back(piece->getID());
    }
    board.sensors().clear();
    board.swipe(4, 3, DIR_RIGHT);
    std::map<int, Detonation> seen = watchDetonations(board);
    for (size_t k = 0; k < order.size(); ++k) {
        ASSERT_TRUE(seen.count(order[k])) << k;
        EXPECT_EQ(seen[order[k]].delay, static_cast<int>(k) * 100);
    }
    board.settle();
    EXPECT_TRUE(ObjControl::getGameList().empty());
}

TEST(CombinationScenario, KindByOwnerAndPartner) {
    struct Case {
        int owner, partner, kind;
    };
    const std::vector<Case> cases = {
        {OBJ_COLORFUL, OBJ_JAR, BOMB_A},      {OBJ_COLORFUL, OBJ_TIME_BOMB, BOMB_A},
        {OBJ_COLORFUL, OBJ_ROW_BOMB, BOMB_B}, {OBJ_COLORFUL, OBJ_COL_BOMB, BOMB_B},
        {OBJ_COLORFUL, OBJ_BOMB, BOMB_C},     {OBJ_COLORFUL, OBJ_COLORFUL, BOMB_D},
        {OBJ_COLORFUL, OBJ_STONE, BOMB_NONE}, {OBJ_ROW_BOMB, OBJ_BOMB, BOMB_E},
        {OBJ_BOMB, OBJ_ROW_BOMB, BOMB_E},     {OBJ_COL_BOMB, OBJ_BOMB, BOMB_F},
        {OBJ_BOMB, OBJ_COL_BOMB, BOMB_F},     {OBJ_ROW_BOMB, OBJ_COL_BOMB, BOMB_G},
        {OBJ_COL_BOMB, OBJ_ROW_BOMB, BOMB_G}, {OBJ_BOMB, OBJ_BOMB, BOMB_H},
        {OBJ_ROW_BOMB, OBJ_COLORFUL, BOMB_B}, {OBJ_BOMB, OBJ_COLORFUL, BOMB_C},
        {OBJ_JAR, OBJ_COLORFUL, BOMB_A},      {OBJ_ROW_BOMB, OBJ_JAR, BOMB_NONE},
        {OBJ_JAR, OBJ_JAR, BOMB_NONE},        {OBJ_TIME_BOMB, OBJ_COLORFUL, BOMB_NONE},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ComboAction::getBombType(c.owner, c.partner), c.kind)
            << c.owner << " with " << c.partner;
    }
}

// A line bomb swiped into a plain piece is no combination: the swap and the match search
// decide, and here no line is made.
TEST(CombinationScenario, LineBombWithPlainPieceIsAnOrdinarySwap) {
    std::vector<std::string> rows = plainBoard();
    setToken(rows, 4, 3, "r-");
    BoardFixture board;
    board.build(rows);
    board.settle();
    board.swipe(4, 3, DIR_RIGHT);
    EXPECT_EQ(board.at(4, 3)->getActionType(), ACTION_ROLL);
    board.settle();
    EXPECT_EQ(board.at(4, 3)->getType(), OBJ_ROW_BOMB);
}

// The partner has left the registry before the combination fires: the touched piece just
// disappears, with no blast.
TEST(CombinationScenario, PartnerGoneBeforeTheCombinationFires) {
    std::vector<std::string> rows = plainBoard();
    setToken(rows, 4, 3, "r*");
    setToken(rows, 4, 4, "r*");
    BoardFixture board;
    board.build(rows);
    board.settle();
    GameObjBase* owner = board.at(4, 3);
    GameObjBase* partner = board.at(4, 4);
    const int ownerId = owner->getID();
    board.sensors().clear();
    board.swipe(4, 3, DIR_RIGHT);
    ASSERT_EQ(partner->getActionType(), ACTION_COMBO_SWAP);
    partner->setDead(true);
    bool blasted = false;
    for (int k = 0; k < 30 && ObjControl::getGameObj(ownerId) != nullptr; ++k) {
        board.frame();
        for (ObjBase* obj : ObjControl::getList()) {
            if (obj->getType() == OBJ_BLOW)
                blasted = true;
        }
    }
    EXPECT_EQ(ObjControl::getGameObj(ownerId), nullptr);
    EXPECT_FALSE(blasted);
}

}  // namespace

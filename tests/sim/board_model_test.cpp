// The board model's own estimate of a move, on small boards drawn as text: the special piece
// each shape of line makes, blasts and their chains, ice, timber, grass, cherries at their
// door, entrances feeding unknown pieces, combinations, time bombs, and the missions'
// remaining counts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/BoardModel.h"

using sim::BoardModel;
using sim::ModelKind;

namespace {

// Rows from the top; one character per column from column 1: r g b y p jars, R C B a red
// row, column and area bomb, * colourful, c cherry, k black sprite, s stone, 1 to 3 grass,
// . an empty cell, # a hole. The top row's cells are entrances.
BoardModel board(const std::vector<std::string>& rows) {
    const int n = static_cast<int>(rows.size());
    const int m = static_cast<int>(rows[0].size());
    BoardModel b(n + 1, m + 1);
    for (int k = 0; k < n; ++k) {
        const int r = n - k;
        for (int c = 1; c <= m; ++c) {
            sim::ModelCell& cell = b.at(r, c);
            const char ch = rows[static_cast<size_t>(k)][static_cast<size_t>(c - 1)];
            const std::string jars = ".rgbyp";
            cell.kind = ModelKind::Jar;
            cell.entrance = r == n;
            if (jars.find(ch) != std::string::npos && ch != '.') {
                cell.color = static_cast<int8_t>(jars.find(ch));
                continue;
            }
            switch (ch) {
                case 'R':
                    cell.kind = ModelKind::RowBomb;
                    cell.color = 1;
                    break;
                case 'C':
                    cell.kind = ModelKind::ColBomb;
                    cell.color = 1;
                    break;
                case 'B':
                    cell.kind = ModelKind::Bomb;
                    cell.color = 1;
                    break;
                case '*':
                    cell.kind = ModelKind::Colorful;
                    break;
                case 'c':
                    cell.kind = ModelKind::Cherry;
                    break;
                case 'k':
                    cell.kind = ModelKind::Black;
                    break;
                case 's':
                    cell.kind = ModelKind::Stone;
                    break;
                case '1':
                case '2':
                case '3':
                    cell.kind = ModelKind::Grass;
                    cell.grass = static_cast<int8_t>(ch - '0');
                    break;
                case '.':
                    cell.kind = ModelKind::Empty;
                    break;
                default:
                    cell.kind = ModelKind::Hole;
                    cell.entrance = false;
                    break;
            }
        }
    }
    return b;
}

int countKind(const BoardModel& b, ModelKind kind) {
    int n = 0;
    for (int r = 1; r < b.rows(); ++r)
        for (int c = 1; c < b.cols(); ++c) n += b.at(r, c).kind == kind ? 1 : 0;
    return n;
}

// The board as text, top row first (kind:colour per cell), for failure messages.
std::string describe(const BoardModel& b) {
    std::string out;
    for (int r = b.rows() - 1; r >= 1; --r) {
        for (int c = 1; c < b.cols(); ++c) {
            out += std::to_string(static_cast<int>(b.at(r, c).kind)) + ":" +
                   std::to_string(b.at(r, c).color) + " ";
        }
        out += "\n";
    }
    return out;
}

}  // namespace

TEST(BoardModelPlay, EachShapeOfLineMakesItsSpecialPiece) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        sim::ModelMove move;
        ModelKind made;
    };
    const std::vector<Case> cases = {
        // A row of four made by an upward swipe gives a column bomb (the swipe's axis)...
        {"four in a row, swiped up", {"pygpgb", "rrbryg", "ggrbpy"}, {1, 3, 0}, ModelKind::ColBomb},
        // ... and a column of four made by a sideways swipe a row bomb.
        {"four in a column, swiped left",
         {"yrgbpy", "gbrypg", "brgygb", "prybgp"},
         {3, 3, 2},
         ModelKind::RowBomb},
        {"five", {"ypgbpy", "rrbrrg", "gbrpyb"}, {1, 3, 0}, ModelKind::Colorful},
        {"corner", {"gbrypg", "ybrgyp", "rrbpgy", "pgrbyb"}, {1, 3, 0}, ModelKind::Bomb},
    };
    for (const Case& c : cases) {
        BoardModel b = board(c.rows);
        const sim::ModelOutcome o = b.play(c.move);
        EXPECT_EQ(o.specialsMade, 1) << c.what;
        EXPECT_EQ(countKind(b, c.made), 1) << c.what;
        EXPECT_EQ(o.cascades, 0) << c.what << "\n" << describe(b);
    }
}

TEST(BoardModelPlay, MatchListsAreTheGamesShapeForEitherPiece) {
    // Red up from (1,3) into (2,3): the row (2,1) (2,2) (2,4) and the red itself last.
    const BoardModel b = board({"pygpgb", "rrbryg", "ggrbpy"});
    const int cols = b.cols();
    const std::vector<int> expected = {2 * cols + 2, 2 * cols + 1, 2 * cols + 4, 2 * cols + 3};
    EXPECT_EQ(b.lineCells(1, 3, 2, 3), expected);
    EXPECT_TRUE(b.lineCells(2, 3, 1, 3).empty()) << "the blue makes nothing below";
    const std::vector<sim::ModelMove> moves = b.legalMoves();
    bool found = false;
    for (const sim::ModelMove& m : moves) found = found || (m.row == 1 && m.col == 3 && m.dir == 0);
    EXPECT_TRUE(found);
}

TEST(BoardModelPlay, BlastsChainAndObstaclesTakeTheirHits) {
    // A red down into (1,3) lines up with the red row bomb at (1,2): its row goes, and the
    // column bomb at (1,5) in it takes column 5 with it.
    BoardModel chain = board({"gbygbp", "ypryby", "rRbgCp"});
    const sim::ModelOutcome blast = chain.play({2, 3, 1});
    EXPECT_EQ(blast.blasts, 2);
    EXPECT_EQ(blast.removed, 8) << "row 1 (6) and the rest of column 5 (2)";

    // An iced red in the line loses its ice only; the red mission gets the other two.
    BoardModel iced = board({"gbygbp", "ypryby", "rrbgyp"});
    iced.at(1, 1).ice = true;
    iced.needColour[1] = 5;
    const sim::ModelOutcome ice = iced.play({2, 3, 1});
    EXPECT_EQ(ice.shields, 1);
    EXPECT_EQ(ice.colour[1], 2);
    EXPECT_EQ(iced.needColour[1], 3);
    EXPECT_FALSE(ice.missionsDone);

    // Timber under a removed jar loses a layer; grass beside it too; the cherry above the
    // removal falls onto its door and leaves.
    BoardModel floor = board({"gbygbp", "cprybg", "rrbgyp"});
    floor.at(1, 2).timber = 2;
    floor.at(1, 1).door = true;
    floor.at(2, 4).kind = ModelKind::Grass;
    floor.at(2, 4).grass = 2;
    floor.needCherry = 1;
    floor.needTimber = 5;
    const sim::ModelOutcome f = floor.play({2, 3, 1});
    EXPECT_EQ(f.timber, 1);
    EXPECT_EQ(floor.at(1, 2).timber, 1);
    EXPECT_EQ(f.cherriesOut, 1);
    EXPECT_EQ(f.cherryDrop, 1);
    EXPECT_EQ(floor.needCherry, 0);
    EXPECT_EQ(f.grass, 0) << "the grass at (2,4) is diagonal to every removal";
    EXPECT_EQ(countKind(floor, ModelKind::Unknown), 4) << "three jars and the cherry refilled";
}

TEST(BoardModelPlay, CombinationsAndTimeBombs) {
    // A colourful piece swiped onto a yellow takes every yellow (four of them).
    BoardModel rainbow = board({"gbygbp", "yp*ybg", "rrbgyp"});
    rainbow.needColour[4] = 10;
    const sim::ModelOutcome all = rainbow.play({2, 3, 3});
    EXPECT_EQ(all.colour[4], 4);
    EXPECT_EQ(all.useful, 4);

    // Two line bombs: a cross through the cell swiped into.
    BoardModel cross = board({"gbygbp", "ypRCbg", "rrbgyp"});
    const sim::ModelOutcome c = cross.play({2, 3, 3});
    EXPECT_EQ(c.removed, 6 + 2) << "row 2 and the rest of column 4";

    // Every move ticks the time bombs; one that reaches 0 loses the stage.
    BoardModel ticking = board({"gbygbp", "ypryby", "rrbgyp"});
    ticking.at(3, 6).kind = ModelKind::TimeBomb;
    ticking.at(3, 6).color = 5;
    ticking.at(3, 6).countdown = 1;
    EXPECT_EQ(ticking.play({2, 3, 1}).minCountdown, 0);
}

// The colour chooser: a colour from the stage's colour set, refusing colours that would make
// a line of three where a piece is placed, with its fallback after 100 tries, and colour 1
// for a stage without a colour event.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "fixtures/ObstacleFixtures.h"
#include "frame/Util.h"
#include "rules/RandomColor.h"

namespace {

// A 5 x 5 board with red pieces at the given cells and green pieces at others; no frame is
// run, so every piece stays where it was placed.
void buildAround(ObstacleBoard& board, const std::vector<std::pair<int, int>>& reds,
                 const std::vector<std::pair<int, int>>& greens = {}) {
    std::vector<std::string> rows;
    for (int row = 5; row >= 1; --row) {
        std::string text;
        for (int col = 1; col <= 5; ++col) {
            std::string token = "..";
            for (const auto& cell : reds) {
                if (cell == std::make_pair(row, col))
                    token = "r.";
            }
            for (const auto& cell : greens) {
                if (cell == std::make_pair(row, col))
                    token = "g.";
            }
            text += (col > 1 ? " " : "") + token;
        }
        rows.push_back(text);
    }
    board.build(rows);
}

}  // namespace

TEST(ColourChooser, CheckColorRefusesEveryLineOfThreeThroughTheCell) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> reds;
        std::vector<std::pair<int, int>> greens;
        bool allowed;
    };
    const std::vector<Case> cases = {
        {"two above", {{4, 3}, {5, 3}}, {}, false},
        {"two below", {{2, 3}, {1, 3}}, {}, false},
        {"two to the left", {{3, 2}, {3, 1}}, {}, false},
        {"two to the right", {{3, 4}, {3, 5}}, {}, false},
        {"above and below", {{4, 3}, {2, 3}}, {}, false},
        {"left and right", {{3, 2}, {3, 4}}, {}, false},
        {"one above, one to the left", {{4, 3}, {3, 2}}, {}, true},
        {"two on a diagonal", {{4, 4}, {5, 5}}, {}, true},
        {"two cells away on both sides", {{3, 1}, {3, 5}}, {}, true},
        {"a red and a green above", {{4, 3}}, {{5, 3}}, true},
        {"empty board", {}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ObstacleBoard board;
        buildAround(board, c.reds, c.greens);
        EXPECT_EQ(RandomColor::checkColor(1, 3, 3), c.allowed);
        EXPECT_TRUE(RandomColor::checkColor(3, 3, 3));
    }
}

// With the colours (1, 2) and two reds above, only green is ever chosen.
TEST(ColourChooser, GetColorForACellNeverCompletesALine) {
    ObstacleBoard board;
    buildAround(board, {{4, 3}, {5, 3}});
    board.addColors({1, 2});
    for (int k = 0; k < 200; ++k) ASSERT_EQ(RandomColor::getColor(3, 3), 2);
}

// When every colour of the set would make a line, the chooser gives up after 100 draws and
// answers colour 1 anyway.
TEST(ColourChooser, GivesColour1AfterOneHundredRefusedDraws) {
    struct Case {
        const char* what;
        std::vector<int> colours;
        std::vector<std::pair<int, int>> reds;
        std::vector<std::pair<int, int>> greens;
    };
    const std::vector<Case> cases = {
        {"red only, reds above", {1}, {{4, 3}, {5, 3}}, {}},
        {"green and red, both refused", {1, 2}, {{4, 3}, {5, 3}}, {{2, 3}, {1, 3}}},
        {"green only, greens on both sides", {2}, {}, {{3, 2}, {3, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ObstacleBoard board;
        buildAround(board, c.reds, c.greens);
        board.addColors(c.colours);
        const int before = Util::getRandomIndex();
        EXPECT_EQ(RandomColor::getColor(3, 3), RandomColor::kFallbackColor);
        EXPECT_EQ(Util::getRandomIndex() - before, 100);
    }
}

// A stage without a colour event (or with an empty one) still plays: every colour is 1 and
// nothing is drawn from the random generator.
TEST(ColourChooser, WithoutColoursEverythingIsColour1) {
    for (bool emptyEvent : {false, true}) {
        SCOPED_TRACE(emptyEvent ? "empty colour event" : "no colour event");
        ObstacleBoard board;
        buildAround(board, {{4, 3}, {5, 3}});
        if (emptyEvent)
            board.addColors({});
        const int before = Util::getRandomIndex();
        EXPECT_EQ(RandomColor::getColor(), 1);
        EXPECT_EQ(RandomColor::getRandomColor(), 1);
        EXPECT_EQ(RandomColor::getColor(3, 3), 1);
        EXPECT_EQ(Util::getRandomIndex(), before);
    }
}

// The colour is the entry at Util::getRandom(size of the set).
TEST(ColourChooser, GetColorTakesTheEntryAtTheNextRandomIndex) {
    ObstacleBoard board;
    board.build({".."});
    board.addColors({3, 5, 6});
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        seedNextRandom(3, k);
        EXPECT_EQ(RandomColor::getColor(), (std::vector<int>{3, 5, 6})[static_cast<size_t>(k)]);
    }
}

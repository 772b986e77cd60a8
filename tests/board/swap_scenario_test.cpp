// Swaps through the real input path: a touch on a piece, a fast move along one axis, frames
// until the board is still. Lines of three, the special pieces a swap makes, the double entry
// of a corner, the failed swap going and coming back, and a swap refused while a piece of its
// match is busy.
#include <gtest/gtest.h>

#include <algorithm>

#include "board/ObjControl.h"
#include "fixtures/BoardFixtures.h"
#include "pieces/actions/ActionData.h"
#include "pieces/objects/GameObjBase.h"
#include "pieces/objects/ObjType.h"
#include "rules/ComboEvent.h"
#include "rules/EventControl.h"
#include "rules/MissionEvents.h"
#include "rules/ScoreEvents.h"
#include "rules/SensorBase.h"

// Boards are written one text row per line, as they look; keep them so.
// clang-format off
namespace {

bool played(const BoardFixture& board, const std::string& sound) {
    const auto all = board.sounds();
    return std::find(all.begin(), all.end(), sound) != all.end();
}

TEST(SwapScenario, LineOfThreeIsRemovedScoredAndCounted) {
    BoardFixture board;
    board.build({
        "g. b. g. b.",
        "b. r. b. r.",
        "r. g. r. g.",
    });
    MissionRedEvent* reds = EventControl::buildMissionRed();
    reds->init(10);
    MissionGreenEvent* greens = EventControl::buildMissionGreen();
    greens->init(10);
    ScoreEvent* score = EventControl::buildScore();
    score->init();
    board.settle();
    board.sensors().clear();
    // The red of (2, 2) goes down into (1, 2): reds at (1, 1), (1, 2), (1, 3).
    board.swipe(2, 2, DIR_DOWN);
    board.settle();
    EXPECT_EQ(board.layout(), BoardFixture::layout({
                                  ".. .. .. b.",
                                  "g. b. g. r.",
                                  "b. g. b. g.",
                              }));
    const SensorLog& log = board.sensors();
    // The moved piece scores the match of three (30); its partners take plain hits.
    EXPECT_EQ(log.totalScore(), 30);
    EXPECT_EQ(log.count(SENSOR_SCORE), 3);
    EXPECT_EQ(log.deaths(OBJ_JAR, COLOR_RED), 3);
    EXPECT_EQ(log.count(SENSOR_DEAD), 3);
    EXPECT_EQ(log.count(SENSOR_SWAP), 1);
    EXPECT_EQ(log.count(SENSOR_RESET_COMBO), 2);
    EXPECT_EQ(log.count(SENSOR_INC_COMBO), 0);
    ASSERT_EQ(log.count(SENSOR_SWAP_HAVE_ICE), 1);
    for (const auto& e : log.entries) {
        if (e.type != SENSOR_SWAP_HAVE_ICE) continue;
        EXPECT_EQ(e.listA, 3u);  // the touched piece's match
        EXPECT_EQ(e.listB, 0u);  // the green made none
    }
    EXPECT_TRUE(played(board, "crash.mp3"));
    // The stage's counters hear the same sensors.
    EXPECT_EQ(reds->getCurScore(), 3);
    EXPECT_EQ(greens->getCurScore(), 0);
    EXPECT_EQ(score->getScore(), 30);
}

// Which special piece the moved piece becomes, by the shape of its line and the swipe.
TEST(SwapScenario, LongLinesAndCornersMakeSpecialPieces) {
    struct Case {
        const char* what;
        std::vector<std::string> start;
        int row, col, dir;
        std::vector<std::string> end;
        int score;  // the match's score: its number of entries * 10
    };
    const std::vector<Case> cases = {
        {"line of four by a vertical swipe: column bomb",
         {"g. b. r. g.",
          "r. r. b. r."},
         2, 3, DIR_DOWN,
         {".. .. b. ..",
          "g. b. r| g."},
         40},
        {"line of four by a horizontal swipe: row bomb",
         {"g. r. b.",
          "r. b. g.",
          "b. r. g.",
          "g. r. b."},
         3, 1, DIR_RIGHT,
         // Column 2 has no piece above to refill it, so the tops of its neighbours roll in.
         {".. .. ..",
          "g. b. g.",
          "b. b. g.",
          "g. r- b."},
         40},
        {"corner of three and three: bomb, the corner listed twice",
         {"r. b. g.",
          "g. r. r.",
          "r. g. b.",
          "r. b. g."},
         4, 1, DIR_DOWN,
         {".. .. ..",
          ".. b. g.",
          "g. g. b.",
          "r* b. g."},
         60},
        {"line of five: colourful piece",
         {"g. b. r. g. b.",
          "r. r. b. r. r."},
         2, 3, DIR_DOWN,
         {".. .. b. .. ..",
          "g. b. @@ g. b."},
         50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardFixture board;
        board.build(c.start);
        board.settle();
        board.sensors().clear();
        board.swipe(c.row, c.col, c.dir);
        board.settle();
        EXPECT_EQ(board.layout(), BoardFixture::layout(c.end));
        // The moved piece's hit carries the match score; the new special piece is built
        // without one (its level-up scores 0).
        int matchScore = 0;
        for (const auto& e : board.sensors().entries) {
            if (e.type == SENSOR_SCORE) matchScore = std::max(matchScore, e.score);
        }
        EXPECT_EQ(matchScore, c.score);
        EXPECT_EQ(board.sensors().count(SENSOR_SWAP), 1);
    }
}

// A swap that makes no line: both pieces travel to the other's cell and come back, and no
// move is spent.
TEST(SwapScenario, FailedSwapGoesAndComesBack) {
    BoardFixture board;
    board.build({
        "g. b. g.",
        "b. y. b.",
        "r. g. r.",
    });
    board.settle();
    board.sensors().clear();
    const std::string before = board.layout();
    GameObjBase* touched = board.at(2, 2);
    GameObjBase* other = board.at(2, 3);
    const int homeX = touched->getX();
    const int otherX = other->getX();
    board.swipe(2, 2, DIR_RIGHT);
    EXPECT_EQ(touched->getActionType(), ACTION_ROLL);
    EXPECT_EQ(other->getActionType(), ACTION_ROLL);
    int furthest = homeX;
    for (int k = 0; k < 20 && touched->getActionType() == ACTION_ROLL; ++k) {
        board.frame();
        furthest = std::max(furthest, touched->getX());
    }
    // It reached the other piece's place (or passed it by less than a step) before turning.
    EXPECT_GE(furthest, otherX);
    EXPECT_LT(furthest, otherX + 19);
    board.settle();
    EXPECT_EQ(touched->getX(), homeX);
    EXPECT_EQ(other->getX(), otherX);
    EXPECT_EQ(board.layout(), before);
    EXPECT_EQ(board.sensors().count(SENSOR_SWAP), 0);
    EXPECT_EQ(board.sensors().count(SENSOR_DEAD), 0);
    EXPECT_TRUE(played(board, "warning.mp3"));
}

// The red line of four would be made by moving (2, 3) down, but the red of (1, 4) is busy
// with a failed swap of its own: the swap is refused and both pieces go and come back. The
// same swipe on a resting board makes the line.
TEST(SwapScenario, SwapIsRefusedWhileAPieceOfItsMatchIsBusy) {
    const std::vector<std::string> start = {
        "g. b. g. y.",
        "b. y. r. g.",
        "r. r. g. r.",
    };
    for (bool busy : {true, false}) {
        SCOPED_TRACE(busy ? "busy" : "at rest");
        BoardFixture board;
        board.build(start);
        board.settle();
        board.sensors().clear();
        if (busy) {
            board.swipe(1, 4, DIR_UP);  // red and green of column 4: no line
            ASSERT_EQ(board.at(1, 4)->getActionType(), ACTION_ROLL);
        }
        GameObjBase* touched = board.at(2, 3);
        board.swipe(2, 3, DIR_DOWN);
        EXPECT_EQ(touched->getActionType(), busy ? ACTION_ROLL : ACTION_SWAP);
        board.settle();
        EXPECT_EQ(board.sensors().count(SENSOR_SWAP), busy ? 0 : 1);
        EXPECT_EQ(board.layout() == BoardFixture::layout(start), busy);
    }
}

// A swipe is at most one swap: the target is dropped, so moving on does nothing more; a swipe
// toward a cell without a piece changes nothing but still drops the target.
TEST(SwapScenario, OneGestureMakesAtMostOneSwap) {
    BoardFixture board;
    board.build({
        "g. b. ..",
        "b. y. b.",
        "r. g. r.",
    });
    board.settle();
    const std::string before = board.layout();
    board.swipe(2, 3, DIR_UP);  // (3, 3) is empty
    EXPECT_EQ(ObjControl::getTargetID(), 0);
    board.touchMove(board.screenX(3), board.screenY(2) - 40);
    board.settle();
    EXPECT_EQ(board.layout(), before);
}

// A piece of the swap's match leaves the registry while the swap is under way: the rest of
// the match is still removed and the piece that has gone is not touched.
TEST(SwapScenario, PieceOfTheMatchGoneBeforeTheSwapArrives) {
    BoardFixture board;
    board.build({
        "g. b. g. b.",
        "b. r. b. r.",
        "r. g. r. g.",
    });
    board.settle();
    GameObjBase* left = board.at(1, 1);
    const int leftId = left->getID();
    board.sensors().clear();
    board.swipe(2, 2, DIR_DOWN);
    ASSERT_EQ(board.at(2, 2)->getActionType(), ACTION_SWAP);
    left->setDead(true);  // removed at the next update, before the swap arrives
    board.settle();
    EXPECT_EQ(ObjControl::getGameObj(leftId), nullptr);
    EXPECT_EQ(board.sensors().deaths(OBJ_JAR, COLOR_RED), 2);
}

}  // namespace
// clang-format on

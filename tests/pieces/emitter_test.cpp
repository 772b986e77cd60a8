// The cherry rule of the cherry entrance: cherries come while fewer are on the board than the
// mission still needs and than the stage's progress allows. (The chance tables of the other
// entrances are checked on the board, in the emitter scenarios.)
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/ObstacleFixtures.h"
#include "pieces/emitters/Entrances.h"
#include "rules/EventControl.h"
#include "rules/MissionEvents.h"
#include "rules/MoveEvents.h"

// Runs a table of board states through the cherry check and compares its yes or no answer. Each
// case builds a fresh one-row board, then adds the mission and the limit and advances both through
// their events. The check takes no arguments, so all of this must be in place before it is called.
TEST(CherryRule, CherriesComeAsTheMissionNeedsThemAndTheStageGoesOn) {
    enum Limit { NONE, SWAPS, TIME };
    struct Case {
        const char* what;
        int goal;  // 0: no cherry mission
        int collected;
        Limit limit;
        int max;
        // Spent part of max, so progress is used / max: 2 of 15 swaps give 0.13, 3 of 15 give 0.2.
        int used;
        int onBoard;
        bool cherry;
    };
    // Neighbouring rows differ in one input to pin a boundary: with goal 5 and 3 collected, 2 are
    // missing, so 2 on the board refuse a cherry and 1 allows it.
    const std::vector<Case> cases = {
        {"no cherry mission", 0, 0, SWAPS, 15, 0, 0, false},
        {"start: allowed is 1", 5, 0, SWAPS, 15, 0, 0, true},
        {"one on the board at the start", 5, 0, SWAPS, 15, 0, 1, false},
        {"progress 0.13: still 1", 5, 0, SWAPS, 15, 2, 1, false},
        {"progress 0.2: allowed is 2", 5, 0, SWAPS, 15, 3, 1, true},
        {"as many on the board as missing", 5, 3, SWAPS, 15, 14, 2, false},
        {"one short of the missing ones", 5, 3, SWAPS, 15, 14, 1, true},
        {"mission done", 5, 5, SWAPS, 15, 10, 0, false},
        {"time progress 0.2", 5, 0, TIME, 10000, 2000, 1, true},
        {"time progress 0.1", 5, 0, TIME, 10000, 1000, 1, false},
        {"no limit counts as progress 1", 5, 0, NONE, 0, 0, 4, true},
        {"a move limit of 0 counts as used up", 5, 0, SWAPS, 0, 0, 4, true},
        {"a time limit of 0 counts as used up", 5, 0, TIME, 0, 0, 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ObstacleBoard board;
        std::string row;
        // The row has six cells, so onBoard must not exceed 6; 2 gives two cherries and four empty
        // cells.
        for (int k = 0; k < 6; ++k) row += k < c.onBoard ? "CC " : ".. ";
        board.build({row});
        if (c.goal > 0) {
            board.addCherryMission(c.goal);
            static_cast<MissionCherryEvent*>(EventControl::getEvent(EVENT_MISSION_CHERRY))
                ->incScore(c.collected);
        }
        // NONE matches neither branch, leaving the board without a limit.
        if (c.limit == SWAPS) {
            board.addSwapLimit(c.max);
            static_cast<SwapEvent*>(EventControl::getEvent(EVENT_SWAP))->decSwap(c.used);
        } else if (c.limit == TIME) {
            board.addTimeLimit(c.max);
            static_cast<TimerEvent*>(EventControl::getEvent(EVENT_TIMER))->decTime(c.used);
        }
        EXPECT_EQ(CherryEmitter::checkCherry(), c.cherry);
    }
}

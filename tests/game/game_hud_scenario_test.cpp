// The head-up display of the game screen and the pre-stage items: swaps, time as mm:ss,
// score, missions in their slots, stars, the red warning light's rules; items that turn
// pieces into special pieces or add swaps and time.
#include <gtest/gtest.h>

#include "game/GameFixture.h"
#include "pieces/objects/ObjType.h"
#include "rules/ScoreEvents.h"
#include "rules/SensorBase.h"

namespace {

// Checks the readout the game screen builds when it draws, and the items applied before play
// starts. A typical test builds a board, adds limits and missions as events, starts the game and
// runs frames until it is playing, then changes the events and draws again before reading the
// result. Events have to be added before the start, in the order their mission slots are expected.
// The star bar and time text are tested through static functions that need no running game. This
// board has 15 plain pieces and no line of three, so nothing clears by itself.
const std::vector<std::string> kPlain = {
    "g. b. y. p. g.",
    "b. g. p. y. b.",
    "y. p. g. b. y.",
};

TEST(GameHud, TheRedLightShowsOncePerLimitThatIsNearlyUsedUp) {
    struct Case {
        int swapsLeft;  // -1: no swap limit
        int timeLeft;   // -1: no time limit
        int lights;
    };
    // The limits sit between neighbouring rows: 6 swaps light the lamp and 7 do not, 10000 ms
    // light it and 10001 do not. Both limits low give two lights.
    const Case cases[] = {
        {6, -1, 1},   {7, -1, 0},     {7, 10000, 1}, {7, 10001, 0},
        {6, 9000, 2}, {-1, 10000, 1}, {-1, -1, 0},
    };
    for (const Case& c : cases) {
        GameFixture f;
        f.build(kPlain);
        f.addRedMission(100);
        if (c.swapsLeft >= 0)
            f.addSwaps(c.swapsLeft);
        TimerEvent* timer = c.timeLeft >= 0 ? f.addTimer(100000) : nullptr;
        f.start();
        f.untilPlaying();
        if (timer != nullptr) {
            // The timer must stand still here, since the cases differ by a single millisecond and
            // a running frame would use up more than that.
            timer->setStop(true);
            // getCurTime is the time already used, so this spends all but timeLeft. With 400 ms
            // used and 10000 wanted, it takes 100000 - 400 - 10000 = 89600.
            timer->decTime(timer->getMaxTime() - timer->getCurTime() - c.timeLeft);
        }
        f.frame();
        const HudReadout& hud = f.game->getHud();
        EXPECT_EQ(hud.redLights, c.lights) << c.swapsLeft << " swaps, " << c.timeLeft << " ms";
        // The swap limit takes precedence, so a stage with both limits is labelled "moves".
        EXPECT_EQ(hud.counterLabel, c.swapsLeft >= 0 ? "moves" : c.timeLeft >= 0 ? "time" : "");
        // Only while playing.
        f.game->setState(Game::STATE_WIN);
        // Drawing alone refreshes the readout; a whole frame would also update the game and could
        // move it on from the state just set.
        f.game->draw();
        EXPECT_EQ(f.game->getHud().redLights, 0);
    }
}

TEST(GameHud, NumbersShowWhatIsLeftAndWhatWasScored) {
    GameFixture f;
    f.build(kPlain);
    MissionRedEvent* red = f.addRedMission(12);
    SwapEvent* swaps = f.addSwaps(20);
    TimerEvent* timer = f.addTimer(65000);
    MissionScoreEvent* points = EventControl::buildMissionScore();
    points->init(5000);
    ScoreEvent* score = EventControl::buildScore();
    score->init();
    ThreeStarEvent* stars = EventControl::buildThreeStar();
    stars->init(1000);
    f.start();
    // Stopped before the first frame, so the full 65000 ms are left when the text is read.
    timer->setStop(true);
    f.untilPlaying();
    swaps->decSwap(3);
    red->incScore(5);
    points->incScore(1200);
    f.frame();
    const HudReadout& hud = f.game->getHud();
    EXPECT_TRUE(hud.hasSwaps);
    EXPECT_EQ(hud.swaps, "17");
    EXPECT_TRUE(hud.hasTime);
    EXPECT_EQ(hud.time, "01:05");
    // Progress on the score mission does not feed the stage score, which stays at 0 although the
    // mission counts 1200 points.
    EXPECT_EQ(hud.score, "0");
    EXPECT_EQ(hud.starMotion, "0");
    EXPECT_EQ(hud.starFill, 0);
    EXPECT_EQ(hud.counterLabel, "moves");
    ASSERT_EQ(hud.missions.size(), 2u);
    EXPECT_EQ(hud.missions[0].motion, "red");
    EXPECT_EQ(hud.missions[0].x, 63);
    // Missions show what remains: 12 - 5 = 7 here and 5000 - 1200 = 3800 in the second slot.
    EXPECT_EQ(hud.missions[0].remaining, 7);
    EXPECT_EQ(hud.missions[1].motion, "score");
    EXPECT_EQ(hud.missions[1].x, 63 + 96);
    EXPECT_EQ(hud.missions[1].remaining, 3800);
    // Events that are not missions share the next mission slot: the flying icons go there.
    EXPECT_EQ(swaps->x, 63 + 96);
    EXPECT_EQ(red->y, 863);
}

// The bar's fill grows with the score and reaches each star's marker exactly when that star
// is won, for thresholds whose star scores are far apart, close together or all zero.
TEST(GameHud, TheStarBarReachesEachMarkerAsItsStarIsWon) {
    // The fill is linear in pieces, with bends at 250 and 550. A score of 400 lies halfway between
    // them and gives (70 + 138) / 2 = 104; beyond 1000 the fill stays at 202.
    const std::pair<int, int> fills[] = {{0, 0},     {125, 35},  {250, 70},   {400, 104},
                                         {550, 138}, {775, 170}, {1000, 202}, {5000, 202}};
    for (const auto& [score, fill] : fills)
        EXPECT_EQ(Game::starBarFill(score, 1000), fill) << score;

    for (int threshold : {0, 1, 3, 7, 100, 4500, 999999}) {
        ThreeStarEvent stars;
        stars.init(threshold);
        int last = 0;
        // Keeps the loop to about 400 scores for large thresholds while testing every score for
        // small ones: 7 gives a step of 1, 999999 a step of 2500. Running on to threshold + step
        // makes sure a score at or above the threshold is reached.
        const int step = threshold / 400 + 1;
        for (int score = 0; score <= threshold + step; score += step) {
            // The sensor carries an increment, so the total already gathered is subtracted to
            // bring the event exactly to this score.
            ScoreSensor points(score - stars.getTotal(), 0, nullptr);
            stars.getSensor(points);
            const int fill = Game::starBarFill(score, threshold);
            EXPECT_GE(fill, last) << threshold << ": " << score;
            last = fill;
            const int won = stars.getStar();
            for (int k = 1; k <= 2; ++k) {
                // Compared as an equivalence, so a marker reached too early fails just like one
                // reached too late. The third star has no marker in this loop; it is the full bar,
                // checked below.
                EXPECT_EQ(fill >= Game::kStarMarkerX[k - 1] - Game::kStarBarLeft, won >= k)
                    << threshold << ": " << score;
            }
            EXPECT_EQ(fill == Game::kStarBarWidth, won == 3) << threshold << ": " << score;
        }
    }
}

// Part seconds are dropped, so 59999 ms still reads 00:59, and a negative time reads 00:00.
TEST(GameHud, TimeIsMinutesAndSecondsOfTwoDigits) {
    const std::pair<int, const char*> cases[] = {
        {65000, "01:05"}, {9000, "00:09"},   {0, "00:00"},
        {59999, "00:59"}, {600000, "10:00"}, {-50, "00:00"},
    };
    for (const auto& [millis, text] : cases) EXPECT_EQ(Game::timeText(millis), text) << millis;
}

TEST(GameItems, PreStageItemsMakeSpecialPiecesAndAddSwapsOnlyWhereThereIsALimit) {
    GameFixture f;
    f.build(kPlain);
    f.addRedMission(100);
    SwapEvent* swaps = f.addSwaps(10);
    Game* game = f.start({"rowBomb", "hammer", "swap", "colBomb"});
    f.untilPlaying();
    EXPECT_TRUE(game->getItemNames().empty());
    f.runUntil([&] { return f.allStanding(); });
    EXPECT_EQ(f.board.piecesOfType(OBJ_ROW_BOMB), 1);
    EXPECT_EQ(f.board.piecesOfType(OBJ_COL_BOMB), 1);
    // The 15 pieces split into two bombs and 13 plain ones, so "hammer" leaves the used-up list
    // without changing a piece.
    EXPECT_EQ(f.board.piecesOfType(OBJ_JAR), 13);
    EXPECT_EQ(swaps->getMaxSwap(), 15);
    // The swap item raised the swap limit from 10 to 15 and did not create a timer for a stage
    // that has none.
    EXPECT_EQ(EventControl::getEvent(EVENT_TIMER), nullptr);
}

TEST(GameItems, TheSwapItemAddsAMinuteToATimedStage) {
    GameFixture f;
    f.build(kPlain);
    f.addRedMission(100);
    TimerEvent* timer = f.addTimer(30000);
    f.start({"swap"});
    f.untilPlaying();
    // The minute is added to the maximum, 30000 + 60000, not taken off the time used.
    EXPECT_EQ(timer->getMaxTime(), 90000);
    EXPECT_EQ(EventControl::getEvent(EVENT_SWAP), nullptr);
}

TEST(GameItems, AnItemWaitsWhileNoPlainPieceIsFree) {
    GameFixture f;
    f.build({"g| r| b|"});
    f.addRedMission(100);
    Game* game = f.start({"bomb"});
    // A fixed number of frames, four seconds of the virtual clock, because the game never gets to
    // play here and untilPlaying would fail the test.
    for (int k = 0; k < 120; ++k) f.frame();
    EXPECT_EQ(game->getState(), Game::STATE_ITEMS);
    EXPECT_EQ(game->getItemNames().size(), 1u);
}

}  // namespace

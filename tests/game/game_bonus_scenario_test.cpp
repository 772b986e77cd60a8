// The end of a won stage: bonus shots every 500 ms of run clock, each using a swap or 5000 ms
// of time, then the special pieces left on the board fired one per 1000 ms, and the result
// once none is left and the board has been still.
#include <gtest/gtest.h>

#include <set>

#include "game/GameFixture.h"
#include "pieces/objects/ObjType.h"

namespace {

// Ids of the bonus shots flying now.
std::set<int> bullets() {
    std::set<int> ids;
    for (ObjBase* obj : ObjControl::getList()) {
        if (obj->getType() == OBJ_BULLET)
            ids.insert(obj->getID());
    }
    return ids;
}

// Runs the bonus time and answers the run-clock time of every shot.
std::vector<int64_t> shotTimes(GameFixture& f) {
    std::vector<int64_t> times;
    std::set<int> seen;
    f.runUntil([&] {
        for (int id : bullets()) {
            if (seen.insert(id).second)
                times.push_back(f.nowMillis());
        }
        return f.game->getState() != Game::STATE_BONUS_TIME;
    });
    return times;
}

const std::vector<std::string> kPlain = {
    "g. b. y. p. g.",
    "b. g. p. y. b.",
    "y. p. g. b. y.",
};

TEST(GameBonus, ThreeSwapsLeftFireThreeShotsHalfASecondApartThenTheFiringStarts) {
    GameFixture f;
    f.build(kPlain);
    SwapEvent* swaps = f.addSwaps(10);
    swaps->decSwap(7);
    f.start();
    f.untilPlaying();
    f.game->setState(Game::STATE_BONUS_TIME);
    const std::vector<int64_t> times = shotTimes(f);
    ASSERT_EQ(times.size(), 3u);
    for (size_t k = 1; k < times.size(); ++k) EXPECT_GE(times[k] - times[k - 1], 501);
    EXPECT_EQ(f.game->getState(), Game::STATE_FIRING);
    EXPECT_EQ(swaps->getMaxSwap() - swaps->getCurSwap(), 0);
    int flew = 0;
    for (const std::string& s : f.board.sounds()) flew += s == "star_fly.mp3";
    EXPECT_EQ(flew, 3);
}

TEST(GameBonus, WithATimerEveryShotTakes5000Milliseconds) {
    GameFixture f;
    f.build(kPlain);
    TimerEvent* timer = f.addTimer(60000);
    f.start();
    f.untilPlaying();
    timer->setStop(true);
    timer->decTime(60000 - 12000);
    f.game->setState(Game::STATE_BONUS_TIME);
    // 12000, 7000 and 2000 ms left give a shot each; then nothing is left.
    EXPECT_EQ(shotTimes(f).size(), 3u);
    EXPECT_EQ(timer->getCurTime(), timer->getMaxTime());
}

TEST(GameBonus, TheSpecialPiecesLeftAreFiredOnePerSecondBeforeTheResult) {
    GameFixture f;
    // Three column bombs in one row: their blasts reach only their own columns.
    f.build({"g| r. b| y. p|"});
    f.addSwaps(5);
    f.start();
    f.untilPlaying();
    f.game->setState(Game::STATE_FIRING);
    std::vector<int64_t> detonations;
    std::set<int> dying;
    f.runUntil([&] {
        for (GameObjBase* p : ObjControl::getGameList()) {
            if (p->getType() == OBJ_COL_BOMB && p->getActionType() == ACTION_DEAD &&
                dying.insert(p->getID()).second)
                detonations.push_back(f.nowMillis());
        }
        return f.game->getState() == Game::STATE_RESULT;
    });
    ASSERT_EQ(detonations.size(), 3u);
    for (size_t k = 1; k < detonations.size(); ++k)
        EXPECT_GE(detonations[k] - detonations[k - 1], 1001);
    EXPECT_EQ(f.board.piecesOfType(OBJ_COL_BOMB), 0);
    EXPECT_GT(f.game->getStillTime(), Game::kResultStill);
    EXPECT_EQ(f.board.layout(), ".. r. .. y. ..\n");
}

}  // namespace

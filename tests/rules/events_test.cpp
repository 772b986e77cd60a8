// The stage counters: score table, stars, swaps, time, gold, and the builders and look-up
// that every reader goes through.
#include <gtest/gtest.h>

#include "rules/EventControl.h"
#include "rules/GoldEvents.h"
#include "rules/MissionEvents.h"
#include "rules/MoveEvents.h"
#include "rules/OneJarScoreEvent.h"
#include "rules/ScoreEvents.h"
#include "rules/SensorBase.h"
#include "rules/SensorControl.h"

namespace {

// The event list is static and shared by all tests in the process, so it is emptied on both sides
// of each test; a leftover event would change look-ups and mission checks.
class StageEvents : public ::testing::Test {
protected:
    void SetUp() override { EventControl::clear(); }
    void TearDown() override { EventControl::clear(); }
};

// Takes a temporary so that a sensor can be written inside the call; the named parameter is then
// an lvalue, which can be passed on as one.
void raise(SensorBase&& sensor) {
    SensorControl::activeSencor(sensor);
}

TEST_F(StageEvents, BuildersAppendEventsOfTheirTypeAndLookUpFindsTheFirst) {
    struct Case {
        EventBase* event;
        int type;
    };
    // The elements of a braced list are evaluated from left to right, so the builders run in the
    // order written here. The creation order check below relies on that.
    const Case cases[] = {
        {EventControl::buildTimer(), 1},         {EventControl::buildExp(), 2},
        {EventControl::buildMissionRed(), 3},    {EventControl::buildMissionGreen(), 4},
        {EventControl::buildMissionBlue(), 5},   {EventControl::buildMissionYellow(), 6},
        {EventControl::buildMissionPurple(), 7}, {EventControl::buildMissionTimber(), 8},
        {EventControl::buildMissionCherry(), 9}, {EventControl::buildMissionGrass(), 10},
        {EventControl::buildScore(), 20},        {EventControl::buildGold(), 21},
        {EventControl::buildSwap(), 22},         {EventControl::buildThreeStar(), 23},
        {EventControl::buildMissionScore(), 24}, {EventControl::buildRewardGoldEvent(), 26},
    };
    // This is a copy, so the extra swap event built later does not change it.
    const std::vector<EventBase*> list = EventControl::getEventList();
    ASSERT_EQ(list.size(), std::size(cases));
    for (size_t k = 0; k < std::size(cases); ++k) {
        EXPECT_EQ(list[k], cases[k].event) << "creation order, case " << k;
        EXPECT_EQ(cases[k].event->getType(), cases[k].type);
        EXPECT_EQ(EventControl::getEvent(cases[k].type), cases[k].event);
    }
    // A second swap limit never hides the first.
    EventControl::buildSwap();
    // Index 12 is the swap event from the table; the look-up stops at the first of its type.
    EXPECT_EQ(EventControl::getEvent(22), cases[12].event);
    // No event of type 11 was built, and the look-up answers null rather than creating one, so
    // readers have to allow for that.
    EXPECT_EQ(EventControl::getEvent(11), nullptr);
}

TEST_F(StageEvents, ScoreTableAnswersOnlyMatchesOfOneToSixEntries) {
    OneJarScoreEvent* table = EventControl::buildOneJarScore();
    table->init(11, 22, 33, 44, 55, 66);
    // The six scores differ, so an index off by one would show. Sizes just outside the table, 0
    // and 7, and a negative one answer 0.
    const std::pair<int, int> cases[] = {{0, 0},  {1, 11}, {2, 22}, {3, 33}, {4, 44},
                                         {5, 55}, {6, 66}, {7, 0},  {-1, 0}};
    for (auto [n, score] : cases) EXPECT_EQ(table->getScore(n), score) << "n = " << n;
}

TEST_F(StageEvents, StarsFollowTheTruncatedSharesOfTheThreshold) {
    ThreeStarEvent* stars = EventControl::buildThreeStar();
    struct Case {
        int threshold;
        int total;
        int stars;
    };
    // Three stars need the full threshold, two need 55 percent and one needs 25 percent, with
    // fractions cut off. For a threshold of 10 the limits are 5.5, cut to 5, and 2.5, cut to 2, so
    // a total of 5 gives two stars and 2 gives one.
    const Case cases[] = {
        {1000, 1000, 3}, {1000, 1200, 3}, {1000, 999, 2}, {1000, 550, 2}, {1000, 549, 1},
        {1000, 250, 1},  {1000, 249, 0},  {1000, 0, 0},   {10, 5, 2},     {10, 4, 1},
        {10, 2, 1},      {10, 1, 0},      {10, 10, 3},
    };
    for (const Case& c : cases) {
        // One event serves all cases, so init must also drop the total collected so far: after the
        // case with 1200, a total of 999 has to give two stars, not three.
        stars->init(c.threshold);
        raise(ScoreSensor(c.total, 0, nullptr));
        EXPECT_EQ(stars->getStar(), c.stars) << c.total << " of " << c.threshold;
    }
    // The bonus counts as much as the score.
    stars->init(1000);
    // 400 alone would be worth one star; with the bonus the total is 550, exactly the limit for
    // two.
    raise(ScoreSensor(400, 150, nullptr));
    EXPECT_EQ(stars->getTotal(), 550);
    EXPECT_EQ(stars->getStar(), 2);
}

TEST_F(StageEvents, ScoreAddsScoreAndBonusOfEverySensor) {
    ScoreEvent* score = EventControl::buildScore();
    score->init();
    raise(ScoreSensor(30, 0, nullptr));
    raise(ScoreSensor(0, 250, nullptr));
    // A sensor of another kind leaves the sum at 30 + 250.
    raise(DeadSensor(nullptr));
    EXPECT_EQ(score->getScore(), 280);
}

TEST_F(StageEvents, SwapsAreSpentUpToTheLimitAndCanBeBought) {
    SwapEvent* swaps = EventControl::buildSwap();
    swaps->init(15);
    // Two swaps more than the limit are raised, and the count stops at 15.
    for (int k = 0; k < 17; ++k) raise(SwapSensor());
    EXPECT_EQ(swaps->getCurSwap(), 15);
    EXPECT_EQ(swaps->getMaxSwap() - swaps->getCurSwap(), 0);
    swaps->addSwap(5);
    EXPECT_EQ(swaps->getMaxSwap() - swaps->getCurSwap(), 5);
    swaps->decSwap(1);
    EXPECT_EQ(swaps->getMaxSwap() - swaps->getCurSwap(), 4);
    // Only 4 swaps are left, so taking 10 uses those up and goes no further.
    swaps->decSwap(10);
    EXPECT_EQ(swaps->getCurSwap(), swaps->getMaxSwap());
    // Other sensors spend nothing.
    swaps->init(3);
    raise(ResetComboSensor());
    raise(SwapHaveIceSensor({}, {}));
    EXPECT_EQ(swaps->getCurSwap(), 0);
}

TEST_F(StageEvents, TwentySecondTimerRunsOutAfterFourHundredFrames) {
    TimerEvent* timer = EventControl::buildTimer();
    timer->init(20000);
    // Each update adds 50, so 399 of them give 19950, one step short of the limit. The next one
    // reaches 20000 and the timer accepts; further updates do not go past it.
    for (int frame = 1; frame < 400; ++frame) EventControl::updata();
    EXPECT_EQ(timer->getCurTime(), 19950);
    EXPECT_FALSE(timer->acceptEvent());
    EventControl::updata();
    EXPECT_TRUE(timer->acceptEvent());
    EventControl::updata();
    EXPECT_EQ(timer->getCurTime(), 20000);

    // Adding time raises the limit to 80000 and leaves the elapsed time at 20000, so the timer no
    // longer accepts.
    timer->addTime(60000);
    EXPECT_FALSE(timer->acceptEvent());
    timer->setStop(true);
    for (int frame = 0; frame < 10; ++frame) EventControl::updata();
    EXPECT_EQ(timer->getCurTime(), 20000);
    // Taking time away moves the elapsed time forward, even while the timer is stopped. The larger
    // cut below ends at the limit of 80000, where the timer accepts again.
    timer->decTime(5000);
    EXPECT_EQ(timer->getCurTime(), 25000);
    timer->decTime(100000);
    EXPECT_EQ(timer->getCurTime(), 80000);
    EXPECT_TRUE(timer->acceptEvent());
}

TEST_F(StageEvents, GoldCountsGoldSensorsAndRewardGoldHearsNothing) {
    GoldEvent* gold = EventControl::buildGold();
    gold->init();
    RewardGoldEvent* reward = EventControl::buildRewardGoldEvent();
    reward->setGold(40);
    ExpEvent* exp = EventControl::buildExp();
    exp->init(120);
    raise(GoldSensor());
    raise(GoldSensor(3));
    gold->incGold(10);
    gold->decGold(2);
    // A gold sensor counts 1 unless told otherwise, so the sum is 1 + 3 + 10 - 2 = 12.
    EXPECT_EQ(gold->getGold(), 12);
    EXPECT_EQ(reward->getGold(), 40);
    EXPECT_EQ(exp->getMaxExp(), 120);
}

TEST_F(StageEvents, StageIsWonWhenEveryMissionAccepts) {
    EXPECT_TRUE(Missions::isAllAccepted());  // no missions at all
    // The swap limit is in the event list too, but it is not a mission and does not hold back the
    // win.
    SwapEvent* swaps = EventControl::buildSwap();
    swaps->init(1);
    MissionRedEvent* red = EventControl::buildMissionRed();
    red->init(2);
    MissionScoreEvent* points = EventControl::buildMissionScore();
    points->init(100);
    EXPECT_FALSE(Missions::isAllAccepted());
    // The count stops at the target of 2. The red mission now accepts, but the score mission is
    // still at 0.
    red->incScore(5);
    EXPECT_EQ(red->getCurScore(), 2);
    EXPECT_FALSE(Missions::isAllAccepted());
    raise(ScoreSensor(60, 60, nullptr));
    EXPECT_EQ(points->getCurScore(), 100);  // capped at the target
    EXPECT_TRUE(Missions::isAllAccepted());
    // Acceptance follows the current counts, so a mission that falls back, here to the floor of 0,
    // takes the win away again.
    red->decScore(5);
    EXPECT_EQ(red->getCurScore(), 0);
    EXPECT_FALSE(Missions::isAllAccepted());

    for (int type = 0; type <= 30; ++type) {
        const bool mission = (type >= 3 && type <= 10) || type == 24;
        EXPECT_EQ(Missions::isMission(type), mission) << "type " << type;
    }
}

}  // namespace

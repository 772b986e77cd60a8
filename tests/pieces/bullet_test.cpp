// The homing bullet's steering: the shorter turn toward the target, limited per frame, and
// a limit that grows every frame, so a bullet heading away flies an arc.
#include <gtest/gtest.h>

#include <cmath>

#include "board/ObjControl.h"
#include "fixtures/BoardFixtures.h"
#include "frame/Util.h"
#include "pieces/bullets/Bullet.h"
#include "pieces/objects/GameObjBase.h"

namespace {

TEST(BulletSteering, TurnsTheShorterWayByAtMostTheLimit) {
    struct Case {
        float current, desired, maxTurn, expected;
    };
    const Case cases[] = {
        {90, 100, 30, 100},   // within the limit: straight onto the target
        {100, 100, 30, 100},  // already on it
        {90, 180, 30, 120},   // counter-clockwise, limited
        {90, 0, 30, 60},      // clockwise, limited
        {180, 0, 30, 150},    // straight behind: clockwise
        {350, 10, 30, 10},    // across 0, counter-clockwise
        {350, 90, 30, 20},    // across 0, limited: 380 comes back to 20
        {10, 300, 30, 340},   // across 0, clockwise
        {0, -90, 30, 330},    // a desired heading below 0 is brought into range
        {0, 180, 390, 330},   // a limit above 360 counts from 0 again
        {200, 90, 200, 90},   // a limit wider than the gap
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Bullet::updataRotateAngle(c.current, c.desired, c.maxTurn), c.expected)
            << c.current << " toward " << c.desired << " by " << c.maxTurn;
    }
}

// Degrees turned from a to b the short way, signed (counter-clockwise positive).
float turned(float a, float b) {
    float d = std::fmod(b - a + 540.0f, 360.0f) - 180.0f;
    return d;
}

TEST(BulletSteering, BulletHeadingAwayTurnsMoreSharplyEveryFrameAndArrives) {
    BoardFixture board;
    board.build({"r. g. b."});
    GameObjBase* target = board.at(1, 2);
    // Far to the left of the target, heading straight away from it.
    Bullet* bullet = Bullet::fire(target->getX() - 600, target->getY(), target->getID(), nullptr);
    bullet->setBodyAngle(180.0f);
    EXPECT_FLOAT_EQ(bullet->getTurn(), 30.0f);
    EXPECT_FLOAT_EQ(bullet->getSpeed(), 25.0f);

    std::vector<float> turns;
    int updates = 0;
    while (!bullet->isDead() && updates < 200) {
        const float before = bullet->getBodyAngle();
        const int x = bullet->getX();
        const int y = bullet->getY();
        const float limit = bullet->getTurn();
        bullet->updata(0);
        ++updates;
        if (bullet->isDead())
            break;
        const float delta = turned(before, bullet->getBodyAngle());
        EXPECT_LE(std::fabs(delta), limit + 1e-3f) << "update " << updates;
        turns.push_back(delta);
        // One step of 22 units along the new heading, truncated per component.
        const float radians =
            static_cast<float>(static_cast<int>(bullet->getBodyAngle())) * 3.14159265f / 180.0f;
        EXPECT_EQ(bullet->getX() - x, static_cast<int>(std::cos(radians) * 22));
        EXPECT_EQ(bullet->getY() - y, static_cast<int>(std::sin(radians) * 22));
    }
    ASSERT_TRUE(bullet->isDead()) << "the bullet never arrived";
    ASSERT_GE(turns.size(), 4u);
    // The first frames turn by the whole, growing limit, all one way: an arc.
    const float expected[] = {-30.0f, -31.5f, -33.0f, -34.5f};
    for (size_t k = 0; k < std::size(expected); ++k) {
        EXPECT_NEAR(turns[k], expected[k], 1e-3f) << "frame " << k + 1;
    }
    EXPECT_FLOAT_EQ(bullet->getSpeed(),
                    std::min(25.0f + 0.25f * static_cast<float>(updates - 1), 60.0f));
    // It ended within 41 units of its target.
    const long dx = target->getX() - bullet->getX();
    const long dy = target->getY() - bullet->getY();
    EXPECT_LT(dx * dx + dy * dy, 41L * 41L);
}

}  // namespace

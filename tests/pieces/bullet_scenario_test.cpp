// Homing bullets on a board in play: the piece they reach levels up into the special piece
// their draw names, with 100 points; a bullet whose target has gone ends without effect; a
// target that cannot level up ignores it; the trail follows the bullet and fades where the
// bullet ended.
#include <gtest/gtest.h>

#include <map>

#include "board/ObjControl.h"
#include "fixtures/BoardFixtures.h"
#include "fixtures/RulesFixtures.h"
#include "frame/Util.h"
#include "particle/OptEmit.h"
#include "pieces/bullets/Bullet.h"
#include "pieces/effects/Particle.h"
#include "pieces/objects/GameObjBase.h"
#include "pieces/objects/ObjType.h"
#include "rules/SensorBase.h"

namespace {

int bonusSensors(const SensorLog& log, int bonus) {
    int n = 0;
    for (const auto& e : log.entries) {
        if (e.type == SENSOR_SCORE && e.bonus == bonus)
            ++n;
    }
    return n;
}

TEST(BulletScenario, ArrivalTurnsThePieceIntoTheSpecialPieceItsDrawNames) {
    // The draw below 3 on arrival: 0 column bomb, 1 row bomb, 2 bomb.
    const std::map<int, int> kinds = {{0, OBJ_COL_BOMB}, {1, OBJ_ROW_BOMB}, {2, OBJ_BOMB}};
    std::map<int, long> seedFor;
    for (long seed = 1; seedFor.size() < 3 && seed < 1000; ++seed) {
        Util::seedRandom(seed);
        seedFor.emplace(Util::getRandom(3), seed);
    }
    ASSERT_EQ(seedFor.size(), 3u);
    for (const auto& [draw, seed] : seedFor) {
        SCOPED_TRACE("draw " + std::to_string(draw));
        BoardFixture board;
        board.build({"g. r. b."});
        board.settle();
        board.sensors().clear();
        GameObjBase* target = board.at(1, 2);
        const int targetId = target->getID();
        // Already within reach: the first update is the arrival.
        Bullet* bullet = Bullet::fire(target->getX() + 10, target->getY(), targetId, board.map());
        Util::seedRandom(seed);
        bullet->updata(0);
        EXPECT_TRUE(bullet->isDead());
        board.settle();
        GameObjBase* made = board.at(1, 2);
        ASSERT_NE(made, nullptr);
        EXPECT_NE(made->getID(), targetId);
        EXPECT_EQ(made->getType(), kinds.at(draw));
        EXPECT_EQ(made->getColor(), COLOR_RED);
        // The level-up scores the bullet's 100 as its second value, at the old piece.
        ASSERT_EQ(bonusSensors(board.sensors(), 100), 1);
        for (const auto& e : board.sensors().entries) {
            if (e.type == SENSOR_SCORE && e.bonus == 100) {
                EXPECT_EQ(e.score, 0);
                EXPECT_EQ(e.objId, targetId);
            }
        }
    }
}

TEST(BulletScenario, BulletFliesAcrossTheBoardToItsTargetThroughTheFrames) {
    BoardFixture board;
    board.build({
        ".. .. .. ..",
        ".. .. .. ..",
        "g. r. b. y.",
    });
    board.settle();
    board.sensors().clear();
    GameObjBase* target = board.at(1, 4);
    Bullet* bullet = Bullet::fire(0, 600, target->getID(), board.map());
    int frames = 0;
    // A dead object stays in the registry until the next frame, so the flag can be read.
    while (!bullet->isDead() && frames < 200) {
        board.frame();
        ++frames;
    }
    EXPECT_LT(frames, 200);
    board.settle();
    GameObjBase* made = board.at(1, 4);
    ASSERT_NE(made, nullptr);
    const int type = made->getType();
    EXPECT_TRUE(type == OBJ_ROW_BOMB || type == OBJ_COL_BOMB || type == OBJ_BOMB) << type;
    EXPECT_EQ(made->getColor(), COLOR_YELLOW);
    EXPECT_EQ(board.piecesOfType(OBJ_JAR), 3);  // the others are untouched
    EXPECT_EQ(bonusSensors(board.sensors(), 100), 1);
}

TEST(BulletScenario, BulletWhoseTargetHasGoneEndsAtOnceWithoutEffect) {
    BoardFixture board;
    board.build({"g. r. b."});
    board.settle();
    GameObjBase* target = board.at(1, 2);
    Bullet* bullet =
        Bullet::fire(target->getX() - 1000, target->getY(), target->getID(), board.map());
    bullet->setBodyAngle(0.0f);
    board.frame();
    ASSERT_FALSE(bullet->isDead());
    // The target is removed while the bullet is still far away.
    target->getHurt(0, 0);
    const int targetId = target->getID();
    int frames = 0;
    while (ObjControl::getGameObj(targetId) != nullptr && frames < 20) {
        EXPECT_FALSE(bullet->isDead()) << "a dying target is still a target";
        board.sensors().clear();
        board.frame();
        ++frames;
    }
    ASSERT_EQ(ObjControl::getGameObj(targetId), nullptr);
    // The frame that took the target away also ended the bullet, with nothing raised.
    EXPECT_TRUE(bullet->isDead());
    EXPECT_EQ(board.sensors().count(SENSOR_SCORE), 0);
    board.settle();
    EXPECT_EQ(board.sensors().count(SENSOR_SCORE), 0);
    EXPECT_EQ(board.piecesOfType(OBJ_JAR), 2);
}

TEST(BulletScenario, TargetWithoutALevelUpIgnoresTheBullet) {
    BoardFixture board;
    board.build({"g. r* b."});
    board.settle();
    board.sensors().clear();
    GameObjBase* bomb = board.at(1, 2);
    Bullet* bullet = Bullet::fire(bomb->getX(), bomb->getY(), bomb->getID(), board.map());
    board.frame();
    EXPECT_TRUE(bullet->isDead());
    board.settle();
    EXPECT_EQ(board.at(1, 2), bomb);
    EXPECT_EQ(bomb->getType(), OBJ_BOMB);
    EXPECT_EQ(board.sensors().count(SENSOR_SCORE), 0);
}

TEST(BulletScenario, TrailFollowsTheBulletAndFadesWhereItEnded) {
    BoardFixture board;
    // The trail: up to 6 particles of 200 ms alive at once.
    RulesParticles::put(board.files(), Bullet::kTrailParticle, 6, 200);
    board.build({
        ".. .. ..",
        ".. .. ..",
        "g. r. b.",
    });
    board.settle();
    GameObjBase* target = board.at(1, 2);
    Bullet* bullet =
        Bullet::fire(target->getX() - 400, target->getY() + 100, target->getID(), board.map());
    const std::vector<ObjParticle*> trails = objectsOfType<ObjParticle>(OBJ_OBJ_PARTICLE);
    ASSERT_EQ(trails.size(), 1u);
    ObjParticle* trail = trails[0];
    EXPECT_EQ(trail->getBodyId(), bullet->getID());
    ASSERT_NE(trail->getEmitter(), nullptr);

    int lastX = 0;
    int lastY = 0;
    int frames = 0;
    // Dead objects stay in the registry until the next frame, so the flags can be read.
    while (!bullet->isDead() && frames < 200) {
        lastX = bullet->getX();
        lastY = bullet->getY();
        board.frame();
        ++frames;
        EXPECT_EQ(trail->getTrailState(), ObjParticle::FOLLOWING);
    }
    ASSERT_LT(frames, 200);
    // The trail emitted all along the flight, more particles than one burst would give.
    EXPECT_GT(trail->getEmitter()->getEmittedCount(), 6);
    board.frame();  // the bullet leaves the registry
    ASSERT_FALSE(trail->isDead());
    EXPECT_EQ(trail->getTrailState(), ObjParticle::FADING);
    EXPECT_EQ(trail->getX(), lastX);
    EXPECT_EQ(trail->getY(), lastY);
    const int emitted = trail->getEmitter()->getEmittedCount();
    // Its last particles fade out within their life (200 ms, 7 frames), then it ends.
    int fading = 0;
    while (!trail->isDead() && fading < 30) {
        EXPECT_EQ(trail->getX(), lastX);
        EXPECT_EQ(trail->getEmitter()->getEmittedCount(), emitted);
        board.frame();
        ++fading;
    }
    EXPECT_TRUE(trail->isDead());
    EXPECT_GE(fading, 4);  // not before the last particles have lived their 200 ms
    EXPECT_LE(fading, 9);
}

}  // namespace

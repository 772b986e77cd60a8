// Board effects end on their own: a rising number after 35 updates, an effect sprite when
// its motion is over, a particle burst when its particles have faded; what the actions start
// lands in the registry with their place and depth.
#include <gtest/gtest.h>

#include "board/MapLayer.h"
#include "board/ObjControl.h"
#include "fixtures/BoardFixtures.h"
#include "fixtures/RulesFixtures.h"
#include "fixtures/SpriteFixtures.h"
#include "particle/OptEmit.h"
#include "pieces/actions/ActionEffects.h"
#include "pieces/effects/Light.h"
#include "pieces/effects/Particle.h"
#include "pieces/effects/Text.h"
#include "pieces/objects/ObjType.h"
#include "sprite/FSprite.h"

namespace {

Text* makeText(int number) {
    INIT_LIGHT_DATA data;
    data.x = 100;
    data.y = 200;
    data.number = number;
    Text* text = ObjControl::buildText();
    text->init(data);
    return text;
}

class Effects : public ::testing::Test {
protected:
    void SetUp() override { board.build({"r. g. b."}); }
    BoardFixture board;
};

TEST_F(Effects, RisingNumberStaysFifteenUpdatesThenFadesOutInTwenty) {
    Text* text = makeText(250);
    EXPECT_EQ(text->getZ(), Text::kDepth);
    for (int k = 1; k <= 15; ++k) {
        text->updata(0);
        EXPECT_FLOAT_EQ(text->getAlpha(), 1.0f) << "update " << k;
    }
    EXPECT_EQ(text->getTextState(), Text::FADING);
    float alpha = 1.0f;
    for (int k = 1; k <= 19; ++k) {
        text->updata(0);
        alpha -= 0.05f;
        EXPECT_EQ(text->getAlpha(), alpha) << "fading step " << k;
        EXPECT_GT(text->getAlpha(), 0.0f);
        EXPECT_FALSE(text->isDead()) << "fading step " << k;
    }
    // Single-precision steps: the 20th lands just below 0 and ends the number.
    text->updata(0);
    EXPECT_TRUE(text->isDead());
    EXPECT_EQ(text->getAlpha(), 0.0f);
}

TEST_F(Effects, RisingNumberCountsItsDigitsAndShowsNegativesAsZero) {
    const std::pair<int, std::pair<int, int>> cases[] = {
        {0, {0, 1}}, {7, {7, 1}}, {10, {10, 2}}, {99, {99, 2}}, {12345, {12345, 5}}, {-40, {0, 1}},
    };
    for (const auto& [number, shown] : cases) {
        Text* text = makeText(number);
        EXPECT_EQ(text->getValue(), shown.first) << number;
        EXPECT_EQ(text->getDigitCount(), shown.second) << number;
    }
}

TEST_F(Effects, EffectSpriteEndsWhenItsMotionIsOver) {
    SpriteFixtures::putEffectSprite(board.files(), 1026, SpriteFixtures::motionSprite({{"s1", 3}}));
    ActionEffects::light(1026, 120, 140, 5, board.map());
    const std::vector<Light*> lights = objectsOfType<Light>(OBJ_LIGHT);
    ASSERT_EQ(lights.size(), 1u);
    Light* light = lights[0];
    EXPECT_EQ(light->getX(), 120);
    EXPECT_EQ(light->getY(), 140);
    EXPECT_EQ(light->getZ(), 5);
    EXPECT_EQ(light->getMap(), board.map());
    ASSERT_NE(light->getSprite(), nullptr);
    EXPECT_EQ(light->getSprite()->getMotion(), "s1");
    // Three frames: shown at 0, 1 and 2; over once the last frame is reached.
    light->updata(0);
    EXPECT_FALSE(light->isDead());
    light->updata(0);
    EXPECT_TRUE(light->isDead());

    // An effect sprite that is not there shows nothing and ends at once.
    Light* missing = Light::start(4321, 0, 0, 0, board.map());
    missing->updata(0);
    EXPECT_TRUE(missing->isDead());
}

TEST_F(Effects, ParticleBurstEndsOnceItsParticlesHaveFaded) {
    // Three particles of 100 ms, 30 per second: one per frame.
    RulesParticles::put(board.files(), 2003, 3, 100);
    ActionEffects::particle(2003, 150, 160, 7, board.map());
    const std::vector<Particle*> bursts = objectsOfType<Particle>(OBJ_PARTICLE);
    ASSERT_EQ(bursts.size(), 1u);
    Particle* burst = bursts[0];
    EXPECT_EQ(burst->getZ(), 7);
    ASSERT_NE(burst->getEmitter(), nullptr);
    int frames = 0;
    while (!burst->isDead() && frames < 60) {
        board.frame();
        ++frames;
        // The emitter stands where the burst is on screen.
        EXPECT_EQ(burst->getEmitter()->getX(), 150 + board.map()->getMapX());
    }
    ASSERT_TRUE(burst->isDead());
    EXPECT_EQ(burst->getEmitter()->getEmittedCount(), 3);
    EXPECT_TRUE(burst->getEmitter()->isOver());
    // Three frames of emission, then the last particle's 100 ms.
    EXPECT_GE(frames, 5);
    EXPECT_LE(frames, 9);

    // A particle file that is not there ends the effect at once.
    Particle* missing = Particle::start(4321, 0, 0, 0, board.map());
    missing->updata(0);
    EXPECT_TRUE(missing->isDead());
}

}  // namespace

// Particle files, emitters and particles: round trips through the writer and the reader, each
// refusal, the emission arithmetic, the particle arithmetic under a seeded random helper,
// and what a particle draws.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "assetkit/OpdWriter.h"
#include "assetkit/ParticleWriter.h"
#include "data/InputStream.h"
#include "engine/Log.h"
#include "frame/Util.h"
#include "graphics/TextureGL.h"
#include "particle/DrawRecorder.h"
#include "particle/OpenOpt.h"
#include "particle/OptEmit.h"
#include "particle/OptEmitData.h"
#include "particle/OptParticle.h"

using assetkit::ParticleSpec;
using assetkit::ParticleWriter;

namespace {

std::vector<uint8_t> dotFile(const ParticleSpec& spec, int side = 8) {
    const std::vector<uint8_t> rgba = ParticleWriter::roundDotRGBA(side);
    return ParticleWriter::writeRGBA(spec, rgba.data(), side, side);
}

class ParticleTest : public ::testing::Test {
protected:
    ParticleTest() { Util::seedRandom(12345); }

    std::unique_ptr<OptEmit> load(const std::vector<uint8_t>& bytes, int id = 7) {
        return std::unique_ptr<OptEmit>(
            OpenOpt::load(id, bytes.data(), static_cast<int>(bytes.size()), "particles/7.opt"));
    }
    std::unique_ptr<OptEmit> load(const ParticleSpec& spec) { return load(dotFile(spec)); }

    testsupport::DrawingWorld world;
};

// Every value of the file reaches the template data under its own name.
TEST_F(ParticleTest, RoundTripKeepsEveryValueInFileOrder) {
    ParticleSpec spec;
    std::vector<int> values = spec.values();
    ASSERT_EQ(values.size(), static_cast<size_t>(OpenOpt::kValueCount));
    // Distinct values, some negative, so a swapped pair or a missed field shows.
    int* fields[] = {&spec.xVar,
                     &spec.yVar,
                     &spec.maxParticle,
                     &spec.life,
                     &spec.lifeVar,
                     &spec.startSize,
                     &spec.startSizeVar,
                     &spec.finishSize,
                     &spec.finishSizeVar,
                     &spec.flyAngle,
                     &spec.flyAngleVar,
                     &spec.rotationStart,
                     &spec.rotationStartVar,
                     &spec.rotationEnd,
                     &spec.rotationEndVar,
                     &spec.speed,
                     &spec.speedVar,
                     &spec.gravityX,
                     &spec.gravityY,
                     &spec.startRed,
                     &spec.startRedVar,
                     &spec.startGreen,
                     &spec.startGreenVar,
                     &spec.startBlue,
                     &spec.startBlueVar,
                     &spec.startAlpha,
                     &spec.startAlphaVar,
                     &spec.finishRed,
                     &spec.finishRedVar,
                     &spec.finishGreen,
                     &spec.finishGreenVar,
                     &spec.finishBlue,
                     &spec.finishBlueVar,
                     &spec.finishAlpha,
                     &spec.finishAlphaVar,
                     &spec.source,
                     &spec.destination,
                     &spec.emissionRate};
    for (int i = 0; i < OpenOpt::kValueCount; ++i) *fields[i] = (i % 3 == 0 ? -1 : 1) * (i + 11);
    values = spec.values();

    auto emit = load(dotFile(spec, 6));
    ASSERT_NE(emit, nullptr);
    EXPECT_EQ(emit->getID(), 7);
    EXPECT_EQ(emit->getX(), 0);
    EXPECT_EQ(emit->getY(), 0);
    const OptEmitData& d = *emit->getData();
    const int got[] = {d.getxVar(),
                       d.getyVar(),
                       d.getMaxParticle(),
                       d.getLife(),
                       d.getLifeVar(),
                       d.getStartSize(),
                       d.getStartSizeVar(),
                       d.getFinishSize(),
                       d.getFinishSizeVar(),
                       d.getFlyAngle(),
                       d.getFlyAngleVar(),
                       d.getRotationStart(),
                       d.getRotationStartVar(),
                       d.getRotationEnd(),
                       d.getRotationEndVar(),
                       d.getSpeed(),
                       d.getSpeedVar(),
                       d.getGravityX(),
                       d.getGravityY(),
                       d.getStartRed(),
                       d.getStartRedVar(),
                       d.getStartGreen(),
                       d.getStartGreenVar(),
                       d.getStartBlue(),
                       d.getStartBlueVar(),
                       d.getStartAlpha(),
                       d.getStartAlphaVar(),
                       d.getFinishRed(),
                       d.getFinishRedVar(),
                       d.getFinishGreen(),
                       d.getFinishGreenVar(),
                       d.getFinishBlue(),
                       d.getFinishBlueVar(),
                       d.getFinishAlpha(),
                       d.getFinishAlphaVar(),
                       d.getSoure(),
                       d.getDestination(),
                       d.getEmissionRate()};
    for (int i = 0; i < OpenOpt::kValueCount; ++i) EXPECT_EQ(got[i], values[i]) << "value " << i;
    ASSERT_NE(d.getTexture(), nullptr);
    EXPECT_EQ(d.getTexture()->getWidth(), 6);
    EXPECT_EQ(d.getTexture()->getHeight(), 6);
    EXPECT_TRUE(d.getTexture()->isLoaded());
    EXPECT_EQ(d.getReference(), 1);
}

TEST_F(ParticleTest, LoadsThroughTheFileLayerWithTheDefaultId) {
    world.files.put("base/particles/3.opt", dotFile(ParticleSpec{}));
    std::unique_ptr<OptEmit> emit(OpenOpt::load("base/particles/3.opt"));
    ASSERT_NE(emit, nullptr);
    EXPECT_EQ(emit->getID(), 0);

    engine::ScopedLogCapture capture;
    EXPECT_EQ(OpenOpt::load(4, "base/particles/4.opt"), nullptr);
    EXPECT_TRUE(capture.log().contains("base/particles/4.opt"));
}

// Each damaged file is refused with a reason that names the file; nothing is half loaded.
TEST_F(ParticleTest, RefusesDamagedFilesWithALoggedReason) {
    const std::vector<uint8_t> good = dotFile(ParticleSpec{});
    const int valuesEnd = 4 + OpenOpt::kValueCount * 4;
    auto cut = [&](size_t n) { return std::vector<uint8_t>(good.begin(), good.begin() + n); };
    auto withLength = [&](int length) {
        std::vector<uint8_t> b = good;
        for (int k = 0; k < 4; ++k) b[valuesEnd + k] = static_cast<uint8_t>(length >> (24 - 8 * k));
        return b;
    };
    std::vector<uint8_t> badMark = good;
    badMark[3] = 'X';
    std::vector<uint8_t> badPicture = good;
    badPicture[valuesEnd + 4] = 'Q';  // the embedded picture's mark

    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* reason;
    } cases[] = {
        {"empty", {}, "bad mark"},
        {"wrong mark", badMark, "bad mark"},
        {"cut inside the values", cut(20), "truncated emitter values"},
        {"cut before the last value ends", cut(valuesEnd - 1), "truncated emitter values"},
        {"cut before the picture length", cut(valuesEnd), "picture length"},
        {"cut inside the picture", cut(good.size() - 1), "bytes are left"},
        {"negative picture length", withLength(-5), "bytes are left"},
        {"zero picture length", withLength(0), "bytes are left"},
        {"picture longer than the file", withLength(1 << 30), "bytes are left"},
        {"undecodable picture", badPicture, "embedded picture"},
    };
    for (const Case& c : cases) {
        engine::ScopedLogCapture capture;
        EXPECT_EQ(load(c.bytes), nullptr) << c.what;
        EXPECT_TRUE(capture.log().contains("particles/7.opt")) << c.what;
        EXPECT_TRUE(capture.log().contains(c.reason)) << c.what;
    }
}

TEST_F(ParticleTest, CheckHeadReadsTheMark) {
    InputStream good, bad;
    const uint8_t mark[] = {'O', 'P', 'T', '+'};
    const uint8_t other[] = {'O', 'P', 'D', '+'};
    good.open(mark, 4);
    bad.open(other, 4);
    EXPECT_TRUE(OpenOpt::checkHead(good));
    EXPECT_FALSE(OpenOpt::checkHead(bad));
}

// Rate 30: frames 33 ms apart give one particle each; frames 16 ms apart give none until
// 34 ms have passed since the last emission.
TEST_F(ParticleTest, EmissionFollowsTheRateInWholeDivisions) {
    ParticleSpec spec;
    spec.maxParticle = 100;
    spec.life = 100000;
    spec.emissionRate = 30;
    auto emit = load(spec);
    ASSERT_NE(emit, nullptr);

    for (int frame = 1; frame <= 5; ++frame) {
        world.advance(33);
        emit->emitParticle();
        EXPECT_EQ(emit->getParticleCount(), frame);
    }
    emit->reset();
    EXPECT_EQ(emit->getParticleCount(), 0);
    EXPECT_EQ(emit->getEmittedCount(), 0);
    world.advance(16);
    emit->emitParticle();
    EXPECT_EQ(emit->getParticleCount(), 0);  // 30 / (1000 / 16) = 30 / 62 = 0
    world.advance(16);
    emit->emitParticle();
    EXPECT_EQ(emit->getParticleCount(), 0);  // 32 ms: 30 / 31 = 0
    world.advance(2);
    emit->emitParticle();
    EXPECT_EQ(emit->getParticleCount(), 1);  // 34 ms: 30 / 29 = 1
    EXPECT_EQ(emit->getLastEmissionTime(), world.now());
}

// A gap longer than a second counts as one second, and no more than max particles are alive.
TEST_F(ParticleTest, EmissionIsCappedByTheSecondAndByTheLiving) {
    ParticleSpec spec;
    spec.maxParticle = 50;
    spec.life = 100000;
    spec.emissionRate = 30;
    auto emit = load(spec);
    world.advance(5000);
    emit->emitParticle();
    EXPECT_EQ(emit->getParticleCount(), 30);
    world.advance(1000);
    emit->emitParticle();
    EXPECT_EQ(emit->getParticleCount(), 50);
    EXPECT_TRUE(emit->isFinish());
}

// max particles 10: finished after 10 emissions; over once all 10 expired and were removed;
// reset plays the effect again.
TEST_F(ParticleTest, FinishesAfterMaxParticlesAndIsOverWhenAllAreGone) {
    ParticleSpec spec;
    spec.maxParticle = 10;
    spec.life = 200;
    spec.emissionRate = 1000;  // one per millisecond
    auto emit = load(spec);
    int frames = 0;
    while (!emit->isFinish()) {
        world.advance(3);
        emit->updataParticle();
        emit->emitParticle();
        emit->drawParticle();
        ASSERT_LT(++frames, 100);
    }
    EXPECT_EQ(emit->getEmittedCount(), 10);
    EXPECT_FALSE(emit->isOver());
    world.advance(199);
    emit->drawParticle();
    emit->updataParticle();
    EXPECT_FALSE(emit->isOver());  // the last ones are 3 ms younger than the first
    world.advance(10);
    emit->drawParticle();
    emit->updataParticle();
    EXPECT_EQ(emit->getParticleCount(), 0);
    EXPECT_TRUE(emit->isOver());

    emit->reset();
    EXPECT_FALSE(emit->isFinish());
    world.advance(5);
    emit->emitParticle();
    EXPECT_EQ(emit->getParticleCount(), 5);
}

// The random values are drawn in file order: life, sizes, angle, rotations, speed, the start
// and finish colours, then the position offsets; the ± spreads use half the spread.
TEST_F(ParticleTest, RandomDrawsComeInFileOrder) {
    ParticleSpec spec;
    spec.life = 1000, spec.lifeVar = 101;
    spec.startSize = 10, spec.startSizeVar = 7;
    spec.finishSize = 30, spec.finishSizeVar = 9;
    spec.flyAngle = 90, spec.flyAngleVar = 41;
    spec.speed = 100, spec.speedVar = 13;
    spec.startAlpha = 200, spec.startAlphaVar = 55;
    spec.xVar = 21, spec.yVar = 17;
    auto emit = load(spec);
    emit->setX(300);
    emit->setY(400);

    Util::seedRandom(99);
    world.advance(33);
    emit->emitParticle();
    ASSERT_EQ(emit->getParticleCount(), 1);
    const OptParticle& p = *emit->getParticle(0);

    Util::seedRandom(99);
    const int life = 1000 + Util::getRandom(101);
    const int startSize = 10 + Util::getRandom(7);
    const int finishSize = 30 + Util::getRandom(9);
    const int angle = 90 + Util::getRandom(-20, 20);
    // (the rotations have no spread: they draw nothing)
    const int speed = 100 + Util::getRandom(13);
    // (nor do red, green and blue)
    const int alpha = 200 + Util::getRandom(55);
    // (nor the finish colours)
    const int dx = Util::getRandom(-10, 10);
    const int dy = Util::getRandom(-8, 8);

    EXPECT_EQ(p.getLife(), life);
    EXPECT_EQ(p.getStartSize(), startSize);
    EXPECT_EQ(p.getFinishSize(), finishSize);
    EXPECT_EQ(p.getFlyAngle(), angle);
    EXPECT_EQ(p.getSpeed(), speed);
    EXPECT_EQ(p.getAlpha(), alpha);
    EXPECT_EQ(p.getX(), 300 + dx);
    EXPECT_EQ(p.getY(), 400 + dy);
    EXPECT_EQ(Util::getRandomIndex(), 8);  // exactly the draws above with a non-zero range
}

TEST(ParticleInterpolation, ChangeIsTruncatedTowardZeroInBothDirections) {
    struct Case {
        int start, finish;
        int64_t elapsed;
        int life, expected;
    } cases[] = {
        {255, 0, 500, 1000, 128},  // 255 - trunc(127.5)
        {0, 255, 500, 1000, 127},   {10, 30, 1000, 1000, 30},
        {10, 30, 5000, 1000, 30},                                 // elapsed is capped at the life
        {10, 30, 0, 1000, 10},      {-100, 100, 333, 1000, -34},  // -100 + trunc(66.6)
        {100, -100, 333, 1000, 34},                               // 100 - trunc(66.6)
        {5, 5, 700, 1000, 5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OptParticle::interpolate(c.start, c.finish, c.elapsed, c.life), c.expected)
            << c.start << " -> " << c.finish << " at " << c.elapsed << "/" << c.life;
    }
}

// Alpha 255 -> 0 over 1000 ms is 128 at 500 ms; fly angle 90 at speed 100 rises 3 units in a
// 33 ms step; gravity accumulates into a drift added at the next draw.
TEST_F(ParticleTest, ParticleFadesMovesAndDriftsOnTheRunClock) {
    ParticleSpec spec;
    spec.life = 1000;
    spec.startAlpha = 255, spec.finishAlpha = 0;
    spec.startSize = 10, spec.finishSize = 30;
    spec.rotationStart = 0, spec.rotationEnd = 90;
    spec.flyAngle = 90, spec.speed = 100;
    spec.gravityX = 1000, spec.gravityY = -3000;
    auto emit = load(spec);
    const OptEmitData& d = *emit->getData();

    OptParticle p(d, 100, 200, world.now());
    world.advance(33);
    p.draw(0, 0);
    EXPECT_EQ(p.getX(), 100);  // cos 90 deg x 3.3 truncates to 0
    EXPECT_EQ(p.getY(), 203);  // trunc(3.3)
    world.advance(33);
    p.draw(0, 0);
    // drift after the first draw: x 33, y -99; this draw adds it once more after moving.
    EXPECT_EQ(p.getX(), 100 + 33);
    EXPECT_EQ(p.getY(), 203 + 3 - 99);

    world.advance(500 - 66);
    p.draw(0, 0);
    EXPECT_EQ(p.getAlpha(), 128);
    EXPECT_EQ(p.getSize(), 20);
    EXPECT_EQ(p.getRotation(), 45);
    EXPECT_FALSE(p.isOver());
}

// A particle is drawn once more at the end of its life, then is over and draws nothing.
TEST_F(ParticleTest, ParticleIsDrawnAtTheEndOfItsLifeThenIsOver) {
    ParticleSpec spec;
    spec.life = 100;
    auto emit = load(spec);
    OptParticle p(*emit->getData(), 0, 0, world.now());
    world.advance(99);
    p.draw(0, 0);
    EXPECT_FALSE(p.isOver());
    world.advance(1);
    world.recorder.quads().clear();
    p.draw(0, 0);
    EXPECT_TRUE(p.isOver());
    EXPECT_EQ(world.recorder.quads().size(), 1u);
    world.advance(50);
    p.draw(0, 0);
    EXPECT_EQ(world.recorder.quads().size(), 1u);
}

// A life that comes out at 0 (or below) lives for 1 ms instead of dividing by zero.
TEST_F(ParticleTest, ZeroOrNegativeLifeIsOneMillisecond) {
    for (int life : {0, -50}) {
        ParticleSpec spec;
        spec.life = life;
        spec.startAlpha = 255, spec.finishAlpha = 0;
        spec.startSize = 8, spec.finishSize = 24;
        auto emit = load(spec);
        ASSERT_NE(emit, nullptr);
        OptParticle p(*emit->getData(), 0, 0, world.now());
        EXPECT_EQ(p.getLife(), 1);
        p.draw(0, 0);  // at birth: start values, still alive
        EXPECT_EQ(p.getAlpha(), 255);
        EXPECT_FALSE(p.isOver());
        world.advance(1);
        p.draw(0, 0);
        EXPECT_EQ(p.getAlpha(), 0);
        EXPECT_EQ(p.getSize(), 24);
        EXPECT_TRUE(p.isOver());
    }
}

// The quad is centred on the particle (plus the offset), size x size units, tinted with the
// particle's colour, blended with its own factors, the picture shared with the template.
TEST_F(ParticleTest, DrawsOneCentredQuadPerParticleWithItsColourAndBlend) {
    ParticleSpec spec;
    spec.life = 1000;
    spec.speed = 0;
    spec.startSize = 24, spec.finishSize = 24;
    spec.startRed = 255, spec.startGreen = 0, spec.startBlue = 51, spec.startAlpha = 255;
    spec.finishRed = 255, spec.finishGreen = 0, spec.finishBlue = 51, spec.finishAlpha = 255;
    spec.source = 0x0302, spec.destination = 0x0001;
    auto emit = load(dotFile(spec, 8));
    emit->setX(320);
    emit->setY(480);
    world.advance(40);
    emit->emitParticle();
    ASSERT_EQ(emit->getParticleCount(), 1);
    world.recorder.quads().clear();
    emit->drawParticle(10, -20);
    ASSERT_EQ(world.recorder.quads().size(), 1u);
    const testsupport::DrawnQuad& q = world.recorder.quads()[0];
    EXPECT_EQ(q.texture, emit->getData()->getTexture()->getTexture());
    EXPECT_NEAR(q.left, 330 - 12, 1e-3);
    EXPECT_NEAR(q.right, 330 + 12, 1e-3);
    EXPECT_NEAR(q.bottom, 460 - 12, 1e-3);
    EXPECT_NEAR(q.top, 460 + 12, 1e-3);
    EXPECT_FLOAT_EQ(q.color[0], 1.0f);
    EXPECT_FLOAT_EQ(q.color[1], 0.0f);
    EXPECT_FLOAT_EQ(q.color[2], 0.2f);
    EXPECT_FLOAT_EQ(q.color[3], 1.0f);
    EXPECT_EQ(q.srcBlend, 0x0302u);
    EXPECT_EQ(q.dstBlend, 0x0001u);
}

// Emitters made from a template share its data; the last one to go deletes it (the address
// sanitizer checks that nothing is freed twice or leaked).
TEST_F(ParticleTest, TemplateDataIsSharedByReferenceCount) {
    const std::vector<uint8_t> file = dotFile(ParticleSpec{});
    OptEmit* tmpl = OpenOpt::load(1, file.data(), static_cast<int>(file.size()), "t.opt");
    ASSERT_NE(tmpl, nullptr);
    OptEmitData* data = tmpl->getData();
    auto a = std::make_unique<OptEmit>(data);
    auto b = std::make_unique<OptEmit>(5, data);
    EXPECT_EQ(data->getReference(), 3);
    EXPECT_EQ(b->getID(), 5);
    delete tmpl;
    EXPECT_EQ(data->getReference(), 2);
    world.advance(100);
    a->emitParticle();
    a->drawParticle();
    a.reset();
    EXPECT_EQ(data->getReference(), 1);
    EXPECT_NE(b->getData()->getTexture(), nullptr);
    b.reset();
}

}  // namespace

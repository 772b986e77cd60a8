// Particles drawn on Mesa: a particle covers size x size units centred on its position, fades
// and tints with its colour, blends with its own factors, and a seeded burst on the virtual
// clock draws the same frame every run (compared with a small golden picture).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "assetkit/ParticleWriter.h"
#include "engine/Clock.h"
#include "engine/Services.h"
#include "fixtures/RenderHarness.h"
#include "frame/SystemTime.h"
#include "frame/Util.h"
#include "particle/OpenOpt.h"
#include "particle/OptEmit.h"

namespace {

using assetkit::ParticleSpec;
using assetkit::ParticleWriter;

const uint8_t kBlack[4] = {0, 0, 0, 255};

// The virtual clock is installed before the harness, which keeps the services it finds.
class ParticleRender : public RenderTest {
protected:
    ParticleRender() : scopedClock_(makeServices()) {
        SystemTime::restartRunClock();
        SystemTime::curSystemTime();
        Util::seedRandom(2024);
    }
    ~ParticleRender() override { SystemTime::restartRunClock(); }

    std::unique_ptr<OptEmit> effect(const ParticleSpec& spec, const std::vector<uint8_t>& rgba,
                                    int side) {
        const std::vector<uint8_t> file = ParticleWriter::writeRGBA(spec, rgba.data(), side, side);
        return std::unique_ptr<OptEmit>(
            OpenOpt::load(1, file.data(), static_cast<int>(file.size()), "render.opt"));
    }
    static std::vector<uint8_t> white(int side) {
        return std::vector<uint8_t>(static_cast<size_t>(side) * side * 4, 255);
    }
    // One frame of an owner: update, emit while not finished, draw.
    void frame(OptEmit& e, int ms) {
        clock.advanceMillis(ms);
        e.updataParticle();
        if (!e.isFinish())
            e.emitParticle();
        e.drawParticle();
    }

    engine::VirtualClock clock;

private:
    engine::Services makeServicesValue() {
        engine::Services s = engine::services();
        s.clock = &clock;
        return s;
    }
    std::unique_ptr<engine::ScopedServices> makeServices() {
        return std::make_unique<engine::ScopedServices>(makeServicesValue());
    }
    std::unique_ptr<engine::ScopedServices> scopedClock_;
};

std::vector<int> rgbAt(RenderHarness& h, int x, int y) {
    const RgbaImage p = h.read(x, y, 1, 1);
    return {p.at(0, 0)[0], p.at(0, 0)[1], p.at(0, 0)[2]};
}

TEST_F(ParticleRender, CoversItsSizeCentredOnItsPositionAndGrows) {
    ParticleSpec spec;
    spec.maxParticle = 1;
    spec.life = 1000;
    spec.speed = 0;
    spec.startSize = 10, spec.finishSize = 30;
    spec.startAlpha = 255, spec.finishAlpha = 255;
    spec.destination = 0x0303;  // ONE_MINUS_SRC_ALPHA
    auto e = effect(spec, white(8), 8);
    ASSERT_NE(e, nullptr);
    e->setX(32);
    e->setY(32);
    frame(*e, 40);
    LitBox box = litBox(harness->read(0, 0, 64, 64), 0, 0, kBlack);
    EXPECT_EQ(box.x0, 27);
    EXPECT_EQ(box.x1, 37);
    EXPECT_EQ(box.y0, 27);
    EXPECT_EQ(box.y1, 37);

    clock.advanceMillis(500);  // half its life: size 20
    harness->clear(0, 0, 0);
    e->drawParticle(100, 0);
    box = litBox(harness->read(100, 0, 64, 64), 100, 0, kBlack);
    EXPECT_EQ(box.x0, 122);
    EXPECT_EQ(box.x1, 142);
    EXPECT_EQ(box.y0, 22);
    EXPECT_EQ(box.y1, 42);
}

// Orange fading from opaque to clear: at half its life it shows about half its colour.
TEST_F(ParticleRender, FadesAndTintsWithItsColour) {
    ParticleSpec spec;
    spec.maxParticle = 1;
    spec.life = 1000;
    spec.speed = 0;
    spec.startSize = spec.finishSize = 16;
    spec.startRed = spec.finishRed = 255;
    spec.startGreen = spec.finishGreen = 128;
    spec.startBlue = spec.finishBlue = 0;
    spec.startAlpha = 255, spec.finishAlpha = 0;
    spec.destination = 0x0303;
    auto e = effect(spec, white(4), 4);
    e->setX(16);
    e->setY(16);
    frame(*e, 40);
    harness->clear(0, 0, 0);
    clock.advanceMillis(500);
    e->drawParticle();
    const std::vector<int> px = rgbAt(*harness, 16, 16);
    EXPECT_NEAR(px[0], 128, 3);
    EXPECT_NEAR(px[1], 64, 3);
    EXPECT_EQ(px[2], 0);
}

// Factors SRC_ALPHA, ONE add particles up: where two overlap the picture is brighter.
TEST_F(ParticleRender, AdditiveFactorsAddOverlappingParticles) {
    ParticleSpec spec;
    spec.maxParticle = 2;
    spec.life = 10000;
    spec.speed = 0;
    spec.startSize = spec.finishSize = 20;
    spec.startRed = spec.finishRed = 100;
    spec.startGreen = spec.finishGreen = 0;
    spec.startBlue = spec.finishBlue = 0;
    spec.startAlpha = spec.finishAlpha = 255;
    spec.destination = 0x0001;  // ONE
    spec.emissionRate = 1000;
    auto e = effect(spec, white(4), 4);
    e->setX(20);
    e->setY(20);
    frame(*e, 2);  // both born at once, at the same place
    EXPECT_EQ(e->getParticleCount(), 2);
    EXPECT_NEAR(rgbAt(*harness, 20, 20)[0], 200, 3);
}

// A seeded burst: dots thrown in every direction, pulled down by gravity, fading out.
TEST_F(ParticleRender, SeededBurstDrawsTheSameFrameEveryRun) {
    ParticleSpec spec;
    spec.maxParticle = 24;
    spec.life = 900, spec.lifeVar = 200;
    spec.startSize = 10, spec.startSizeVar = 4;
    spec.finishSize = 4;
    spec.flyAngle = 90, spec.flyAngleVar = 360;
    spec.speed = 60, spec.speedVar = 60;
    spec.gravityY = -4;  // gathers into a drift added every frame
    spec.startRed = 255, spec.startGreen = 200, spec.startGreenVar = 55, spec.startBlue = 60;
    spec.finishRed = 255, spec.finishGreen = 80, spec.finishBlue = 0;
    spec.startAlpha = 255, spec.finishAlpha = 60;
    spec.destination = 0x0001;
    spec.emissionRate = 240;
    auto e = effect(spec, ParticleWriter::roundDotRGBA(8), 8);
    e->setX(48);
    e->setY(48);
    for (int f = 0; f < 12; ++f) {
        harness->clear(0, 0, 0);
        frame(*e, 33);
    }
    EXPECT_EQ(e->getEmittedCount(), 24);
    EXPECT_TRUE(harness->matchesGolden(harness->read(0, 0, 96, 96), "particle_burst", {8, 0.01}));
}

}  // namespace

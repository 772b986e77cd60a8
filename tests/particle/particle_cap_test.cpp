// A particle file asking for the largest counts and rates: the emitter and all emitters
// together keep their live particles under the logged caps, so memory stays bounded.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <vector>

#include "assetkit/ParticleWriter.h"
#include "engine/Log.h"
#include "particle/DrawRecorder.h"
#include "particle/OpenOpt.h"
#include "particle/OptEmit.h"
#include "particle/OptEmitData.h"

using assetkit::ParticleSpec;
using assetkit::ParticleWriter;

namespace {

std::unique_ptr<OptEmit> loadHuge(testsupport::DrawingWorld&) {
    ParticleSpec spec;
    spec.maxParticle = INT_MAX;
    spec.emissionRate = INT_MAX;
    spec.life = INT_MAX;  // nothing expires while the test runs
    const std::vector<uint8_t> rgba = ParticleWriter::roundDotRGBA(4);
    const std::vector<uint8_t> bytes = ParticleWriter::writeRGBA(spec, rgba.data(), 4, 4);
    return std::unique_ptr<OptEmit>(
        OpenOpt::load(9, bytes.data(), static_cast<int>(bytes.size()), "particles/9.opt"));
}

TEST(ParticleCaps, HugeCountsAndRatesStayUnderTheEmitterAndTotalCaps) {
    testsupport::DrawingWorld world;
    engine::ScopedLogCapture capture;
    std::unique_ptr<OptEmit> tmpl = loadHuge(world);
    ASSERT_NE(tmpl, nullptr);
    EXPECT_TRUE(capture.log().contains("asks for 2147483647 particles; 10000 are emitted"));
    EXPECT_EQ(tmpl->getData()->getMaxParticle(), OptEmit::kMaxEmitterParticles);

    // Enough emitters of the template to pass the total cap; each emits all it may at once.
    std::vector<std::unique_ptr<OptEmit>> emitters;
    const int count = OptEmit::kMaxLiveParticles / OptEmit::kMaxEmitterParticles + 2;
    for (int i = 0; i < count; ++i) {
        emitters.push_back(std::make_unique<OptEmit>(i, tmpl->getData()));
    }
    world.advance(1000);
    for (int frame = 0; frame < 3; ++frame) {
        for (auto& e : emitters) {
            e->updataParticle();
            e->emitParticle();
            EXPECT_LE(e->getParticleCount(), OptEmit::kMaxEmitterParticles);
        }
        world.advance(33);
    }
    EXPECT_EQ(OptEmit::getLiveParticleCount(), OptEmit::kMaxLiveParticles);
    EXPECT_TRUE(capture.log().contains("no more than 10000 and 100000 are kept"));
    EXPECT_EQ(emitters.front()->getParticleCount(), OptEmit::kMaxEmitterParticles);
    EXPECT_TRUE(emitters.front()->isFinish());

    // Freed room is used again: the count is kept exactly as particles go.
    emitters.front()->reset();
    EXPECT_EQ(OptEmit::getLiveParticleCount(),
              OptEmit::kMaxLiveParticles - OptEmit::kMaxEmitterParticles);
    emitters.clear();
    EXPECT_EQ(OptEmit::getLiveParticleCount(), 0);
}

}  // namespace

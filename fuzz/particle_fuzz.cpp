// Fuzz target: the particle file reader on arbitrary bytes, then a short run of the effect it
// describes (emission, motion, fading, removal) on a virtual clock under the headless GL back
// end, with no limit of its own on the particle counts. Seeds are particle files written by
// the particle writer, one of them asking for the largest count and rate.
#include <memory>

#include "FuzzTarget.h"
#include "assetkit/ParticleWriter.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Services.h"
#include "frame/SystemTime.h"
#include "particle/OpenOpt.h"
#include "particle/OptEmit.h"
#include "particle/OptEmitData.h"

namespace {

class QuietLog : public engine::LogSink {
public:
    void write(const std::string&, const std::string&) override {}
};

void run(OptEmit& tmpl, engine::VirtualClock& clock) {
    OptEmit emit(tmpl.getData());
    emit.setX(320);
    emit.setY(480);
    const int steps[] = {33, 16, 1, 0, 1500, 33, 250, 5000, 33};
    for (int ms : steps) {
        clock.advanceMillis(ms);
        emit.updataParticle();
        emit.emitParticle();
        emit.drawParticle(3, -7);
    }
    emit.reset();
    emit.emitParticle();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QuietLog quiet;
    engine::LogSink* previous = engine::setLogSink(&quiet);
    engine::VirtualClock clock;
    engine::Services services;
    services.clock = &clock;
    {
        engine::ScopedServices use(services);
        SystemTime::restartRunClock();
        std::unique_ptr<OptEmit> tmpl(OpenOpt::load(1, data, static_cast<int>(size), "fuzz.opt"));
        // Every file is run, however many particles it asks for: the emitters' caps bound
        // what it costs.
        if (tmpl)
            run(*tmpl, clock);
    }
    SystemTime::restartRunClock();
    engine::setLogSink(previous);
    return 0;
}

std::vector<std::vector<uint8_t>> orchardFuzzSeeds() {
    using assetkit::ParticleSpec;
    using assetkit::ParticleWriter;
    std::vector<std::vector<uint8_t>> seeds;
    const std::vector<uint8_t> dot = ParticleWriter::roundDotRGBA(4);

    ParticleSpec plain;
    seeds.push_back(ParticleWriter::writeRGBA(plain, dot.data(), 4, 4));

    ParticleSpec spread;
    spread.xVar = 40, spread.yVar = 30, spread.maxParticle = 60, spread.lifeVar = 500;
    spread.startSizeVar = 8, spread.finishSize = 2, spread.flyAngleVar = 360;
    spread.rotationEnd = 720, spread.speedVar = 50, spread.gravityY = -400;
    spread.startAlphaVar = 55, spread.finishRedVar = 100, spread.emissionRate = 120;
    seeds.push_back(ParticleWriter::writeRGBA(spread, dot.data(), 4, 4));

    ParticleSpec zeroLife;
    zeroLife.life = 0, zeroLife.emissionRate = 1000, zeroLife.destination = 0x0303;
    seeds.push_back(ParticleWriter::writeRGBA(zeroLife, dot.data(), 4, 4));

    ParticleSpec huge;
    huge.maxParticle = 0x7FFFFFFF, huge.emissionRate = 0x7FFFFFFF, huge.life = 5000;
    seeds.push_back(ParticleWriter::writeRGBA(huge, dot.data(), 4, 4));
    return seeds;
}

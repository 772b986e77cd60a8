// Fuzz target: orchard-forge's particle source reader on arbitrary text; an accepted source is
// turned into its particle file with a small picture in place of the art, and the game's
// particle reader must take that file. Seeds are the content folder's particle sources.
#include "ContentSeeds.h"
#include "ForgeSandbox.h"
#include "FuzzTarget.h"
#include "assetkit/ParticleWriter.h"
#include "engine/Log.h"
#include "forge/ParticleModule.h"
#include "particle/OpenOpt.h"
#include "particle/OptEmit.h"

namespace {

class QuietLog : public engine::LogSink {
public:
    void write(const std::string&, const std::string&) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static ForgeSandbox box;
    static QuietLog quiet;
    box.put("particles/7.txt", data, size);
    SandboxBuild build(box);
    const auto source = forge::readParticleSource(build.ctx, "particles/7.txt");
    if (source.has_value() != build.diag.ok())
        __builtin_trap();
    if (!source)
        return 0;
    const std::vector<uint8_t> dot = assetkit::ParticleWriter::roundDotRGBA(4);
    std::vector<uint8_t> file = assetkit::ParticleWriter::writeRGBA(source->spec, dot.data(), 4, 4);
    engine::LogSink* previous = engine::setLogSink(&quiet);
    OptEmit* emit = OpenOpt::load(7, file.data(), static_cast<int>(file.size()), "7.opt");
    engine::setLogSink(previous);
    if (emit == nullptr)
        __builtin_trap();
    delete emit;
    return 0;
}

std::vector<std::vector<uint8_t>> orchardFuzzSeeds() {
    return contentSeeds("particles", ".txt", 32);
}

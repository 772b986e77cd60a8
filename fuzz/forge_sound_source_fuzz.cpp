// Fuzz target: orchard-forge's sound source reader (synthesis descriptions: output, length,
// tones, noise and melodies) on arbitrary text. Seeds are the content folder's sound sources.
#include "ContentSeeds.h"
#include "ForgeSandbox.h"
#include "FuzzTarget.h"
#include "forge/SoundModule.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static ForgeSandbox box;
    box.put("sounds/fuzz.txt", data, size);
    SandboxBuild build(box);
    const auto source = forge::readSoundSource(build.ctx, "sounds/fuzz.txt");
    if (source.has_value() != build.diag.ok())
        __builtin_trap();
    return 0;
}

std::vector<std::vector<uint8_t>> orchardFuzzSeeds() {
    return contentSeeds("sounds", ".txt", 32);
}

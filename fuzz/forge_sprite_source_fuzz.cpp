// Fuzz target: orchard-forge's sprite source reader on arbitrary text, includes followed (the
// source may include itself or a small shared file). Seeds are the content folder's sprite
// sources.
#include "ContentSeeds.h"
#include "ForgeSandbox.h"
#include "FuzzTarget.h"
#include "forge/SpriteSource.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static ForgeSandbox box;
    static const bool ready = [] {
        box.put("sprites/common.txt", "motion stand\nframes 2\nshow body\npolygon square 30\n");
        return true;
    }();
    (void)ready;
    box.put("sprites/fuzz.txt", data, size);
    SandboxBuild build(box);
    const auto source = forge::SpriteSourceReader::read(build.ctx, "sprites/fuzz.txt");
    if (source.has_value() != build.diag.ok())
        __builtin_trap();
    return 0;
}

std::vector<std::vector<uint8_t>> orchardFuzzSeeds() {
    std::vector<std::vector<uint8_t>> seeds = contentSeeds("sprites", ".txt", 24);
    const std::string include = "folder sprite/x/1\npicture body a.svg\ninclude common.txt\n";
    seeds.emplace_back(include.begin(), include.end());
    return seeds;
}

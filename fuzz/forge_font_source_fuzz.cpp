// Fuzz target: orchard-forge's font source reader (fonts.txt: the face, the bitmap font, its
// characters and the digit sets) on arbitrary text. Seeds are the content folder's fonts.txt
// and small variants of it.
#include "ContentSeeds.h"
#include "ForgeSandbox.h"
#include "FuzzTarget.h"
#include "forge/FontModule.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static ForgeSandbox box;
    box.put("fonts.txt", data, size);
    SandboxBuild build(box);
    const auto source = forge::readFontSource(build.ctx);
    if (source.has_value() != build.diag.ok())
        __builtin_trap();
    return 0;
}

std::vector<std::vector<uint8_t>> orchardFuzzSeeds() {
    std::vector<std::vector<uint8_t>> seeds = contentSeeds("", "fonts.txt");
    const std::string small =
        "font 1000.omfd pixels 20 matrix 24 width 20 height 12\n"
        "characters ascii\ncharacters \"\xc3\xa9\xe2\x82\xac\"\n"
        "digits big 15 40 tint 100 80 60\n";
    seeds.emplace_back(small.begin(), small.end());
    return seeds;
}

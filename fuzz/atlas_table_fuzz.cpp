// Fuzz target: the atlas table reader on arbitrary bytes. Every region it accepts must lie
// inside its page, and every seal must name a path under the root. Seeds are small valid
// tables, with seals and of the older kind without.
#include "FuzzTarget.h"

#include <map>

#include "data/OutputStream.h"
#include "graphics/TextureAtlas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::map<std::string, AtlasRegion> regions;
    std::map<std::string, FileSeal> seals;
    std::string error;
    const std::vector<uint8_t> bytes(data, data + size);
    if (TextureAtlas::parseIndex(bytes, "base/", regions, &seals, error)) {
        for (const auto& [path, r] : regions) {
            if (r.x < 0 || r.y < 0 || r.width < 1 || r.height < 1 ||
                r.x + r.width > r.pageWidth || r.y + r.height > r.pageHeight)
                __builtin_trap();
        }
        for (const auto& [path, seal] : seals) {
            if (path.rfind("base/", 0) != 0 || seal.length > 0x7FFFFFFFu)
                __builtin_trap();
        }
    } else if (!seals.empty()) {
        // A refused table hands out nothing sealed.
        __builtin_trap();
    }
    return 0;
}

std::vector<std::vector<uint8_t>> orchardFuzzSeeds() {
    std::vector<std::vector<uint8_t>> seeds;
    for (int pictures : {0, 1, 3}) {
        const bool sealed = pictures != 1;
        OutputStream out;
        out.writeInt(sealed ? TextureAtlas::kMark : TextureAtlas::kMarkUnsealed);
        out.writeInt(1);
        out.writeUTF("atlas/game_0.opd");
        out.writeInt(64);
        out.writeInt(32);
        out.writeInt(pictures);
        for (int i = 0; i < pictures; ++i) {
            out.writeUTF("sprite/chips/" + std::to_string(1000 + i) + "/body.opd");
            for (int v : {0, i * 20 + 2, 2, 16, 16}) out.writeInt(v);
        }
        if (sealed) {
            out.writeInt(2);
            out.writeUTF("atlas/game_0.opd");
            out.writeInt(1234);
            out.writeInt(static_cast<int>(0xCBF43926u));
            out.writeUTF("ui/game/BG/wall.opd");
            out.writeInt(56789);
            out.writeInt(7);
        }
        seeds.push_back(out.bytes());
    }
    return seeds;
}

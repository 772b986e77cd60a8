// Fuzz target: the bitmap font reader on arbitrary bytes, then glyph look-ups, glyph pictures
// and text layout with the font, and the text decoder on the same bytes. Seeds are fonts
// written by the font writer.
#include <memory>
#include <string>

#include "FuzzTarget.h"
#include "assetkit/FontWriter.h"
#include "data/InputStream.h"
#include "engine/Log.h"
#include "graphics/FontGL.h"
#include "graphics/GraphicsGL.h"
#include "graphics/WString.h"

namespace {

class QuietLog : public engine::LogSink {
public:
    void write(const std::string&, const std::string&) override {}
};

// Glyph pictures made per input: each can be up to 720 x 720 x 4 bytes.
constexpr int kMaxPictures = 8;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QuietLog quiet;
    engine::LogSink* previous = engine::setLogSink(&quiet);

    const std::string text(reinterpret_cast<const char*>(data), size);
    const WString codes(text);
    for (int i = 0; i < codes.size(); ++i) FontGL::advanceWidth(codes.charAt(i), 24);

    InputStream in;
    in.open(data, static_cast<int>(size));
    FontGL font;
    if (font.load(in, "fuzz.omfd")) {
        const int n = codes.size() < kMaxPictures ? codes.size() : kMaxPictures;
        for (int i = 0; i < n; ++i) {
            TextureChar* t = font.getTextureChar(codes.charAt(i));
            if (!t || t->getWidth() != font.checkMatrixChar(codes.charAt(i))->getMatrixSize())
                __builtin_trap();
        }
        GraphicsGL::setFont(&font);
        GraphicsGL::drawString(text.substr(0, 64), 10, 10, 5);
        GraphicsGL::setFont(nullptr);
    }
    engine::setLogSink(previous);
    return 0;
}

std::vector<std::vector<uint8_t>> orchardFuzzSeeds() {
    using assetkit::FontSpec;
    using assetkit::FontWriter;
    std::vector<std::vector<uint8_t>> seeds;
    FontSpec small;
    small.matrixSize = 8;
    small.fullWidth = 12;
    small.halfHeight = 5;
    small.glyphs.push_back({'A', 0, std::vector<uint8_t>(8, 0x3C)});
    small.glyphs.push_back(
        {FontWriter::codeOf("\xE4\xB8\xAD"), 0xD6D0, std::vector<uint8_t>(8, 0x18)});
    seeds.push_back(FontWriter::write(small));

    FontSpec wide;
    wide.matrixSize = 16;
    wide.glyphs.push_back({0xC4E3, 0xC4E3, std::vector<uint8_t>(32, 0x81)});
    wide.glyphs.push_back({'1', 0, std::vector<uint8_t>(32, 0x7E)});
    seeds.push_back(FontWriter::write(wide));
    return seeds;
}

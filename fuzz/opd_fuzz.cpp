// Fuzz target: the packed image reader on arbitrary bytes. Seeds are small valid images of
// each kind written by the packed image writer.
#include "FuzzTarget.h"

#include "assetkit/OpdWriter.h"
#include "engine/Log.h"
#include "graphics/OpenOpd.h"

namespace {

class QuietLog : public engine::LogSink {
public:
    void write(const std::string&, const std::string&) override {}
};

}  // namespace

// Loads the bytes as an image and checks only that an accepted one holds four bytes per pixel, so
// 6 by 5 must give 120. A null result counts as a refusal and passes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QuietLog quiet;
    engine::LogSink* previous = engine::setLogSink(&quiet);
    auto image = OpenOpd::load(data, static_cast<int>(size), "fuzz.opd");
    if (image && image->getSize() != image->getWidth() * image->getHeight() * 4)
        __builtin_trap();
    // Hands back the sink that was set before the call, so each input leaves logging as it found
    // it.
    engine::setLogSink(previous);
    return 0;
}

// Gives eleven seeds: an RGBA and an RGB image for each of five row filters, then one indexed
// image.
std::vector<std::vector<uint8_t>> orchardFuzzSeeds() {
    using assetkit::OpdOptions;
    using assetkit::OpdWriter;
    using assetkit::RowFilter;
    std::vector<std::vector<uint8_t>> seeds;
    std::vector<uint8_t> pixels(6 * 5 * 4);
    // The cast wraps the pattern at 256, so byte 9 is 262 - 256 = 6.
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i * 29 + i / 7);
    for (RowFilter f : {RowFilter::Adaptive, RowFilter::Sub, RowFilter::Up, RowFilter::Average,
                        RowFilter::Paeth}) {
        OpdOptions options;
        options.filter = f;
        seeds.push_back(OpdWriter::writeRGBA(pixels.data(), 6, 5, options));
        seeds.push_back(OpdWriter::writeRGB(pixels.data(), 5, 4, options));
    }
    // Three entries of four values, matching the indices 0 to 2 below.
    const std::vector<uint8_t> palette = {255, 0, 0, 255, 0, 0, 255, 128, 9, 9, 9, 0};
    const uint8_t indices[] = {0, 1, 2, 2, 1, 0, 1, 1};
    seeds.push_back(OpdWriter::writeIndexed(indices, 4, 2, palette));
    return seeds;
}

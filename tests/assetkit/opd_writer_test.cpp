// The packed image writer: every pixel kind and filter choice reads back through the reader,
// the adaptive choice picks the filter that suits each row, and bad input is refused.
#include <gtest/gtest.h>

#include <functional>

#include "assetkit/OpdWriter.h"
#include "graphics/OpenOpd.h"

using assetkit::OpdOptions;
using assetkit::OpdWriter;
using assetkit::RowFilter;

namespace {

using Bytes = std::vector<uint8_t>;

// A picture with flat areas, gradients and hard edges: every filter has rows it suits.
Bytes structuredPicture(int w, int h, int bpp) {
    // The buffer is packed with no row padding, so pixel (x, y) starts at byte (y * w + x) * bpp.
    // That is the layout the write calls below take.
    Bytes p(static_cast<size_t>(w * h * bpp));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t* q = &p[static_cast<size_t>((y * w + x) * bpp)];
            // Compares squared distances, so no root is needed. At 37 x 23 the limit is 851 / 8 =
            // 106, a disc about 10 pixels in radius around (18, 11).
            const bool disc = (x - w / 2) * (x - w / 2) + (y - h / 2) * (y - h / 2) < w * h / 8;
            for (int k = 0; k < bpp; ++k) {
                // Inside the disc each channel is flat at 200 + k. Outside it channel 0 depends on
                // x alone, while higher channels also climb down the rows, so the channels differ
                // and a swapped or shifted channel shows up.
                q[k] = disc ? static_cast<uint8_t>(200 + k) : static_cast<uint8_t>(x * 5 + y * k);
            }
        }
    }
    return p;
}

Bytes decodedPixels(const Bytes& file) {
    // A refused file comes back as an empty vector, so the caller's comparison with real pixels
    // fails with a message instead of dereferencing null.
    auto image = OpenOpd::load(file.data(), static_cast<int>(file.size()), "written.opd");
    if (!image)
        return {};
    return Bytes(image->getPixels(), image->getPixels() + image->getSize());
}

Bytes toRGBA(const Bytes& src, int bpp) {
    Bytes out;
    // Brings the source to the four bytes per pixel that the reader hands back: RGB gains an
    // opaque alpha of 255, RGBA is copied as it is. The source length must be a multiple of bpp,
    // or the last insert would run past its end.
    for (size_t i = 0; i < src.size(); i += static_cast<size_t>(bpp)) {
        out.insert(out.end(), src.begin() + static_cast<long>(i),
                   src.begin() + static_cast<long>(i) + bpp);
        if (bpp == 3)
            out.push_back(255);
    }
    return out;
}

TEST(OpdWriter, TrueColourRoundTripsWithEveryFilterChoice) {
    const int w = 37, h = 23;
    for (int bpp : {3, 4}) {
        const Bytes source = structuredPicture(w, h, bpp);
        for (RowFilter f : {RowFilter::Adaptive, RowFilter::None, RowFilter::Sub, RowFilter::Up,
                            RowFilter::Average, RowFilter::Paeth}) {
            SCOPED_TRACE("bpp " + std::to_string(bpp) + " filter " +
                         std::to_string(static_cast<int>(f)));
            OpdOptions options;
            options.filter = f;
            const Bytes file = bpp == 4 ? OpdWriter::writeRGBA(source.data(), w, h, options)
                                        : OpdWriter::writeRGB(source.data(), w, h, options);
            EXPECT_EQ(decodedPixels(file), toRGBA(source, bpp));
            // Static state of the reader, so this check has to follow the decodedPixels call for
            // the same file. Colour type 6 stands for RGBA, 2 for RGB.
            EXPECT_EQ(OpenOpd::imageType, bpp == 4 ? 6 : 2);
        }
    }
}

TEST(OpdWriter, IndexedRoundTripsThroughThePalette) {
    const Bytes palette = {0, 0, 0, 0, 255, 0, 0, 255, 0, 255, 0, 128, 10, 20, 30, 40};
    Bytes indices(5 * 3);
    // Runs 0, 3, 2, 1 and repeats, so all four palette entries are used, each with its own alpha.
    for (size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<uint8_t>((i * 7) % 4);
    const Bytes file = OpdWriter::writeIndexed(indices.data(), 5, 3, palette);
    Bytes expected;
    for (uint8_t i : indices) {
        expected.insert(expected.end(), palette.begin() + i * 4, palette.begin() + i * 4 + 4);
    }
    EXPECT_EQ(decodedPixels(file), expected);
}

TEST(OpdWriter, AdaptiveFilterSuitsEachRow) {
    // Row 0 is a smooth ramp, which Sub turns into small steps; row 1 is noise; row 2 repeats
    // row 1, which Up turns into zeros.
    const int w = 16;
    Bytes rows(w * 3 * 3);
    for (int x = 0; x < w; ++x) {
        for (int k = 0; k < 3; ++k) {
            // The ramp climbs by 3 per pixel, from 100 to 145. Sub leaves the first pixel at 100
            // and makes each later byte 3.
            rows[x * 3 + k] = static_cast<uint8_t>(100 + x * 3);
            // The values jump about, 100, 152, 204, 113 and so on, and peak at 100 + 10 * 13 =
            // 230, so none wraps round in a byte.
            rows[(w + x) * 3 + k] = static_cast<uint8_t>(100 + ((x * 37) % 11) * 13);
            rows[(2 * w + x) * 3 + k] = rows[(w + x) * 3 + k];
        }
    }
    const Bytes filtered = OpdWriter::filterRows(rows.data(), w, 3, 3, RowFilter::Adaptive);
    // Each stored row is its filter number followed by 48 pixel bytes, so row 2 starts at byte 98.
    // Row 1 is left unchecked.
    const size_t stride = w * 3 + 1;
    // With no row above, Paeth predicts the left byte just as Sub does, so both give the same
    // bytes here and the tie has to go to Sub. In row 2 Up and Paeth tie in the same way, with all
    // zeros, and Up has to win.
    EXPECT_EQ(filtered[0], 1);           // Sub
    EXPECT_EQ(filtered[2 * stride], 2);  // Up: identical to the row above
}

TEST(OpdWriter, IndexedRowsAreStoredUnfiltered) {
    // The reader copies indexed rows as they are, so a filter asked for must not be applied:
    // Paeth would store the second row's second index as 0.
    const Bytes palette = {1, 2, 3, 4, 5, 6, 7, 8};
    // Two rows of four. For the second index of row 1, left and above are both 1 and above-left is
    // 0, so Paeth would predict 1 and store 1 - 1 = 0, which the reader would take for palette
    // entry 0.
    const uint8_t indices[] = {0, 1, 0, 1, 1, 1, 1, 1};
    OpdOptions options;
    options.filter = RowFilter::Paeth;
    Bytes expected;
    for (uint8_t i : indices) {
        expected.insert(expected.end(), palette.begin() + i * 4, palette.begin() + i * 4 + 4);
    }
    EXPECT_EQ(decodedPixels(OpdWriter::writeIndexed(indices, 4, 2, palette, options)), expected);
}

TEST(OpdWriter, RefusesWhatTheReaderWouldRefuse) {
    // Far fewer bytes than the "too tall" case claims (8193 * 3 = 24579), so the size has to be
    // refused before any pixel is read.
    const Bytes pixels(16, 0);
    const Bytes palette = {1, 2, 3, 4};
    struct Case {
        const char* name;
        // The lambdas capture the pixels and the palette, which a plain function pointer could not
        // hold.
        std::function<Bytes(std::string*)> write;
        const char* error;
    };
    const Case cases[] = {
        {"zero width",
         [&](std::string* e) { return OpdWriter::writeRGBA(pixels.data(), 0, 1, {}, e); },
         "image size 0 x 1"},
        {"too tall",
         [&](std::string* e) { return OpdWriter::writeRGB(pixels.data(), 1, 8193, {}, e); },
         "image size 1 x 8193"},
        {"no pixels", [&](std::string* e) { return OpdWriter::writeRGBA(nullptr, 1, 1, {}, e); },
         "no pixels"},
        {"index beyond palette",
         [&](std::string* e) {
             const uint8_t idx[] = {0, 1};
             return OpdWriter::writeIndexed(idx, 2, 1, palette, {}, e);
         },
         "index 1 at pixel 1 is beyond the 1 palette entries"},
        {"ragged palette",
         [&](std::string* e) {
             return OpdWriter::writeIndexed(pixels.data(), 1, 1, {1, 2, 3}, {}, e);
         },
         "1 to 256 RGBA entries"},
        {"empty palette",
         [&](std::string* e) { return OpdWriter::writeIndexed(pixels.data(), 1, 1, {}, {}, e); },
         "1 to 256 RGBA entries"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_TRUE(c.write(&error).empty());
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST(OpdWriter, ContainerLayout) {
    const Bytes block = {0xAA, 0xBB};
    EXPECT_EQ(OpdWriter::pack(2, 1, 8, 3, {1, 2, 3, 4}, block),
              (Bytes{'O', 'P', 'D', '+', 0,    0,   0, 2, 0, 0, 0, 1, 8, 3,  // mark, size, types
                     0,   0,   0,   4,   1,    2,   3, 4,                    // palette block
                     0,   0,   0,   2,   0xAA, 0xBB}));                      // pixel block
    // 14 bytes of mark, size and types, 4 of block length and 2 of pixels. The palette passed in
    // is dropped because colour type 6 is not indexed.
    EXPECT_EQ(OpdWriter::pack(1, 1, 8, 6, {1, 2, 3, 4}, block).size(), 14u + 4 + 2)
        << "only indexed images carry a palette block";
}

}  // namespace

// SVG rasterising: sizes, straight alpha, stretching, refusals, and the path check every
// source's file names go through.
#include <gtest/gtest.h>

#include "art_testkit.h"
#include "forge/ArtPicture.h"
#include "forge/ArtRaster.h"

namespace {

// 40 x 20: the left half opaque red, the right half empty, a half-transparent blue square
// in the middle of the left half.
const char* const kSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20"
 viewBox="0 0 40 20"><rect x="0" y="0" width="20" height="20" fill="#ff0000"/>
<rect x="2" y="2" width="4" height="4" fill="#ffffff"/>
<rect x="8" y="8" width="4" height="4" fill="#ffffff" opacity="0"/>
</svg>)";

// One flat colour over the whole picture, so the pixel that is read doesn't matter. Half opacity
// is 0.5 * 255 = 127.5, hence the tolerance of 1 around 128 in the test.
const char* const kTranslucent = R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"
 viewBox="0 0 8 8"><rect width="8" height="8" fill="#0000ff" fill-opacity="0.5"/></svg>)";

// Four bytes a pixel, red first and alpha last, in rows without padding: in a picture 40 wide, (3,
// 3) starts at byte (3 * 40 + 3) * 4 = 492. There is no bounds check, so x and y must lie inside
// the picture. The pointer goes into p.pixels and is good only while p lives; a temporary picture
// lasts to the end of the full expression.
const uint8_t* pixel(const forge::RgbaPicture& p, int x, int y) {
    return &p.pixels[(static_cast<size_t>(y) * p.width + x) * 4];
}

TEST(ArtRaster, RendersAtItsOwnOrTheRequestedSize) {
    struct Case {
        int w, h;          // requested (0 x 0: own size)
        int outW, outH;    // expected
        int redX, emptyX;  // columns inside the red half and inside the empty half
    };
    // The second size doubles both sides. The third squeezes only the width, so the edge of the
    // red half moves from column 20 to 10 while the rows stay: a renderer that kept the
    // proportions would fail it. The red columns fall at 15 or 16 in source units, clear of both
    // small squares.
    const std::vector<Case> cases = {
        {0, 0, 40, 20, 15, 35}, {80, 40, 80, 40, 30, 70}, {20, 20, 20, 20, 8, 18}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        std::string error;
        const forge::RgbaPicture p = forge::ArtRaster::render(kSvg, c.w, c.h, &error);
        ASSERT_FALSE(p.empty()) << error;
        EXPECT_EQ(p.width, c.outW);
        EXPECT_EQ(p.height, c.outH);
        ASSERT_EQ(p.pixels.size(), static_cast<size_t>(c.outW) * c.outH * 4);
        const uint8_t* red = pixel(p, c.redX, c.outH / 2);
        EXPECT_EQ(red[0], 255);
        EXPECT_EQ(red[1], 0);
        EXPECT_EQ(red[3], 255);
        EXPECT_EQ(pixel(p, c.emptyX, c.outH / 2)[3], 0);
    }
    int w = 0, h = 0;
    std::string error;
    ASSERT_TRUE(forge::ArtRaster::intrinsicSize(kSvg, &w, &h, &error)) << error;
    EXPECT_EQ(w, 40);
    EXPECT_EQ(h, 20);
    // The white square sits in the top-left corner: the first row is the top.
    EXPECT_EQ(pixel(forge::ArtRaster::render(kSvg, 0, 0, &error), 3, 3)[1], 255);
}

// With alpha multiplied in, the blue byte would come out near 128 rather than 255.
TEST(ArtRaster, TranslucentColourIsStoredStraight) {
    std::string error;
    const forge::RgbaPicture p = forge::ArtRaster::render(kTranslucent, 0, 0, &error);
    ASSERT_FALSE(p.empty()) << error;
    const uint8_t* px = pixel(p, 4, 4);
    EXPECT_EQ(px[0], 0);
    EXPECT_EQ(px[1], 0);
    EXPECT_EQ(px[2], 255);  // not darkened by its alpha
    EXPECT_NEAR(px[3], 128, 1);
}

// A refusal has two signs, an empty picture and a filled error text, and both are required in each
// case.
TEST(ArtRaster, RefusesUnreadableDataAndBadSizes) {
    struct Case {
        const char* what;
        std::string svg;
        int w, h;
    };
    // Only 0 x 0 asks for the picture's own size; a single zero, as in 0 x 5, is an error. The
    // oversized case goes one past kMaxSide, so it follows the limit if that changes.
    const std::vector<Case> cases = {
        {"not SVG", "hello", 0, 0},
        {"width 0", kSvg, 0, 5},
        {"too large", kSvg, forge::ArtRaster::kMaxSide + 1, 10},
        {"negative", kSvg, -4, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_TRUE(forge::ArtRaster::render(c.svg, c.w, c.h, &error).empty());
        EXPECT_FALSE(error.empty());
    }
}

TEST(ArtRaster, SourcePathsStayInsideTheirFolder) {
    // The decision is made on the text alone. Hyphens and underscores pass; a leading slash, an
    // empty, "." or ".." part, a trailing slash, a space, a backslash and the empty path are
    // refused.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"pieces/jar_red.svg", true}, {"a/b-c_d.svg", true}, {"../secret.svg", false},
        {"/etc/passwd", false},       {"a/../b.svg", false}, {"a//b.svg", false},
        {"a/./b.svg", false},         {"", false},           {"a b.svg", false},
        {"a\\b.svg", false},          {"dir/", false}};
    for (const auto& [path, plain] : cases)
        EXPECT_EQ(forge::isPlainRelativePath(path), plain) << path;
}

TEST(ArtRaster, ProjectArtLoadsThroughTheSources) {
    ArtBuild build;
    forge::BuildContext ctx(build.root(), build.tree, build.diag, build.progress);
    // "x.txt" and 3 are only the place a message would name; the test writes no such file. The
    // size 0 x 0 again means the picture's own.
    const auto jar = forge::loadArtPicture(ctx, "pieces/jar_red.svg", 0, 0, "x.txt", 3);
    ASSERT_TRUE(jar.has_value()) << build.messages();
    EXPECT_EQ(jar->width, 66);
    EXPECT_EQ(jar->height, 66);
    // The line number differs from the call above, so the message can be traced to this call.
    EXPECT_FALSE(forge::loadArtPicture(ctx, "pieces/none.svg", 0, 0, "x.txt", 4).has_value());
    EXPECT_NE(build.messages().find("x.txt:4: picture 'pieces/none.svg': no such file"),
              std::string::npos)
        << build.messages();
}

}  // namespace

// The font source (content/fonts.txt): the project's TTF face, the bitmap font the game draws
// its text with, and the digit sets it draws its numbers with.
//
//   face DejaVuSans-Bold.ttf              a TTF file of Debian's font packages (by file name)
//   font 1000.omfd pixels P matrix S width W height H
//                                         glyphs P pixels tall in S x S matrices, wide glyphs
//                                         advancing W, character height H
//   characters ascii                      the printable ASCII characters
//   characters "..."                      more characters, as UTF-8
//   digits NAME COUNT HEIGHT [tint R G B]  number/NAME/0.opd ... COUNT-1: the digit art of
//                                         content/art/digits/ HEIGHT units tall, tinted by
//                                         percentages; index 10 '/', 11 ':', 12 '$', 13 'x',
//                                         14 '.'
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "assetkit/FontWriter.h"
#include "forge/ArtRaster.h"
#include "forge/BuildContext.h"

namespace forge {

struct FontSourceSpec {
    std::string face;      // file name of the TTF
    std::string facePath;  // where it was found
    std::string fontFile;  // e.g. "1000.omfd"
    int pixels = 20, matrix = 24, width = 20, height = 12;
    std::vector<std::string> characters;  // UTF-8, one character each, in source order
    struct DigitSet {
        std::string name;
        int count = 10;
        int height = 40;
        int red = 100, green = 100, blue = 100;
        int line = 0;
    };
    std::vector<DigitSet> digitSets;
    std::string file;
    int fontLine = 0;
};

// Reads content/fonts.txt; none after reporting its errors.
std::optional<FontSourceSpec> readFontSource(BuildContext& ctx);
// The full path of the face that content/fonts.txt names (none when it names none or the
// face is not installed); used by text pictures.
std::optional<std::string> projectFacePath(BuildContext& ctx);

// The bitmap font of a spec: every character rasterised into its matrix. Errors go to diag.
std::optional<assetkit::FontSpec> buildFontSpec(BuildContext& ctx, const FontSourceSpec& spec);

// The file name in content/art/digits/ of a digit set's picture index (0..14).
const char* digitArtName(int index);
// One digit set's pictures, index order.
std::optional<std::vector<RgbaPicture>> buildDigitSet(BuildContext& ctx,
                                                      const FontSourceSpec::DigitSet& set,
                                                      const std::string& file);

// content/fonts.txt -> base/<font file> and base/number/<set>/<i>.opd.
void buildFonts(BuildContext& ctx);

}  // namespace forge

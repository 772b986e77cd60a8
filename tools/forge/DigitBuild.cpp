// Digit sets: the digit art rasterised at a set's height, every picture of a set as wide as
// its digits (the game advances by the first picture's width), narrow signs centred.
#include <algorithm>

#include "forge/ArtPicture.h"
#include "forge/FontModule.h"

namespace forge {

namespace {

// Widths of the art (units at its height of 56).
constexpr int kArtHeight = 56;
constexpr int kDigitWidth = 40;
// Used for the colon and the dot only; they are drawn at this width and then centred in a picture
// of the full digit width.
constexpr int kNarrowWidth = 20;

}  // namespace

// The position in the table is the picture's number in the set, so the order must not change: a
// set of 10 holds just the digits, and one of 12 adds the slash and the colon. An index outside
// the table gives an empty name.
const char* digitArtName(int index) {
    static const char* const names[] = {"digit_0.svg", "digit_1.svg", "digit_2.svg", "digit_3.svg",
                                        "digit_4.svg", "digit_5.svg", "digit_6.svg", "digit_7.svg",
                                        "digit_8.svg", "digit_9.svg", "slash.svg",   "colon.svg",
                                        "dollar.svg",  "times.svg",   "dot.svg"};
    return index >= 0 && index < 15 ? names[index] : "";
}

std::optional<std::vector<RgbaPicture>> buildDigitSet(BuildContext& ctx,
                                                      const FontSourceSpec::DigitSet& set,
                                                      const std::string& file) {
    const int h = set.height;
    // Adding half the divisor rounds to the nearest pixel: a height of 28 gives (1120 + 28) / 56 =
    // 20, and a height of 4 gives 188 / 56 = 3.
    const int w = std::max(1, (kDigitWidth * h + kArtHeight / 2) / kArtHeight);
    std::vector<RgbaPicture> out;
    for (int i = 0; i < set.count; ++i) {
        // These are the places of colon.svg and dot.svg in digitArtName's table.
        const bool narrow = i == 11 || i == 14;
        const int artWidth =
            narrow ? std::max(1, (kNarrowWidth * h + kArtHeight / 2) / kArtHeight) : w;
        const auto art = loadArtPicture(ctx, std::string("digits/") + digitArtName(i), artWidth, h,
                                        file, set.line);
        // One picture that cannot be loaded gives up the whole set, so the caller never gets a set
        // with gaps.
        if (!art)
            return std::nullopt;
        RgbaPicture p;
        p.width = w;
        p.height = h;
        // Starts fully transparent, which is what remains on both sides of a narrow sign.
        p.pixels.assign(static_cast<size_t>(w) * h * 4, 0);
        // At height 56 a narrow sign is 20 wide in a picture of 40, so it starts at column 10.
        const int left = (w - art->width) / 2;
        const int tint[3] = {set.red, set.green, set.blue};
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < art->width; ++x) {
                const uint8_t* src = &art->pixels[(static_cast<size_t>(y) * art->width + x) * 4];
                uint8_t* dst = &p.pixels[(static_cast<size_t>(y) * w + x + left) * 4];
                // The tint is a percentage: 200 at 50 gives 100, and 200 at 150 gives 300, which
                // is held at 255. Alpha is copied unchanged.
                for (int k = 0; k < 3; ++k)
                    dst[k] = static_cast<uint8_t>(std::min(255, src[k] * tint[k] / 100));
                dst[3] = src[3];
            }
        }
        out.push_back(std::move(p));
    }
    return out;
}

}  // namespace forge

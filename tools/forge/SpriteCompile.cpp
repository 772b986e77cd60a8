// Compilation of a sprite source into the sprite folder's files.
//
// Every picture becomes a bitmap item and a one-frame graphic that centres the bitmap on its
// own origin; motions place those graphics, so rotation and scale turn a picture about its
// centre (the game turns a frame item about its offset, and a bitmap hangs from its left-top
// corner). Motions are movie clips named after the motion.
#include <algorithm>
#include <cmath>

#include "assetkit/OpdWriter.h"
#include "forge/ArtPicture.h"
#include "forge/FontModule.h"
#include "forge/FontRender.h"
#include "forge/SpriteSource.h"

namespace forge {

namespace {

// Builds a sprite in two steps. `compile` draws the pictures, gives each a bitmap and a graphic,
// and then expands the motions into clips whose frames point at those graphics. `emit` writes the
// resulting description and picture files. Ids are a base plus the index in the source, which is
// the link between motions and pictures, so both loops must number them alike. A picture that
// fails stops the sprite before any motion is built.
constexpr uint32_t kTextFill = 0xFFFFFFFF;
constexpr uint32_t kTextOutline = 0x3A2416FF;

// Rounds to the nearest whole percent, halves away from zero, so 49.5 becomes 50 where a plain
// cast would give 49.
int percent(double v) {
    return static_cast<int>(std::lround(v));
}

// Gives the pixels of one picture, from its art file or drawn from its words. Tint applies to the
// art file branch alone.
std::optional<RgbaPicture> rasterise(BuildContext& ctx, const SpritePicture& p) {
    if (!p.text) {
        std::optional<RgbaPicture> picture =
            loadArtPicture(ctx, p.svg, p.width, p.height, p.file, p.line);
        if (picture) {
            for (size_t i = 0; i < picture->pixels.size(); i += 4) {
                // Scales the first three bytes of a pixel and leaves the fourth alone. Multiplying
                // before dividing keeps the precision, and the cap stops a wrap in the byte: 200
                // at 150 percent is 300, stored as 255.
                for (int k = 0; k < 3; ++k)
                    picture->pixels[i + k] = static_cast<uint8_t>(
                        std::min(255, picture->pixels[i + k] * p.tint[k] / 100));
            }
        }
        return picture;
    }
    const std::optional<std::string> path = projectFacePath(ctx);
    if (!path) {
        ctx.diag.error(p.file, p.line, "text picture: the font source names no usable face");
        return std::nullopt;
    }
    std::string error;
    const auto face = FontFace::open(*path, p.textSize, &error);
    if (!face) {
        ctx.diag.error(p.file, p.line, "text picture: " + error);
        return std::nullopt;
    }
    // The outline grows with the text, 36 giving 3, and the floor of 1 keeps it for sizes under
    // 12, where the division gives 0.
    RgbaPicture picture =
        renderTextPicture(*face, p.words, kTextFill, kTextOutline, std::max(1, p.textSize / 12));
    if (picture.empty()) {
        ctx.diag.error(p.file, p.line, "text picture: nothing to draw or too large");
        return std::nullopt;
    }
    return picture;
}

}  // namespace

std::optional<CompiledSprite> SpriteCompiler::compile(BuildContext& ctx,
                                                      const SpriteSource& source) {
    CompiledSprite out;
    assetkit::SpriteDescription& d = out.description;
    bool ok = true;
    for (size_t i = 0; i < source.pictures.size(); ++i) {
        const SpritePicture& p = source.pictures[i];
        std::optional<RgbaPicture> picture = rasterise(ctx, p);
        if (!picture) {
            ok = false;
            // Going on lets the remaining pictures report their own mistakes in the same run.
            continue;
        }
        const int bitmap = kBitmapBase + static_cast<int>(i);
        const int graphic = kGraphicBase + static_cast<int>(i);
        d.addBitmap(bitmap, p.name + ".png");
        d.addItem(assetkit::SpriteItemType::Graphic, graphic);
        assetkit::SpriteFrameRecord frame;
        assetkit::SpriteFrameItemRecord item;
        item.itemId = bitmap;
        // Puts the middle of the bitmap on the graphic's origin. A 40 by 20 picture gets dx -20
        // and dy 10, y growing upwards; an odd side is halved rounding down.
        item.dx = -(picture->width / 2);
        item.dy = picture->height / 2;
        frame.items.push_back(item);
        d.addFrames(graphic, {frame});
        // The pixels move into the result here, so the sizes have to be read before this line.
        out.pictures.emplace_back(p.name, std::move(*picture));
    }
    if (!ok)
        return std::nullopt;

    // Finds a graphic by the same index that numbered it above. The 0 for an unknown name is not
    // reached with a source from SpriteSourceReader, which refuses shows of undeclared pictures.
    auto graphicOf = [&](const std::string& name) {
        for (size_t i = 0; i < source.pictures.size(); ++i) {
            if (source.pictures[i].name == name)
                return kGraphicBase + static_cast<int>(i);
        }
        return 0;
    };
    for (size_t m = 0; m < source.motions.size(); ++m) {
        const SpriteMotion& motion = source.motions[m];
        const int clip = kMotionBase + static_cast<int>(m);
        d.addItem(assetkit::SpriteItemType::MovieClip, clip, motion.name);
        std::vector<assetkit::SpriteFrameRecord> frames;
        for (const SpriteBlock& block : motion.blocks) {
            // Each block is unrolled into `count` separate frames, with the ranges evaluated at k
            // from 0 to count - 1.
            for (int k = 0; k < block.count; ++k) {
                assetkit::SpriteFrameRecord frame;
                for (const SpriteShow& s : block.shows) {
                    assetkit::SpriteFrameItemRecord item;
                    item.itemId = graphicOf(s.picture);
                    // Positions are rounded to whole units for each frame on its own, so rounding
                    // errors do not add up; rotation and scale stay fractional.
                    item.dx = static_cast<int>(std::lround(s.x.at(k, block.count)));
                    item.dy = static_cast<int>(std::lround(s.y.at(k, block.count)));
                    item.rotation = static_cast<float>(s.rotate.at(k, block.count));
                    item.scaleX = static_cast<float>(s.scaleX.at(k, block.count));
                    item.scaleY = static_cast<float>(s.scaleY.at(k, block.count));
                    item.alpha = percent(s.alpha.at(k, block.count));
                    item.red = percent(s.red.at(k, block.count));
                    item.green = percent(s.green.at(k, block.count));
                    item.blue = percent(s.blue.at(k, block.count));
                    item.blend = s.additive ? 9 : 0;
                    frame.items.push_back(item);
                }
                // The block's polygons are copied unchanged into each of its frames; they do not
                // follow the movement of the shows.
                frame.polygons = block.polygons;
                frames.push_back(std::move(frame));
            }
        }
        d.addFrames(clip, std::move(frames));
    }
    return out;
}

bool SpriteCompiler::emit(BuildContext& ctx, const SpriteSource& source,
                          const CompiledSprite& sprite) {
    const std::string folder = "base/" + source.folder + "/";
    bool ok = ctx.emit(folder + "data.ofd", assetkit::SpriteWriter::write(sprite.description),
                       source.file);
    for (const auto& [name, picture] : sprite.pictures) {
        std::string error;
        std::vector<uint8_t> opd = assetkit::OpdWriter::writeRGBA(
            picture.pixels.data(), picture.width, picture.height, {}, &error);
        // An empty result means the encoding failed and `error` holds the reason; the other
        // pictures are still written.
        if (opd.empty()) {
            ctx.diag.error(source.file, 0, "picture '" + name + "': " + error);
            ok = false;
            continue;
        }
        // The call stands left of `&& ok` so that it runs even after an earlier failure.
        ok = ctx.emit(folder + name + ".opd", std::move(opd), source.file) && ok;
    }
    return ok;
}

}  // namespace forge

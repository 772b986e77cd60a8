// The readable sprite description (content/sprites/*.txt) and its compilation into the game's
// sprite folder: the description "data.ofd" written with assetkit's sprite writer and one
// packed image per picture.
//
// A source, one declaration per line ('#' comments):
//   folder sprite/chips/1000            where the sprite goes, under base/ (once)
//   picture body pieces/jar_red.svg [W H] [tint R G B]
//                                       an SVG of content/art at its own size or W x H, its
//                                       colours scaled by percentages
//   picture word text SIZE "Some words"  a line of text drawn with the project font
//   include common/piece.txt            the lines of content/sprites/common/piece.txt
//   motion stand                        a motion the game plays by name
//   frames N                            a block of N frames of the current motion
//   show body [at X Y] [rotate R] [scale S | scale SX SY] [alpha A] [tint R G B]
//             [blend add|normal]        one picture in every frame of the block, centred on
//                                       (X, Y) (units, y up, from the sprite's origin)
//   polygon square HALF [at X Y]        a collision polygon in every frame of the block
//   polygon rect LEFT BOTTOM RIGHT TOP
//   polygon cells ROW0 COL0 ROW1 COL1   the band over cells ROW0..ROW1, COL0..COL1 around
//                                       the sprite's own cell (a blast's reach)
//   polygon points X Y X Y X Y ...      any convex polygon, counter-clockwise
// Every number of a `show` may be a range FROM..TO, spread evenly over the block's frames.
// Rotation is in degrees clockwise; alpha and tint are percentages (100 = unchanged).
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "assetkit/SpriteWriter.h"
#include "forge/ArtRaster.h"
#include "forge/BuildContext.h"

namespace forge {

// A value of a frame block: constant, or spread from `from` to `to` over the block.
struct SpriteRange {
    double from = 0;
    double to = 0;
    double at(int k, int count) const {
        return count <= 1 ? from : from + (to - from) * k / (count - 1);
    }
};

struct SpriteShow {
    std::string picture;
    SpriteRange x, y, rotate, scaleX{1, 1}, scaleY{1, 1}, alpha{100, 100};
    SpriteRange red{100, 100}, green{100, 100}, blue{100, 100};
    bool additive = false;
};

struct SpriteBlock {
    int count = 1;
    std::vector<SpriteShow> shows;
    std::vector<assetkit::SpritePolygonRecord> polygons;
};

struct SpriteMotion {
    std::string name;
    int line = 0;
    std::vector<SpriteBlock> blocks;
    int frameCount() const;
};

struct SpritePicture {
    std::string name;
    std::string file;  // where it was declared, for diagnostics
    int line = 0;
    bool text = false;
    std::string svg;    // path under content/art/
    std::string words;  // text pictures
    int width = 0;      // 0 x 0: the SVG's own size
    int height = 0;
    int textSize = 0;
    int tint[3] = {100, 100, 100};  // percentages applied to the rasterised colours
};

struct SpriteSource {
    std::string file;
    std::string folder;  // e.g. "sprite/chips/1000"
    std::vector<SpritePicture> pictures;
    std::vector<SpriteMotion> motions;

    const SpritePicture* findPicture(const std::string& name) const;
};

// Geometry shared by the sources and the tests: cells are 66 units; a piece's collision
// square has half side kPieceHalf, and a blast's band reaches kBlastBand beyond the centres of
// the cells it covers, so it overlaps the squares of those cells and stays 16 units short of
// the squares beside them.
struct SpriteGeometry {
    static constexpr int kCell = 66;
    static constexpr int kPieceHalf = 30;
    static constexpr int kBlastBand = 20;
};

class SpriteSourceReader {
public:
    // Parses content/sprites/<relative>; reports every problem and answers none when there
    // was one.
    static std::optional<SpriteSource> read(BuildContext& ctx, const std::filesystem::path& file);
};

// The compiled sprite: its description and the RGBA pictures by name, in item order.
struct CompiledSprite {
    assetkit::SpriteDescription description;
    std::vector<std::pair<std::string, RgbaPicture>> pictures;
};

class SpriteCompiler {
public:
    // Item ids: pictures' bitmaps from kBitmapBase, the centring graphic of each picture from
    // kGraphicBase, the motions' movie clips from kMotionBase, each in declaration order.
    static constexpr int kBitmapBase = 1;
    static constexpr int kGraphicBase = 1001;
    static constexpr int kMotionBase = 2001;

    // Rasterises the pictures and builds the description; none after reporting an error.
    static std::optional<CompiledSprite> compile(BuildContext& ctx, const SpriteSource& source);
    // The runtime files of a compiled sprite: folder/data.ofd and folder/<picture>.opd.
    static bool emit(BuildContext& ctx, const SpriteSource& source, const CompiledSprite& sprite);
};

}  // namespace forge

// The project's blasts reach exactly the cells their authors declared (see docs/content.md):
// the game hurts every piece whose sprite a blast's polygons touch, so each effect sprite is
// built from content/sprites and tested against the real piece sprite in every frame of its
// motion, with the game's own collision test. Their pictures are as wide as their reach.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "art_testkit.h"
#include "forge/ArtModules.h"
#include "forge/SpriteSource.h"
#include "graphics/TextureGL.h"
#include "sprite/FObject.h"
#include "sprite/FOpenSprite.h"
#include "sprite/FSprite.h"
#include "sprite/FSpriteSoul.h"

namespace {

using Reach = std::function<bool(int row, int col)>;

class ArtBlast : public ProjectSpritesTest {};

TEST_F(ArtBlast, EveryFrameReachesExactlyTheDeclaredCells) {
    const int full = 64;  // a beam reaches every cell of the largest board from any cell
    struct Case {
        int sprite;
        const char* what;
        Reach reach;
    };
    const std::vector<Case> cases = {
        {1021, "bomb: 3 x 3", [](int r, int c) { return std::abs(r) <= 1 && std::abs(c) <= 1; }},
        {1022, "two bombs: 5 x 5",
         [](int r, int c) { return std::abs(r) <= 2 && std::abs(c) <= 2; }},
        {1029, "row beam", [&](int r, int c) { return r == 0 && std::abs(c) <= full; }},
        {1030, "column beam", [&](int r, int c) { return c == 0 && std::abs(r) <= full; }},
        {1031, "row bomb with bomb, second blast: three columns",
         [&](int r, int c) { return std::abs(c) <= 1 && std::abs(r) <= full; }},
        {1040, "hammer: one cell", [](int r, int c) { return r == 0 && c == 0; }},
        {1041, "shovel: the row", [&](int r, int c) { return r == 0 && std::abs(c) <= full; }},
        {1042, "storm: nothing", [](int, int) { return false; }},
        {1026, "removal flash: nothing", [](int, int) { return false; }},
    };
    const int cell = forge::SpriteGeometry::kCell;
    const std::vector<int> offsets = {-65, -64, -63, -3, -2, -1, 0, 1, 2, 3, 63, 64, 65};
    FSpriteSoul* pieceSoul = FOpenSprite::load("base/sprite/chips/1000/");
    std::vector<std::unique_ptr<FSprite>> pieces;
    std::vector<std::pair<int, int>> cells;
    const int originX = 5000, originY = 5000;  // the blast's cell centre
    for (int r : offsets) {
        for (int c : offsets) {
            auto piece = std::make_unique<FSprite>(pieceSoul);
            piece->setMotion("stand");
            piece->setX(originX + c * cell);
            piece->setY(originY + r * cell);
            pieces.push_back(std::move(piece));
            cells.emplace_back(r, c);
        }
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FSpriteSoul* soul =
            FOpenSprite::load("base/sprite/effect/" + std::to_string(c.sprite) + "/");
        ASSERT_NE(soul->getItem("s1"), nullptr);
        const int frames = static_cast<int>(soul->getItem("s1")->getFrameList().size());
        FSprite blast(soul);
        blast.setMotion("s1");
        blast.setX(originX);
        blast.setY(originY);
        for (int frame = 0; frame < frames; ++frame) {
            blast.setFrameIndex(frame);
            for (size_t i = 0; i < pieces.size(); ++i) {
                const auto [row, col] = cells[i];
                EXPECT_EQ(blast.isCollision(pieces[i].get()), c.reach(row, col))
                    << "frame " << frame << ", cell offset (" << row << ", " << col << ")";
            }
        }
        EXPECT_GT(frames, 3) << "a blast plays for a few frames";
    }
}

TEST_F(ArtBlast, PicturesSpanTheReach) {
    struct Case {
        const char* picture;
        int width, height;
    };
    const std::vector<Case> cases = {
        {"base/sprite/effect/1021/blast.opd", 3 * 66, 3 * 66},
        {"base/sprite/effect/1022/blast.opd", 5 * 66, 5 * 66},
        // Beams: 10 cells each way, wider than any board the screen shows (9.7 cells).
        {"base/sprite/effect/1029/beam.opd", 20 * 66, 66},
        {"base/sprite/effect/1030/beam.opd", 66, 20 * 66},
        {"base/sprite/effect/1031/beam.opd", 66, 20 * 66},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        TextureGL texture(c.picture);
        EXPECT_EQ(texture.getWidth(), c.width);
        EXPECT_EQ(texture.getHeight(), c.height);
    }
}

}  // namespace

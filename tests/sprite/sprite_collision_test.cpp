// Collision shapes and sprite hit tests: the separating-axis test (touching counts), the tap
// box, rectangles, shapes of different kinds, box order, and sprite frames whose polygons
// follow the sprite's position, flip, rotation, scale and nested clips, up to which board
// cells a blast reaches.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "assetkit/SpriteWriter.h"
#include "fixtures/SpriteFixtures.h"
#include "sprite/BoxCollide.h"
#include "sprite/FOpenSprite.h"
#include "sprite/FSprite.h"
#include "sprite/FSpriteSoul.h"
#include "sprite/SpriteMath.h"

namespace {

using assetkit::SpriteDescription;
using assetkit::SpriteFrameItemRecord;
using assetkit::SpriteFrameRecord;
using assetkit::SpriteItemType;

std::vector<Vec2> points(std::initializer_list<std::pair<float, float>> list) {
    std::vector<Vec2> out;
    for (const auto& [x, y] : list) out.emplace_back(x, y);
    return out;
}

std::vector<Vec2> square(float left, float bottom, float side) {
    return points({{left, bottom},
                   {left + side, bottom},
                   {left + side, bottom + side},
                   {left, bottom + side}});
}

TEST(SeparatingAxis, PolygonPairs) {
    struct Case {
        const char* what;
        std::vector<Vec2> a;
        std::vector<Vec2> b;
        bool collide;
    };
    const std::vector<Case> cases = {
        {"overlapping squares", square(0, 0, 10), square(5, 5, 10), true},
        {"one inside the other", square(0, 0, 10), square(3, 3, 2), true},
        {"shared edge", square(0, 0, 10), square(10, 0, 10), true},
        {"shared corner", square(0, 0, 10), square(10, 10, 10), true},
        {"one unit apart", square(0, 0, 10), square(11, 0, 10), false},
        {"apart vertically", square(0, 0, 10), square(0, -12, 10), false},
        // Axis-aligned boxes of these triangles overlap; the diagonal edge separates them.
        {"triangles apart across a diagonal", points({{0, 0}, {10, 0}, {0, 10}}),
         points({{10, 10}, {6, 10}, {10, 6}}), false},
        {"triangles touching along a diagonal", points({{0, 0}, {10, 0}, {0, 10}}),
         points({{10, 0}, {10, 10}, {0, 10}}), true},
        {"segment crossing a square", points({{-5, 5}, {15, 5}}), square(0, 0, 10), true},
        {"degenerate point", points({{3, 3}}), square(0, 0, 10), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PolygonCollide::overlaps(c.a, c.b), c.collide);
        EXPECT_EQ(PolygonCollide::overlaps(c.b, c.a), c.collide);
    }
}

// The tap box is the segment from the tap point to one unit up and right.
TEST(SeparatingAxis, TapBoxAgainstASquareFrame) {
    struct Case {
        int x;
        int y;
        bool hit;
    };
    for (const Case& c : {Case{5, 5, true}, Case{0, 5, true}, Case{10, 5, true}, Case{5, 10, true},
                          Case{-1, 5, true},  // the segment reaches the left edge
                          Case{12, 5, false}, Case{5, 12, false}, Case{-2, 5, false},
                          Case{5, -2, false}, Case{-2, -2, false}, Case{12, 12, false}}) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        BoxCollide frame({new PolygonCollide(0, square(0, 0, 10))});
        BoxCollide tap(c.x, c.y);
        EXPECT_EQ(frame.isCollide(&tap) != nullptr, c.hit);
    }
}

// A polygon keeps its placed points while its placement stays the same: every change of
// position, mirror or of the transform's contents (the same matrix object changed in place, as
// a sprite's work matrix is) must be seen, in whichever order the two polygons are asked.
TEST(SeparatingAxis, KeptPlacementsFollowEveryChange) {
    const std::vector<Vec2> blastShape = points({{0, 0}, {60, 0}, {60, 20}, {0, 20}});
    const std::vector<Vec2> pieceShape = points({{0, 0}, {12, 3}, {10, 12}, {-2, 9}});
    PolygonCollide blast(1, blastShape);
    PolygonCollide piece(2, pieceShape);
    GLMatrix blastMatrix;
    GLMatrix pieceMatrix;
    blast.setMatrix(&blastMatrix);
    piece.setMatrix(&pieceMatrix);
    // The answer of shapes that have never been placed before.
    const auto fresh = [](const std::vector<Vec2>& shape, int x, int y, bool mirror,
                          GLMatrix matrix) {
        PolygonCollide p(0, shape);
        p.setX(x);
        p.setY(y);
        p.setMirror(mirror);
        p.setMatrix(&matrix);
        return p.placeVertices();
    };
    int hits = 0;
    int misses = 0;
    // The blast stays at one position while its transform changes under it, and each piece
    // place is tested upright and turned: only the matrix's contents tell the placements apart.
    for (const bool mirror : {false, true}) {
        blast.setMirror(mirror);
        blast.setX(20);
        blast.setY(5);
        for (const float turn : {0.0f, 30.0f, -90.0f}) {
            blastMatrix.resetIdentity();
            sprite_math::placeAbout(blastMatrix, 40.0f, 10.0f, turn, 1.0f,
                                    turn == 0.0f ? 1.0f : 1.5f);
            for (int x = -40; x <= 100; x += 9) {
                for (int y = -30; y <= 40; y += 7) {
                    for (const float pieceTurn : {0.0f, 45.0f}) {
                        pieceMatrix.resetIdentity();
                        sprite_math::placeAbout(pieceMatrix, static_cast<float>(x),
                                                static_cast<float>(y), pieceTurn, 1.0f, 1.0f);
                        piece.setX(x);
                        piece.setY(y);
                        const bool expected =
                            PolygonCollide::overlaps(fresh(pieceShape, x, y, false, pieceMatrix),
                                                     fresh(blastShape, 20, 5, mirror, blastMatrix));
                        SCOPED_TRACE(testing::Message()
                                     << "turn " << turn << ", mirror " << mirror << ", piece at "
                                     << x << ", " << y << " turned " << pieceTurn);
                        EXPECT_EQ(piece.isCollide(&blast), expected);
                        EXPECT_EQ(blast.isCollide(&piece), expected);
                        EXPECT_EQ(piece.isCollide(&blast), expected);
                        (expected ? hits : misses)++;
                    }
                }
            }
        }
    }
    EXPECT_GT(hits, 20);
    EXPECT_GT(misses, 20);
}

TEST(CollisionShapes, RectanglesAndMixedKinds) {
    RectCollide a(0, 0, 0, 10, 10);
    RectCollide b(0, 0, 0, 10, 10);
    b.setX(10);  // shares an edge
    EXPECT_TRUE(a.isCollide(&b));
    b.setX(11);
    EXPECT_FALSE(a.isCollide(&b));
    // Offsets count from the position: this one spans y 4..14.
    RectCollide offset(0, 0, 4, 10, 10);
    b.setX(5);
    b.setY(-15);  // spans y -15..-5
    EXPECT_FALSE(offset.isCollide(&b));
    b.setY(-6);  // spans y -6..4: touches
    EXPECT_TRUE(offset.isCollide(&b));
    // Mirrored, a rectangle reaches left from its position: x -15..-5 here.
    RectCollide right(0, 5, 0, 10, 10);
    RectCollide probe(0, -8, 0, 1, 1);
    EXPECT_FALSE(right.isCollide(&probe));
    right.setMirror(true);
    EXPECT_TRUE(right.isCollide(&probe));

    // Shapes of different kinds never collide, even where they overlap.
    PolygonCollide polygon(0, square(0, 0, 10));
    LineCollide line;
    EXPECT_FALSE(a.isCollide(&polygon));
    EXPECT_FALSE(polygon.isCollide(&a));
    EXPECT_FALSE(line.isCollide(&polygon));
    EXPECT_FALSE(polygon.isCollide(&line));
    EXPECT_EQ(a.getType(), 1);
    EXPECT_EQ(polygon.getType(), 2);
    EXPECT_EQ(line.getType(), 3);
}

TEST(CollisionShapes, BoxAnswersTheOtherShapeFoundFirstFromTheEnd) {
    auto* left = new PolygonCollide(1, square(0, 0, 10));
    auto* right = new PolygonCollide(2, square(5, 0, 10));
    BoxCollide frame({left, right});
    BoxCollide tap(7, 5);  // inside both
    EXPECT_EQ(frame.isCollide(&tap), tap.getCollideList()[0]);
    BoxCollide other(
        {new PolygonCollide(3, square(0, 0, 10)), new PolygonCollide(4, square(6, 0, 10))});
    EXPECT_EQ(tap.isCollide(&other)->getDataID(), 4);
    // Both boxes' positions apply.
    frame.setX(100);
    EXPECT_EQ(frame.isCollide(&tap), nullptr);
    tap.setX(107);
    EXPECT_NE(frame.isCollide(&tap), nullptr);
    BoxCollide empty;
    EXPECT_EQ(empty.isCollide(&tap), nullptr);
    EXPECT_EQ(tap.isCollide(&empty), nullptr);
}

class SpriteHit : public ::testing::Test {
protected:
    ScopedSpriteAssets assets;
    int folders = 0;

    FSpriteSoul* load(const SpriteDescription& d) {
        const std::string folder = "base/hit/" + std::to_string(folders++) + "/";
        SpriteFixtures::put(assets.files(), folder, d);
        return FOpenSprite::load(folder);
    }

    // Motion "m": a bar from x 0..60 and y -10..10 relative to the sprite, inside a nested
    // clip placed with the given frame item.
    FSpriteSoul* bar(const SpriteFrameItemRecord& placement) {
        SpriteDescription d;
        d.addItem(SpriteItemType::MovieClip, 2, "m");
        d.addItem(SpriteItemType::Graphic, 3);
        SpriteFrameItemRecord nested = placement;
        nested.itemId = 3;
        d.addFrames(2, {SpriteFrameRecord{{nested}, {}}});
        d.addFrames(3, {SpriteFrameRecord{{}, {assetkit::rectPolygon(0, -10, 60, 10)}}});
        return load(d);
    }

    static bool tapped(FSprite& sprite, int x, int y) {
        BoxCollide tap(x, y);
        return sprite.isCollision(&tap);
    }
};

TEST_F(SpriteHit, FramePolygonsFollowTheSpritesTransform) {
    FSprite sprite(bar({}));
    sprite.setX(300);
    sprite.setY(400);
    sprite.setMotion("m");
    EXPECT_TRUE(tapped(sprite, 350, 400));
    EXPECT_FALSE(tapped(sprite, 300, 450));
    EXPECT_FALSE(tapped(sprite, 250, 400));

    sprite.setRotateZ(90.0f);  // the bar now points up
    EXPECT_FALSE(tapped(sprite, 350, 400));
    EXPECT_TRUE(tapped(sprite, 300, 450));

    sprite.setRotateZ(0.0f);
    sprite.setFlip(1);  // the bar now points left
    EXPECT_FALSE(tapped(sprite, 350, 400));
    EXPECT_TRUE(tapped(sprite, 250, 400));

    sprite.setFlip(0);
    sprite.setScaled(2.0f, 1.0f);
    EXPECT_TRUE(tapped(sprite, 410, 400));
    EXPECT_FALSE(tapped(sprite, 430, 400));
}

TEST_F(SpriteHit, NestedPlacementMovesTurnsAndScalesThePolygons) {
    // Offset 20 up, turned a quarter clockwise (so the bar points down), twice as long.
    FSprite sprite(bar({.dy = 20, .rotation = 90.0f, .scaleX = 2.0f}));
    sprite.setX(300);
    sprite.setY(400);
    sprite.setMotion("m");
    const auto polygons = sprite.getCollisionPolygons();
    ASSERT_EQ(polygons.size(), 1u);
    float minY = 1e9f;
    float maxY = -1e9f;
    float minX = 1e9f;
    float maxX = -1e9f;
    for (const Vec2& p : polygons[0].points) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    EXPECT_NEAR(minX, 290, 1e-3);
    EXPECT_NEAR(maxX, 310, 1e-3);
    EXPECT_NEAR(minY, 300, 1e-3);
    EXPECT_NEAR(maxY, 420, 1e-3);
    EXPECT_TRUE(tapped(sprite, 300, 310));
    EXPECT_FALSE(tapped(sprite, 300, 430));
}

TEST_F(SpriteHit, FramesWithoutPolygonsAndEmptySpritesAreNeverHit) {
    SpriteDescription d;
    d.addItem(SpriteItemType::MovieClip, 2, "m");
    d.addFrames(2, {SpriteFrameRecord{}});
    FSprite plain(load(d));
    plain.setMotion("m");
    FSprite piece(load(SpriteFixtures::pieceSprite()));
    piece.setMotion("stand");
    EXPECT_FALSE(plain.isCollision(&piece));
    EXPECT_FALSE(piece.isCollision(&plain));
    EXPECT_TRUE(piece.isCollision(&piece));
    FSprite none(load(SpriteFixtures::pieceSprite()));  // no motion chosen
    EXPECT_FALSE(none.isCollision(&piece));
    EXPECT_FALSE(piece.isCollision(&none));
    EXPECT_FALSE(tapped(none, 0, 0));
}

// A flipped sprite's frame polygons mirror about its position, as its pictures do.
TEST_F(SpriteHit, FlippedFramesMirrorTheirPolygons) {
    SpriteDescription d;
    d.addItem(SpriteItemType::MovieClip, 2, "m");
    d.addFrames(2, {SpriteFrameRecord{{}, {assetkit::rectPolygon(10, -5, 40, 5)}}});
    FSprite sprite(load(d));
    sprite.setX(100);
    sprite.setY(100);
    sprite.setMotion("m");
    EXPECT_TRUE(tapped(sprite, 120, 100));
    EXPECT_FALSE(tapped(sprite, 80, 100));
    sprite.setFlip(1);
    EXPECT_FALSE(tapped(sprite, 120, 100));
    EXPECT_TRUE(tapped(sprite, 80, 100));
    const auto polygons = sprite.getCollisionPolygons();
    ASSERT_EQ(polygons.size(), 1u);
    for (const Vec2& p : polygons[0].points) {
        EXPECT_GE(p.x, 60.0f);
        EXPECT_LE(p.x, 90.0f);
    }
}

// A blast drawn at a board cell hurts exactly the pieces of the cells its polygons reach.
TEST_F(SpriteHit, BlastsReachExactlyTheirCells) {
    using Cells = std::set<std::pair<int, int>>;
    struct Case {
        const char* what;
        SpriteDescription blast;
        Cells reached;  // offsets from the blast's cell
        int flip = 0;
    };
    Cells row;
    Cells column;
    Cells square;
    for (int k = -2; k <= 2; ++k) {
        row.insert({0, k});
        column.insert({k, 0});
    }
    for (int r = -1; r <= 1; ++r) {
        for (int c = -1; c <= 1; ++c) square.insert({r, c});
    }
    const std::vector<Case> cases = {
        {"row of reach 2", SpriteFixtures::rowBlast(2), row},
        {"column of reach 2", SpriteFixtures::columnBlast(2), column},
        {"square of radius 1", SpriteFixtures::squareBlast(1), square},
        {"chosen cells", SpriteFixtures::blastSprite({{1, 2}, {-3, 0}}), Cells{{1, 2}, {-3, 0}}},
        {"chosen cells, mirrored", SpriteFixtures::blastSprite({{1, 2}, {-3, 1}}),
         Cells{{1, -2}, {-3, -1}}, 1},
    };
    FSpriteSoul* pieceSoul = load(SpriteFixtures::pieceSprite());
    std::vector<std::unique_ptr<FSprite>> pieces;
    std::vector<std::pair<int, int>> cells;
    const int cell = SpriteFixtures::kCell;
    for (int r = 1; r <= 9; ++r) {
        for (int c = 1; c <= 9; ++c) {
            auto piece = std::make_unique<FSprite>(pieceSoul);
            piece->setMotion("stand");
            piece->setX(c * cell + 33 + 20);  // board offset (20, 100)
            piece->setY(r * cell + 33 + 100);
            pieces.push_back(std::move(piece));
            cells.emplace_back(r, c);
        }
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FSprite blast(load(c.blast));
        blast.setFlip(c.flip);
        blast.setMotion("s1");
        blast.setX(5 * cell + 33 + 20);
        blast.setY(5 * cell + 33 + 100);
        Cells hurt;
        for (size_t i = 0; i < pieces.size(); ++i) {
            if (blast.isCollision(pieces[i].get())) {
                hurt.insert({cells[i].first - 5, cells[i].second - 5});
            }
        }
        EXPECT_EQ(hurt, c.reached);
    }
}

}  // namespace

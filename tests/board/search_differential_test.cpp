// The indexed board searches against the walks over the whole piece list they replaced: the
// landing search (RectSearch::search against RectSearch::searchWalk), the entrances'
// free-spot test (EntranceBase::isSpotFree against isSpotFreeWalk), and the fall and roll
// probes, which first ask the piece the grid holds where a blocker usually stands (against
// DropSearch::checkTentacleWalk and RollSearch's walks). Random boards with holes,
// stones, ice, bombs, portals and entrances are played with random swipes; after every frame
// every piece is searched from where it stands (also between cells, falling, rolling or
// swapping, or moved to the edges of the landing search's bands) and every entrance is asked,
// both ways, and the answers must be identical, piece for piece and in the same order (some
// frames with the near pieces a stage's loading finds ahead found before or after them). A
// second test does the same for blasts: on random boards with blasts of every shape in flight
// (also turned and nested ones), pieces turned, scaled, with far-reaching sprites, shifted off
// their cells or moving, the pieces a blast touches when it asks the index for candidates are
// those the walk over the whole list touches, in order.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "assetkit/SpriteWriter.h"
#include "board/DropSearch.h"
#include "board/GameControl.h"
#include "board/MapLayer.h"
#include "board/ObjControl.h"
#include "board/RectSearch.h"
#include "board/RollSearch.h"
#include "fixtures/ObstacleFixtures.h"
#include "fixtures/SpriteFixtures.h"
#include "pieces/actions/ActionData.h"
#include "pieces/bullets/BlastReach.h"
#include "pieces/bullets/Blow.h"
#include "pieces/emitters/Entrances.h"
#include "pieces/objects/GameObjBase.h"
#include "pieces/objects/ObjType.h"
#include "sprite/FSprite.h"

namespace {

struct Counts {
    int searches = 0;
    int lines = 0;
    int entranceAsks = 0;
    int spotsTaken = 0;
    int probes = 0;
    int fallsFree = 0;
    int rollsAllowed = 0;
};

// The fall probe and, on both sides, the roll search and its two probes at the diagonal cell
// a standing piece asks for, each against the walk over `pieces`.
void compareProbes(GameObjBase* p, const std::vector<GameObjBase*>& pieces, Counts& counts,
                   const std::string& when) {
    const std::string what = when + ": piece " + std::to_string(p->getID()) + " at (" +
                             std::to_string(p->getX()) + ", " + std::to_string(p->getY()) + ")";
    const bool touched = DropSearch::checkTentacleWalk(p, pieces);
    ++counts.probes;
    counts.fallsFree += !touched && DropSearch::checkDrop(p);
    ASSERT_EQ(DropSearch::checkTentacle(p), touched) << what << ", fall probe";
    MapLayer* map = p->getMap();
    if (map == nullptr)
        return;
    int cx = 0;
    int cy = 0;
    map->cellCentre(p->getRow(), p->getCol(), cx, cy);
    for (const int side : {-1, 1}) {
        const int x = cx + side * p->getWidth();
        const int y = cy - p->getHeight();
        ASSERT_EQ(RollSearch::checkBlock(x, y, p), RollSearch::checkBlockWalk(x, y, p, pieces))
            << what << ", block probe on side " << side;
        ASSERT_EQ(RollSearch::checkTentacle(p, side),
                  RollSearch::checkTentacleWalk(p, side, pieces))
            << what << ", side probe on side " << side;
        const bool rolls = RollSearch::isCanDropWalk(x, y, p, side, pieces);
        counts.rollsAllowed += rolls;
        ASSERT_EQ(RollSearch::isCanDrop(x, y, p, side), rolls) << what << ", roll on side " << side;
    }
}

// A random board, top row first: holes, stones, bombs, plain pieces of four colours and
// empty cells, never a hole in the top row (the entrances stand there).
std::vector<std::string> randomRows(std::mt19937& rng, int rows, int cols) {
    static const char* const kPlain[] = {"r.", "g.", "b.", "y."};
    std::vector<std::string> out;
    for (int t = 0; t < rows; ++t) {
        std::string line;
        for (int c = 0; c < cols; ++c) {
            const int roll = static_cast<int>(rng() % 100);
            std::string token = kPlain[rng() % 4];
            if (t > 0 && roll < 8)
                token = "##";
            else if (roll < 13)
                token = "SS";
            else if (roll < 16)
                token = "..";
            else if (roll < 18)
                token = std::string(1, token[0]) + "*";
            else if (roll < 20)
                token = std::string(1, token[0]) + "-";
            line += (c ? " " : "") + token;
        }
        out.push_back(line);
    }
    return out;
}

void compareAll(Counts& counts, const std::string& when) {
    const std::vector<GameObjBase*> pieces = ObjControl::getGameList();
    for (GameObjBase* p : pieces) {
        RectSearch indexed;
        indexed.search(p, GameControl::kMinLine);
        RectSearch walked;
        walked.searchWalk(p, pieces, GameControl::kMinLine);
        ++counts.searches;
        counts.lines += !walked.items.empty();
        ASSERT_EQ(indexed.items, walked.items) << when << ": landing search of piece " << p->getID()
                                               << " at (" << p->getX() << ", " << p->getY() << ")";
        compareProbes(p, pieces, counts, when);
        if (::testing::Test::HasFatalFailure())
            return;
    }
    for (ObjBase* obj : ObjControl::getList()) {
        if (obj->getType() != OBJ_GAME_OBJ_EMITTER)
            continue;
        auto* entrance = static_cast<EntranceBase*>(obj);
        ++counts.entranceAsks;
        const bool walked = entrance->isSpotFreeWalk();
        counts.spotsTaken += !walked;
        ASSERT_EQ(entrance->isSpotFree(), walked)
            << when << ": free-spot test of the entrance in column " << entrance->getCol();
    }
}

// The grid is filled at the start of a frame, so a piece that moved since is still found in
// its old cell there, which the probes' shortcuts must not trust. Some pieces are shifted by up
// to 45 units each way, some aim up to a cell away, every search is compared again, and the
// pieces are put back.
void compareShifted(Counts& counts, const std::string& when, std::mt19937& rng) {
    struct Saved {
        GameObjBase* piece;
        int x;
        int y;
        int targetX;
        int targetY;
    };
    std::vector<Saved> saved;
    for (GameObjBase* p : ObjControl::getGameList()) {
        const unsigned roll = rng() % 6;
        if (roll >= 3)
            continue;
        saved.push_back({p, p->getX(), p->getY(), p->getTargetX(), p->getTargetY()});
        // Some move, some only aim elsewhere (the index refiles a piece by its target alone
        // then), some both.
        if (roll != 1) {
            p->setX(p->getX() + static_cast<int>(rng() % 91) - 45);
            p->setY(p->getY() + static_cast<int>(rng() % 91) - 45);
        }
        if (roll != 0) {
            p->setTargetX(p->getTargetX() + static_cast<int>(rng() % 133) - 66);
            p->setTargetY(p->getTargetY() + static_cast<int>(rng() % 133) - 66);
        }
    }
    compareAll(counts, when + ", pieces shifted");
    for (const Saved& s : saved) {
        s.piece->setX(s.x);
        s.piece->setY(s.y);
        s.piece->setTargetX(s.targetX);
        s.piece->setTargetY(s.targetY);
    }
}

// The landing search rules pieces out by their filed position before it reads them: a piece
// is a link only inside a band, at most half the band and half its own side across from the
// searched piece. Some pieces are moved to just inside, onto and just beyond that edge, across
// one band or both, every search is compared again, and the pieces are put back.
void compareAtBandEdges(Counts& counts, const std::string& when, std::mt19937& rng) {
    struct Saved {
        GameObjBase* piece;
        int x;
        int y;
    };
    std::vector<Saved> saved;
    for (GameObjBase* p : ObjControl::getGameList()) {
        if (rng() % 3 != 0)
            continue;
        saved.push_back({p, p->getX(), p->getY()});
        const int sign = rng() % 2 == 0 ? 1 : -1;
        const int beyond = static_cast<int>(rng() % 3) - 1;
        const int acrossRow = 15 + (p->getHeight() >> 1) + beyond;
        const int acrossColumn = 15 + (p->getWidth() >> 1) + beyond;
        switch (rng() % 3) {
            case 0:
                p->setY(p->getY() + sign * acrossRow);
                break;
            case 1:
                p->setX(p->getX() + sign * acrossColumn);
                break;
            default:
                p->setX(p->getX() + sign * acrossColumn);
                p->setY(p->getY() + (rng() % 2 == 0 ? 1 : -1) * acrossRow);
                break;
        }
    }
    compareAll(counts, when + ", pieces at the bands' edges");
    for (const Saved& s : saved) {
        s.piece->setX(s.x);
        s.piece->setY(s.y);
    }
}

// A landing search keeps what it found near each piece while nothing filed by place changes:
// one piece at a time moves by up to half a cell each way (a piece on its cell's centre stays
// in its square of the index, and may come into a neighbour's other band) or takes another
// colour, right after every piece was searched, every search is compared again, and the piece
// is put back.
void compareNudged(Counts& counts, const std::string& when, std::mt19937& rng) {
    const std::vector<GameObjBase*> pieces = ObjControl::getGameList();
    for (int k = 0; k < 3 && !::testing::Test::HasFatalFailure(); ++k) {
        GameObjBase* p = pieces[rng() % pieces.size()];
        const int x = p->getX();
        const int y = p->getY();
        const int color = p->getColor();
        switch (rng() % 3) {
            case 0:
                p->setX(x + static_cast<int>(rng() % 65) - 32);
                break;
            case 1:
                p->setX(x + static_cast<int>(rng() % 65) - 32);
                p->setY(y + static_cast<int>(rng() % 65) - 32);
                break;
            default:
                if (color != 0)
                    p->setColor(1 + (color % 4));
                break;
        }
        compareAll(counts, when + ", piece " + std::to_string(p->getID()) + " nudged");
        p->setX(x);
        p->setY(y);
        p->setColor(color);
        if (!::testing::Test::HasFatalFailure())
            compareAll(counts, when + ", piece " + std::to_string(p->getID()) + " put back");
    }
}

// A piece aiming far outside the board is kept aside by the index as well as filed by place,
// and every search visits the pieces kept aside, whatever their colour: some pieces aim far
// away, every search is compared again, and the targets are put back.
void compareAimedFar(Counts& counts, const std::string& when, std::mt19937& rng) {
    struct Saved {
        GameObjBase* piece;
        int targetX;
        int targetY;
    };
    std::vector<Saved> saved;
    for (GameObjBase* p : ObjControl::getGameList()) {
        if (rng() % 4 != 0)
            continue;
        saved.push_back({p, p->getTargetX(), p->getTargetY()});
        p->setTargetX(p->getTargetX() + 100000);
    }
    compareAll(counts, when + ", pieces aiming far away");
    for (const Saved& s : saved) {
        s.piece->setTargetX(s.targetX);
        s.piece->setTargetY(s.targetY);
    }
}

// The landing search asks the index for pieces of one colour, so the index must follow a
// change of colour at once: some pieces take another colour, every search is compared again,
// and the colours are put back.
void compareRecoloured(Counts& counts, const std::string& when, std::mt19937& rng) {
    struct Saved {
        GameObjBase* piece;
        int color;
    };
    std::vector<Saved> saved;
    for (GameObjBase* p : ObjControl::getGameList()) {
        if (p->getColor() == 0 || rng() % 3 != 0)
            continue;
        saved.push_back({p, p->getColor()});
        p->setColor(1 + static_cast<int>(rng() % 4));
    }
    compareAll(counts, when + ", pieces recoloured");
    for (const Saved& s : saved) s.piece->setColor(s.color);
}

TEST(SearchDifferential, IndexedSearchesAnswerAsTheWalksOnRandomBoards) {
    Counts counts;
    for (int seed = 1; seed <= 10; ++seed) {
        SCOPED_TRACE("board seed " + std::to_string(seed));
        std::mt19937 rng(static_cast<unsigned>(seed));
        const int rows = 6 + static_cast<int>(rng() % 5);
        const int cols = 6 + static_cast<int>(rng() % 5);
        ObstacleBoard board;
        board.build(randomRows(rng, rows, cols));
        board.addColors({1, 2, 3, 4});
        for (int col = 1; col <= cols; ++col) board.placeEmitter(OBJ_GAME_OBJ_EMITTER, rows, col);
        for (int k = 0; k < 6; ++k) {
            const int row = 1 + static_cast<int>(rng() % static_cast<unsigned>(rows - 1));
            const int col = 1 + static_cast<int>(rng() % static_cast<unsigned>(cols));
            if (board.at(row, col) != nullptr)
                board.addIce(row, col);
        }
        // A portal from the bottom of one column to the top of another.
        const int from = 1 + static_cast<int>(rng() % static_cast<unsigned>(cols));
        const int to = 1 + (from % cols);
        board.placeEmitter(OBJ_IN_DOOR, 1, from, 1);
        board.placeEmitter(OBJ_OUT_DOOR, rows - 1, to, 1);
        RectSearch::prepare();
        compareAll(counts, "the build");
        for (int frame = 1; frame <= 150 && !HasFatalFailure(); ++frame) {
            if (frame % 12 == 0) {
                const int row = 1 + static_cast<int>(rng() % static_cast<unsigned>(rows));
                const int col = 1 + static_cast<int>(rng() % static_cast<unsigned>(cols));
                if (board.at(row, col) != nullptr)
                    board.fixture.swipe(row, col, static_cast<int>(rng() % 4));
            }
            // What a stage's loading finds ahead of the board's first update: found before a
            // frame, it meets the frame's moves; found after one, the searches take it.
            if (frame % 3 == 0)
                RectSearch::prepare();
            board.fixture.frame();
            if (frame % 3 == 1)
                RectSearch::prepare();
            compareAll(counts, "frame " + std::to_string(frame));
            if (frame % 5 == 0 && !HasFatalFailure())
                compareShifted(counts, "frame " + std::to_string(frame), rng);
            if (frame % 7 == 0 && !HasFatalFailure())
                compareRecoloured(counts, "frame " + std::to_string(frame), rng);
            if (frame % 5 == 2 && !HasFatalFailure())
                compareAtBandEdges(counts, "frame " + std::to_string(frame), rng);
            if (frame % 11 == 3 && !HasFatalFailure())
                compareAimedFar(counts, "frame " + std::to_string(frame), rng);
            if (frame % 5 == 4 && !HasFatalFailure())
                compareNudged(counts, "frame " + std::to_string(frame), rng);
        }
        if (HasFatalFailure())
            return;
    }
    // The boards must have tested something: lines found, entrances both blocked and free.
    EXPECT_GT(counts.lines, 100);
    EXPECT_GT(counts.spotsTaken, 0);
    EXPECT_LT(counts.spotsTaken, counts.entranceAsks);
    EXPECT_GT(counts.fallsFree, 0);
    EXPECT_LT(counts.fallsFree, counts.probes);
    EXPECT_GT(counts.rollsAllowed, 0);
    RecordProperty("searches", counts.searches);
    RecordProperty("entrance_asks", counts.entranceAsks);
    RecordProperty("probes", counts.probes);
}

// A piece sprite that reaches far: every motion shows the piece's own square and, through a
// nested clip placed 70 units right and 35 down, turned by 30 degrees and scaled by 1.6 x 0.8,
// a second square.
constexpr int kFarPieceSprite = 1500;

assetkit::SpriteDescription farPieceSprite() {
    assetkit::SpriteDescription d;
    d.addItem(assetkit::SpriteItemType::MovieClip, 200);
    d.addFrames(200, {assetkit::SpriteFrameRecord{{}, {assetkit::squarePolygon(0, 0, 12)}}});
    int id = 300;
    for (const auto& [name, frames] :
         std::vector<std::pair<const char*, int>>{{"stand", BoardMotions::kStand},
                                                  {"touch", BoardMotions::kTouch},
                                                  {"bounce", BoardMotions::kBounce},
                                                  {"dead", BoardMotions::kDead},
                                                  {"birth", BoardMotions::kBirth}}) {
        d.addItem(assetkit::SpriteItemType::MovieClip, id, name);
        std::vector<assetkit::SpriteFrameRecord> list(static_cast<size_t>(frames));
        for (auto& frame : list) {
            assetkit::SpriteFrameItemRecord nested;
            nested.itemId = 200;
            nested.dx = 70;
            nested.dy = -35;
            nested.rotation = 30.0f;
            nested.scaleX = 1.6f;
            nested.scaleY = 0.8f;
            frame.items.push_back(nested);
            frame.polygons.push_back(assetkit::squarePolygon(0, 0, SpriteFixtures::kPieceHalf));
        }
        d.addFrames(id, std::move(list));
        ++id;
    }
    return d;
}

// Blasts beside the fixture's squares, beams and bombs: a long bar turned by 25 degrees in a
// nested clip with a triangle of its own (1095), and a segment, whose two normals are parallel
// and bound nothing, so that it walks the whole list (1096).
constexpr int kTurnedBlast = 1095;
constexpr int kSegmentBlast = 1096;

assetkit::SpriteDescription turnedBlast() {
    assetkit::SpriteDescription d;
    d.addItem(assetkit::SpriteItemType::MovieClip, 200);
    d.addFrames(200,
                {assetkit::SpriteFrameRecord{{}, {assetkit::rectPolygon(-150, -12, 150, 12)}}});
    d.addItem(assetkit::SpriteItemType::MovieClip, 300, "s1");
    std::vector<assetkit::SpriteFrameRecord> list(3);
    for (size_t k = 0; k < list.size(); ++k) {
        assetkit::SpriteFrameItemRecord nested;
        nested.itemId = 200;
        nested.dx = 30;
        nested.dy = 10;
        nested.rotation = 25.0f + 40.0f * static_cast<float>(k);
        list[k].items.push_back(nested);
        list[k].polygons.push_back(
            assetkit::SpritePolygonRecord{0, {{-40, -40}, {60, -20}, {0, 50}}});
    }
    d.addFrames(300, std::move(list));
    return d;
}

assetkit::SpriteDescription segmentBlast() {
    assetkit::SpriteDescription d;
    d.addItem(assetkit::SpriteItemType::MovieClip, 300, "s1");
    const assetkit::SpriteFrameRecord frame{
        {}, {assetkit::SpritePolygonRecord{0, {{-100, 0}, {100, 0}}}}};
    d.addFrames(300, {frame, frame, frame});
    return d;
}

struct BlastCounts {
    int asks = 0;
    int bounded = 0;
    int touched = 0;
    int candidates = 0;
    int pieces = 0;
};

// Every blast in flight, placed where its draw places it, against the walk over every piece.
void compareBlasts(BlastCounts& counts, const std::string& when) {
    for (ObjBase* obj : ObjControl::getList()) {
        if (obj->getType() != OBJ_BLOW || obj->isDead() || obj->getSprite() == nullptr)
            continue;
        auto* blow = static_cast<Blow*>(obj);
        FSprite* sprite = blow->getSprite();
        sprite->setX(blow->getX() + blow->getMapX());
        sprite->setY(blow->getY() + blow->getMapY());
        sprite->setFlip(blow->isMirror() ? 1 : 0);
        const std::vector<GameObjBase*> walked = blow->touchedPiecesWalk();
        ++counts.asks;
        counts.touched += static_cast<int>(walked.size());
        counts.pieces += ObjControl::getGameObjCount();
        std::vector<BlastReach::Candidate> candidates;
        if (BlastReach::candidates(sprite, -1, PieceIndex::nextFilingOrder(), candidates)) {
            ++counts.bounded;
            counts.candidates += static_cast<int>(candidates.size());
        }
        ASSERT_EQ(blow->touchedPieces(), walked)
            << when << ": blast " << sprite->getID() << " at (" << blow->getX() << ", "
            << blow->getY() << "), frame " << sprite->getFrameIndex();
    }
}

TEST(SearchDifferential, BlastsTouchThePiecesTheWalkFinds) {
    BlastCounts counts;
    for (int seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE("board seed " + std::to_string(seed));
        std::mt19937 rng(static_cast<unsigned>(100 + seed));
        const int rows = 7 + static_cast<int>(rng() % 6);
        const int cols = 7 + static_cast<int>(rng() % 6);
        ObstacleBoard board;
        SpriteFixtures::putObjSprite(board.files(), kFarPieceSprite, farPieceSprite());
        SpriteFixtures::putEffectSprite(board.files(), kTurnedBlast, turnedBlast());
        SpriteFixtures::putEffectSprite(board.files(), kSegmentBlast, segmentBlast());
        board.build(randomRows(rng, rows, cols));
        board.addColors({1, 2, 3, 4});
        for (int col = 1; col <= cols; ++col) board.placeEmitter(OBJ_GAME_OBJ_EMITTER, rows, col);
        // Some pieces reach far, some are turned, some scaled (also mirrored by a negative
        // scale).
        for (GameObjBase* p : ObjControl::getGameList()) {
            if (p->getSprite() == nullptr)
                continue;
            switch (rng() % 8) {
                case 0:
                    p->setSprite(kFarPieceSprite);
                    break;
                case 1:
                    p->getSprite()->setRotateZ(static_cast<float>(rng() % 360));
                    break;
                case 2:
                    p->getSprite()->setScaled(1.5f, -0.75f);
                    break;
                default:
                    break;
            }
        }
        static const int kBlasts[] = {1021, 1022, 1029, 1030, 1031, kTurnedBlast, kSegmentBlast};
        MapLayer* map = board.fixture.map();
        for (int frame = 1; frame <= 80 && !HasFatalFailure(); ++frame) {
            if (frame % 3 == 0) {
                // A blast anywhere on the board or a little beside it, not only on a centre.
                const int x = static_cast<int>(rng() % static_cast<unsigned>((cols + 2) * 66)) - 66;
                const int y = static_cast<int>(rng() % static_cast<unsigned>((rows + 2) * 66)) - 66;
                Blow::fire(kBlasts[rng() % 7], x, y, map);
            }
            if (frame % 10 == 0) {
                const int row = 1 + static_cast<int>(rng() % static_cast<unsigned>(rows));
                const int col = 1 + static_cast<int>(rng() % static_cast<unsigned>(cols));
                if (board.at(row, col) != nullptr)
                    board.fixture.swipe(row, col, static_cast<int>(rng() % 4));
            }
            board.fixture.frame();
            compareBlasts(counts, "frame " + std::to_string(frame));
            if (frame % 4 == 0 && !HasFatalFailure()) {
                // Pieces off their cells by up to 45 units each way.
                struct Saved {
                    GameObjBase* piece;
                    int x;
                    int y;
                };
                std::vector<Saved> saved;
                for (GameObjBase* p : ObjControl::getGameList()) {
                    if (rng() % 3 != 0)
                        continue;
                    saved.push_back({p, p->getX(), p->getY()});
                    p->setX(p->getX() + static_cast<int>(rng() % 91) - 45);
                    p->setY(p->getY() + static_cast<int>(rng() % 91) - 45);
                }
                compareBlasts(counts, "frame " + std::to_string(frame) + ", pieces shifted");
                for (const Saved& s : saved) {
                    s.piece->setX(s.x);
                    s.piece->setY(s.y);
                }
            }
        }
        if (HasFatalFailure())
            return;
    }
    // The blasts must have hit pieces, mostly through the index, and asked it for far fewer
    // pieces than the list holds; the segment walks the whole list.
    EXPECT_GT(counts.touched, 200);
    EXPECT_GT(counts.bounded, counts.asks / 2);
    EXPECT_LT(counts.bounded, counts.asks);
    EXPECT_LT(counts.candidates * 2, counts.pieces);
    RecordProperty("blast_asks", counts.asks);
    RecordProperty("blast_asks_bounded", counts.bounded);
    RecordProperty("blast_candidates", counts.candidates);
    RecordProperty("blast_pieces", counts.pieces);
    RecordProperty("blast_touches", counts.touched);
}

}  // namespace

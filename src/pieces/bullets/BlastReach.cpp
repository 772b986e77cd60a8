// The pieces a blast may touch: the blast's polygons' slabs widened by the pieces' reach, asked
// of the spatial index.
#include "pieces/bullets/BlastReach.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "board/MapLayer.h"
#include "board/PieceIndex.h"
#include "sprite/BoxCollide.h"
#include "sprite/FSprite.h"
#include "sprite/FSpriteSoul.h"
#include "sprite/SpriteReach.h"

namespace {

// The souls the pieces' sprites were made from, each held by one reference.
std::vector<FSpriteSoul*>& heldSouls() {
    static std::vector<FSpriteSoul*> souls;
    return souls;
}

// Placed points, offsets and reaches beyond this many units are left to the whole walk: below
// it a float keeps a quarter unit or better, so the projections the test works out stray from
// the exact ones by less than one unit.
constexpr double kLargest = 1 << 20;
// What the test's truncation (under one unit for each interval end) and its float projections
// (under one unit, see kLargest) can take from a gap, with room to spare.
constexpr double kSlack = 4.0;
// Two normals bound a parallelogram only when they are this far from parallel (the sine of the
// angle between them); closer ones would give a needlessly long box.
constexpr double kMinSine = 0.05;

struct Slab {
    double nx;
    double ny;
    double lo;  // the widened interval of the reachable piece positions on the normal
    double hi;
};

struct Region {
    double minX = -std::numeric_limits<double>::infinity();
    double maxX = std::numeric_limits<double>::infinity();
    double minY = -std::numeric_limits<double>::infinity();
    double maxY = std::numeric_limits<double>::infinity();
};

// The box around the piece positions that no normal of one polygon tells apart from it, or
// false when its normals leave that region unbounded (or hold values too large to trust).
bool reachableBox(const std::vector<Vec2>& points, double reach, std::vector<Vec2>& normals,
                  std::vector<Slab>& slabs, Region& box) {
    PolygonCollide::edgeNormals(points, normals);
    slabs.clear();
    for (const Vec2& n : normals) {
        if (!std::isfinite(n.x) || !std::isfinite(n.y) || (n.x == 0.0f && n.y == 0.0f))
            continue;  // an axis of zeros or of no number never separates anything
        float lo = 0.0f;
        float hi = 0.0f;
        PolygonCollide::project(points, n, lo, hi);
        if (!(std::fabs(lo) < kLargest) || !(std::fabs(hi) < kLargest))
            return false;
        // Points within `reach` of a position c project within |n| * reach of n . c; the sum
        // of the two components' magnitudes is at least |n|.
        const double widen = reach * (std::fabs(n.x) + std::fabs(n.y)) + kSlack;
        slabs.push_back(Slab{n.x, n.y, lo - widen, hi + widen});
    }
    bool bounded = false;
    for (size_t i = 0; i < slabs.size(); ++i) {
        for (size_t j = i + 1; j < slabs.size(); ++j) {
            const Slab& a = slabs[i];
            const Slab& b = slabs[j];
            const double det = a.nx * b.ny - a.ny * b.nx;
            const double norms = std::hypot(a.nx, a.ny) * std::hypot(b.nx, b.ny);
            if (!(std::fabs(det) > kMinSine * norms))
                continue;
            // The parallelogram a.lo <= a . c <= a.hi, b.lo <= b . c <= b.hi: its box is the box
            // of its four corners.
            Region corners;
            corners.minX = corners.minY = std::numeric_limits<double>::infinity();
            corners.maxX = corners.maxY = -std::numeric_limits<double>::infinity();
            for (const double u : {a.lo, a.hi}) {
                for (const double v : {b.lo, b.hi}) {
                    const double x = (u * b.ny - v * a.ny) / det;
                    const double y = (v * a.nx - u * b.nx) / det;
                    corners.minX = std::min(corners.minX, x);
                    corners.maxX = std::max(corners.maxX, x);
                    corners.minY = std::min(corners.minY, y);
                    corners.maxY = std::max(corners.maxY, y);
                }
            }
            box.minX = std::max(box.minX, corners.minX - 1.0);
            box.maxX = std::min(box.maxX, corners.maxX + 1.0);
            box.minY = std::max(box.minY, corners.minY - 1.0);
            box.maxY = std::min(box.maxY, corners.maxY + 1.0);
            bounded = true;
        }
    }
    return bounded && std::isfinite(box.minX) && std::isfinite(box.maxX) &&
           std::isfinite(box.minY) && std::isfinite(box.maxY);
}

}  // namespace

namespace {

// The souls' farthest reach, kept while no soul joins and no tree changes.
struct KeptReach {
    double reach = 0.0;
    size_t souls = 0;
    unsigned long long edits = 0;
    bool valid = false;
};

KeptReach& keptReach() {
    static KeptReach kept;
    return kept;
}

}  // namespace

void BlastReach::notePieceSprite(const FSprite* sprite) {
    FSpriteSoul* soul = sprite != nullptr ? sprite->getSpriteSoul() : nullptr;
    if (soul == nullptr)
        return;
    std::vector<FSpriteSoul*>& souls = heldSouls();
    if (std::find(souls.begin(), souls.end(), soul) != souls.end())
        return;
    soul->addReference();
    souls.push_back(soul);
}

void BlastReach::clear() {
    std::vector<FSpriteSoul*> souls;
    souls.swap(heldSouls());
    for (FSpriteSoul* soul : souls) {
        soul->removeReference();
        if (soul->getReference() < 1)
            delete soul;
    }
    keptReach().valid = false;
}

double BlastReach::pieceReach() {
    const std::vector<FSpriteSoul*>& souls = heldSouls();
    KeptReach& kept = keptReach();
    if (!kept.valid || kept.souls != souls.size() || kept.edits != FObject::treeEdits()) {
        double reach = 0.0;
        for (FSpriteSoul* soul : souls) reach = std::max(reach, sprite_reach::ofSoul(soul));
        kept = KeptReach{reach, souls.size(), FObject::treeEdits(), true};
    }
    return kept.reach * static_cast<double>(FSprite::largestScale());
}

bool BlastReach::Reach::work(double reach) {
    workedFor = reach;
    bounded = false;
    boxes.clear();
    const std::vector<PlacedPolygon> polygons =
        blast != nullptr ? blast->getCollisionPolygons() : std::vector<PlacedPolygon>();
    std::vector<Vec2> normals;
    std::vector<Slab> slabs;
    for (const PlacedPolygon& polygon : polygons) {
        // A polygon of fewer than two points never collides.
        if (polygon.points.size() < 2)
            continue;
        Region box;
        if (!reachableBox(polygon.points, reach, normals, slabs, box)) {
            boxes.clear();
            return false;
        }
        boxes.push_back(Box{box.minX, box.maxX, box.minY, box.maxY});
    }
    bounded = true;
    return true;
}

bool BlastReach::Reach::unchangedSinceAsked() const {
    if (!asked || PieceIndex::filings() != askedFilings || BoxCollide::rectanglesTaken() > 0)
        return false;
    MapLayer* map = PieceIndex::board();
    if (map != askedBoard || map == nullptr || map->getMapX() != askedOffsetX ||
        map->getMapY() != askedOffsetY)
        return false;
    return pieceReach() * (1.0 + 1.0 / 1024.0) + 2.0 <= workedFor;
}

bool BlastReach::Reach::candidates(long long after, long long before, std::vector<Candidate>& out) {
    out.clear();
    asked = false;
    // Rectangles hit rectangles by their own test, which the bound does not cover.
    if (BoxCollide::rectanglesTaken() > 0)
        return false;
    const double reach = pieceReach() * (1.0 + 1.0 / 1024.0) + 2.0;
    if (!(reach < kLargest))
        return false;
    if (reach > workedFor && !work(reach))
        return false;
    if (!bounded)
        return false;
    if (boxes.empty())
        return true;  // no shape that can hit anything
    MapLayer* map = PieceIndex::board();
    if (map == nullptr)
        return false;
    // The index files pieces by board position; a piece's sprite stands at its position plus
    // the board's screen offset.
    const double offsetX = map->getMapX();
    const double offsetY = map->getMapY();
    if (!(std::fabs(offsetX) < kLargest && std::fabs(offsetY) < kLargest))
        return false;
    asked = true;
    askedFilings = PieceIndex::filings();
    askedBoard = map;
    askedOffsetX = map->getMapX();
    askedOffsetY = map->getMapY();
    auto keep = [&](GameObjBase* piece, long long order) {
        if (order > after && order < before)
            out.push_back(Candidate{order, piece});
    };
    for (const Box& box : boxes) {
        const PieceIndex::BoardBox asked{static_cast<long long>(std::floor(box.minX - offsetX)),
                                         static_cast<long long>(std::ceil(box.maxX - offsetX)),
                                         static_cast<long long>(std::floor(box.minY - offsetY)),
                                         static_cast<long long>(std::ceil(box.maxY - offsetY))};
        PieceIndex::forEachPlacedIn(asked, keep);
    }
    std::sort(out.begin(), out.end(),
              [](const Candidate& a, const Candidate& b) { return a.order < b.order; });
    out.erase(
        std::unique(out.begin(), out.end(),
                    [](const Candidate& a, const Candidate& b) { return a.order == b.order; }),
        out.end());
    return true;
}

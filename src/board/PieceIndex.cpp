// The spatial index of the pieces: filing by board square, and the squares a probe looks in.
#include "board/PieceIndex.h"

#include <array>
#include <cstdlib>
#include <utility>

#include "board/BoardChanges.h"
#include "board/MapLayer.h"
#include "engine/Log.h"
#include "pieces/objects/GameObjBase.h"

// A piece's slot is its index in entries, and the buckets hold slots, not pointers. A slot given
// up goes to freeSlots for reuse.
std::vector<PieceIndex::Entry> PieceIndex::entries;
std::vector<int> PieceIndex::freeSlots;
std::vector<std::vector<int>> PieceIndex::buckets;
// Holds each piece by position only, in one square at most, while buckets may hold it under up to
// three keys. colorCounts has to match the colours stored here, square by square.
std::vector<std::vector<PieceIndex::Placed>> PieceIndex::placed;
std::vector<std::array<uint16_t, PieceIndex::kColorClasses>> PieceIndex::colorCounts;
MapLayer* PieceIndex::map = nullptr;
int PieceIndex::maxHalfWidth = 0;
int PieceIndex::count = 0;
long long PieceIndex::nextOrder = 0;
int PieceIndex::paused = 0;

namespace {

// Division rounding toward minus infinity, so that squares left of and below the board's
// origin are as wide as the others.
int floorDiv(int a, int b) {
    // With b = 10, -1 gives -((1 + 9) / 10) = -1, where plain division would give 0 and make the
    // square at the origin twice as wide; -10 gives -1 and -11 gives -2.
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

}  // namespace

// The margin shifts squares just left of or below the origin to indices from 0 up, so they get
// keys of their own. Points beyond the margin all share kAside.
int PieceIndex::bucketOf(int bx, int by) {
    const int c = floorDiv(bx, kCell) + kMargin;
    const int r = floorDiv(by, kCell) + kMargin;
    if (c < 0 || c >= kSpan || r < 0 || r >= kSpan)
        return kAside;
    return r * kSpan + c;
}

// Pieces are filed by coordinates relative to the map, so the map's origin is taken off the probe
// first, in 64 bits so that the subtraction cannot overflow.
PieceIndex::Span PieceIndex::spanNear(int x, int y, int radius) {
    if (map == nullptr)
        return Span();
    return spanNearBoard(static_cast<long long>(x) - map->getMapX(),
                         static_cast<long long>(y) - map->getMapY(), radius);
}

// The reach adds the largest half side filed so far: with radius 10 and half side 30, a probe at
// 100 covers 60 to 140. Clamping keeps a walk from first to last inside the grid; pieces filed
// under kAside lie in no span.
PieceIndex::Span PieceIndex::spanNearBoard(long long bx, long long by, int radius) {
    Span span;
    if (map == nullptr)
        return span;
    // Every filed point within the reach lies in the square box around the probe.
    const long long reach = static_cast<long long>(radius) + maxHalfWidth;
    auto square = [](long long v) { return squareOf(v); };
    span.firstCol = std::max(square(bx - reach), 0);
    span.lastCol = std::min(square(bx + reach), kSpan - 1);
    span.firstRow = std::max(square(by - reach), 0);
    span.lastRow = std::min(square(by + reach), kSpan - 1);
    return span;
}

// A slot of 0 or more means the piece is already filed, so a second add changes nothing.
void PieceIndex::add(GameObjBase* piece) {
    if (piece == nullptr || piece->getIndexSlot() >= 0)
        return;
    if (buckets.empty()) {
        buckets.resize(kAside + 1);
        placed.resize(kAside + 1);
        colorCounts.resize(kAside + 1);
    }
    int slot = 0;
    if (!freeSlots.empty()) {
        slot = freeSlots.back();
        freeSlots.pop_back();
    } else {
        slot = static_cast<int>(entries.size());
        // Growing entries can move its elements, so a reference to an Entry must not be held
        // across an add.
        entries.emplace_back();
    }
    entries[static_cast<size_t>(slot)].piece = piece;
    // The order number keeps rising when a slot is reused, so it shows which piece was added first
    // where the slot does not.
    entries[static_cast<size_t>(slot)].order = nextOrder++;
    piece->setIndexSlot(slot);
    ++count;
    BoardChanges::note();
    refresh(slot);
}

// The last slot fills the gap, so buckets keep no order: taking 4 from [4, 7, 9] leaves [9, 7]. A
// slot that is not there is ignored.
void PieceIndex::unfile(int key, int slot) {
    std::vector<int>& bucket = buckets[static_cast<size_t>(key)];
    auto it = std::find(bucket.begin(), bucket.end(), slot);
    if (it != bucket.end()) {
        *it = bucket.back();
        bucket.pop_back();
    }
}

// The one place that changes single points in placed and colorCounts, so the two stay in step.
// placingCount rises when a point moves or changes colour, but not when the same values are
// written again.
void PieceIndex::place(int slot, int key, int x, int y, int color) {
    Entry& entry = entries[static_cast<size_t>(slot)];
    if (entry.placeKey >= 0 && entry.placeKey != kAside) {
        std::vector<Placed>& square = placed[static_cast<size_t>(entry.placeKey)];
        auto it = std::find_if(square.begin(), square.end(),
                               [slot](const Placed& at) { return at.slot == slot; });
        ORCHARD_ASSERT(it != square.end(), "a piece filed by place is in its square");
        if (key == entry.placeKey) {
            if (it->x != x || it->y != y) {
                it->x = x;
                it->y = y;
                ++placingCount;
            }
            if (it->color != color) {
                --colorCounts[static_cast<size_t>(key)][colorClass(it->color)];
                ++colorCounts[static_cast<size_t>(key)][colorClass(color)];
                it->color = color;
                ++placingCount;
            }
            return;
        }
        // The count is lowered by the colour stored with the point, the one it was raised by, and
        // before the swap below overwrites that point.
        --colorCounts[static_cast<size_t>(entry.placeKey)][colorClass(it->color)];
        *it = square.back();
        square.pop_back();
    }
    ++placingCount;
    entry.placeKey = key;
    if (key != kAside) {
        placed[static_cast<size_t>(key)].push_back(Placed{x, y, slot, color});
        ++colorCounts[static_cast<size_t>(key)][colorClass(color)];
    }
}

void PieceIndex::remove(GameObjBase* piece) {
    if (piece == nullptr)
        return;
    const int slot = piece->getIndexSlot();
    // The slot must also lead back to this very piece; otherwise the entry belongs to another and
    // is left alone.
    if (slot < 0 || slot >= static_cast<int>(entries.size()) ||
        entries[static_cast<size_t>(slot)].piece != piece) {
        return;
    }
    Entry& entry = entries[static_cast<size_t>(slot)];
    // The buckets and the placed square are left first, because the keys that lead to them are
    // lost when the entry is reset.
    for (int k = 0; k < entry.keyCount; ++k) unfile(entry.keys[static_cast<size_t>(k)], slot);
    place(slot, kAside, 0, 0, 0);
    entry = Entry();
    freeSlots.push_back(slot);
    piece->setIndexSlot(-1);
    BoardChanges::note();
    ++filingCount;
    ++placingCount;
    // Removing the last piece resets the whole index, so the next piece added may bring a
    // different board.
    if (--count == 0)
        clear();
}

void PieceIndex::clear() {
    BoardChanges::note();
    ++filingCount;
    ++placingCount;
    // Pieces still filed get slot -1, without which add would take them for filed and ignore them.
    for (Entry& entry : entries) {
        if (entry.piece != nullptr)
            entry.piece->setIndexSlot(-1);
    }
    entries.clear();
    freeSlots.clear();
    for (std::vector<int>& bucket : buckets) bucket.clear();
    for (std::vector<Placed>& square : placed) square.clear();
    for (auto& counts : colorCounts) counts.fill(0);
    map = nullptr;
    maxHalfWidth = 0;
    count = 0;
    nextOrder = 0;
}

PieceIndex::Pause::~Pause() {
    // Lowered first, since refresh does nothing while the counter is above zero. A piece removed
    // during the pause has slot -1 and is skipped.
    --paused;
    for (GameObjBase* piece : {a_, b_}) {
        if (piece != nullptr && piece->getIndexSlot() >= 0)
            refresh(piece->getIndexSlot());
    }
}

void PieceIndex::refresh(int slot) {
    if (paused > 0)
        return;
    ++filingCount;
    Entry& entry = entries[static_cast<size_t>(slot)];
    GameObjBase* q = entry.piece;
    MapLayer* board = q->getMap();
    // The first piece refreshed sets the board of the index; pieces of another board, or of none,
    // are kept aside.
    if (map == nullptr)
        map = board;
    if (board == nullptr || board != map) {
        place(slot, kAside, 0, 0, 0);
        // The -1 tells refreshTarget that this piece is aside and needs a full refresh.
        entry.cellKey = -1;
        fileUnder(entry, slot, kAside, kAside, kAside);
        return;
    }
    int cx = 0;
    int cy = 0;
    board->cellCentre(q->getRow(), q->getCol(), cx, cy);
    const int a = bucketOf(q->getX(), q->getY());
    place(slot, a, q->getX(), q->getY(), q->getColor());
    entry.cellKey = bucketOf(cx, cy);
    // Grows only, until clear: with 40 so far, a piece 70 wide and 90 high gives max(40, 35, 45) =
    // 45. A smaller value could let a probe miss a large piece whose centre lies further off.
    const int halfSide = std::max({maxHalfWidth, q->getWidth() / 2, q->getHeight() / 2});
    if (halfSide != maxHalfWidth) {
        maxHalfWidth = halfSide;
        ++placingCount;
    }
    fileUnder(entry, slot, a, entry.cellKey, bucketOf(q->getTargetX(), q->getTargetY()));
}

namespace {

// The distinct keys among a, b and c in ascending order, and their count in `n` (three keys:
// sorted by three exchanges, no loop).
std::array<int, 3> sortedKeys(int a, int b, int c, int& n) {
    // For 7, 3, 7 the exchanges give 3, 7, 7 and so the keys 3, 7 with n = 2. Unused places stay
    // 0, which lets fileUnder compare whole arrays.
    if (a > b)
        std::swap(a, b);
    if (b > c)
        std::swap(b, c);
    if (a > b)
        std::swap(a, b);
    std::array<int, 3> keys{};
    n = 1;
    keys[0] = a;
    if (b != a)
        keys[static_cast<size_t>(n++)] = b;
    if (c != b)
        keys[static_cast<size_t>(n++)] = c;
    return keys;
}

}  // namespace

void PieceIndex::refreshTarget(int slot) {
    if (paused > 0)
        return;
    ++filingCount;
    Entry& entry = entries[static_cast<size_t>(slot)];
    GameObjBase* q = entry.piece;
    // The position, cell, colour and board are those of the last filing (each of their writes
    // refreshes it all); a piece kept aside stays aside.
    if (entry.cellKey < 0 || q->getMap() != map) {
        refresh(slot);
        return;
    }
    ORCHARD_ASSERT(entry.placeKey == bucketOf(q->getX(), q->getY()),
                   "a target write leaves the filing by position as it was");
    const int target = bucketOf(q->getTargetX(), q->getTargetY());
    const int old = entry.targetKey;
    if (target == old)
        return;
    // Only the target's square changed: what fileUnder does then, without its sorting and
    // searching. The old target's bucket is left unless the position or cell keeps the piece
    // there, then the new one is joined unless they hold it already.
    if (old != entry.placeKey && old != entry.cellKey)
        unfile(old, slot);
    if (target != entry.placeKey && target != entry.cellKey)
        buckets[static_cast<size_t>(target)].push_back(slot);
    // The key set is rewritten as well, because remove and fileUnder use it to find the buckets
    // the piece is in.
    entry.targetKey = target;
    int n = 0;
    entry.keys = sortedKeys(entry.placeKey, entry.cellKey, target, n);
    entry.keyCount = n;
}

void PieceIndex::fileUnder(Entry& entry, int slot, int place, int cell, int target) {
    // Set before the early return, since the target can change while the key set does not: with
    // position 5 and cell 8, a target going from 5 to 8 leaves the keys 5, 8.
    entry.targetKey = target;
    int n = 0;
    const std::array<int, 3> keys = sortedKeys(place, cell, target, n);
    const int old = entry.keyCount;
    if (n == old && keys == entry.keys)
        return;
    // Whether `key` is among the first `count` of `in` (three at most: no loop).
    auto holds = [](const std::array<int, 3>& in, int count, int key) {
        return (count > 0 && in[0] == key) || (count > 1 && in[1] == key) ||
               (count > 2 && in[2] == key);
    };
    // Only the difference is touched: going from keys 3, 7 to 7, 9 leaves bucket 3, joins bucket 9
    // and does not search bucket 7. The old keys must stay in the entry until both loops are done.
    for (int k = 0; k < old; ++k) {
        const int key = entry.keys[static_cast<size_t>(k)];
        if (!holds(keys, n, key))
            unfile(key, slot);
    }
    for (int k = 0; k < n; ++k) {
        const int key = keys[static_cast<size_t>(k)];
        if (!holds(entry.keys, old, key))
            buckets[static_cast<size_t>(key)].push_back(slot);
    }
    entry.keys = keys;
    entry.keyCount = n;
}

// Does not return: the mismatch is logged and the program is then aborted.
void PieceIndex::outOfStep(int x, int y, int radius, bool found) {
    engine::logFormat("board", "piece index out of step: probe at (%d, %d), radius %d, %s", x, y,
                      radius,
                      found ? "the index found a piece the piece list does not hold there"
                            : "the index missed a piece the piece list holds there");
    std::abort();
}

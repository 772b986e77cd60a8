// The spatial index of the pieces: filing by board square, and the squares a probe looks in.
#include "board/PieceIndex.h"

#include <cstdlib>

#include "board/BoardChanges.h"
#include "board/MapLayer.h"
#include "engine/Log.h"
#include "pieces/objects/GameObjBase.h"

std::vector<PieceIndex::Entry> PieceIndex::entries;
std::vector<int> PieceIndex::freeSlots;
std::vector<std::vector<int>> PieceIndex::buckets;
std::vector<std::vector<PieceIndex::Placed>> PieceIndex::placed;
MapLayer* PieceIndex::map = nullptr;
int PieceIndex::maxHalfWidth = 0;
int PieceIndex::count = 0;
long long PieceIndex::nextOrder = 0;
int PieceIndex::paused = 0;

namespace {

// Division rounding toward minus infinity, so that squares left of and below the board's
// origin are as wide as the others.
int floorDiv(int a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

}  // namespace

int PieceIndex::bucketOf(int bx, int by) {
    const int c = floorDiv(bx, kCell) + kMargin;
    const int r = floorDiv(by, kCell) + kMargin;
    if (c < 0 || c >= kSpan || r < 0 || r >= kSpan)
        return kAside;
    return r * kSpan + c;
}

PieceIndex::Span PieceIndex::spanNear(int x, int y, int radius) {
    if (map == nullptr)
        return Span();
    return spanNearBoard(static_cast<long long>(x) - map->getMapX(),
                         static_cast<long long>(y) - map->getMapY(), radius);
}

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

void PieceIndex::add(GameObjBase* piece) {
    if (piece == nullptr || piece->getIndexSlot() >= 0)
        return;
    if (buckets.empty()) {
        buckets.resize(kAside + 1);
        placed.resize(kAside + 1);
    }
    int slot = 0;
    if (!freeSlots.empty()) {
        slot = freeSlots.back();
        freeSlots.pop_back();
    } else {
        slot = static_cast<int>(entries.size());
        entries.emplace_back();
    }
    entries[static_cast<size_t>(slot)].piece = piece;
    entries[static_cast<size_t>(slot)].order = nextOrder++;
    piece->setIndexSlot(slot);
    ++count;
    BoardChanges::note();
    refresh(slot);
}

void PieceIndex::unfile(int key, int slot) {
    std::vector<int>& bucket = buckets[static_cast<size_t>(key)];
    auto it = std::find(bucket.begin(), bucket.end(), slot);
    if (it != bucket.end()) {
        *it = bucket.back();
        bucket.pop_back();
    }
}

void PieceIndex::place(int slot, int key, int x, int y) {
    Entry& entry = entries[static_cast<size_t>(slot)];
    if (entry.placeKey >= 0 && entry.placeKey != kAside) {
        std::vector<Placed>& square = placed[static_cast<size_t>(entry.placeKey)];
        auto it = std::find_if(square.begin(), square.end(),
                               [slot](const Placed& at) { return at.slot == slot; });
        ORCHARD_ASSERT(it != square.end(), "a piece filed by place is in its square");
        if (key == entry.placeKey) {
            it->x = x;
            it->y = y;
            return;
        }
        *it = square.back();
        square.pop_back();
    }
    entry.placeKey = key;
    if (key != kAside)
        placed[static_cast<size_t>(key)].push_back(Placed{x, y, slot});
}

void PieceIndex::remove(GameObjBase* piece) {
    if (piece == nullptr)
        return;
    const int slot = piece->getIndexSlot();
    if (slot < 0 || slot >= static_cast<int>(entries.size()) ||
        entries[static_cast<size_t>(slot)].piece != piece) {
        return;
    }
    Entry& entry = entries[static_cast<size_t>(slot)];
    for (int k = 0; k < entry.keyCount; ++k) unfile(entry.keys[static_cast<size_t>(k)], slot);
    place(slot, kAside, 0, 0);
    entry = Entry();
    freeSlots.push_back(slot);
    piece->setIndexSlot(-1);
    BoardChanges::note();
    ++filingCount;
    if (--count == 0)
        clear();
}

void PieceIndex::clear() {
    BoardChanges::note();
    ++filingCount;
    for (Entry& entry : entries) {
        if (entry.piece != nullptr)
            entry.piece->setIndexSlot(-1);
    }
    entries.clear();
    freeSlots.clear();
    for (std::vector<int>& bucket : buckets) bucket.clear();
    for (std::vector<Placed>& square : placed) square.clear();
    map = nullptr;
    maxHalfWidth = 0;
    count = 0;
    nextOrder = 0;
}

PieceIndex::Pause::~Pause() {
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
    if (map == nullptr)
        map = board;
    std::array<int, 3> keys{};
    int n = 0;
    // Keeps keys[0..n) sorted and without repeats.
    auto file = [&](int key) {
        int at = 0;
        while (at < n && keys[static_cast<size_t>(at)] < key) ++at;
        if (at < n && keys[static_cast<size_t>(at)] == key)
            return;
        for (int k = n; k > at; --k)
            keys[static_cast<size_t>(k)] = keys[static_cast<size_t>(k - 1)];
        keys[static_cast<size_t>(at)] = key;
        ++n;
    };
    if (board == nullptr || board != map) {
        file(kAside);
        place(slot, kAside, 0, 0);
    } else {
        int cx = 0;
        int cy = 0;
        board->cellCentre(q->getRow(), q->getCol(), cx, cy);
        const int placeKey = bucketOf(q->getX(), q->getY());
        place(slot, placeKey, q->getX(), q->getY());
        file(placeKey);
        file(bucketOf(cx, cy));
        file(bucketOf(q->getTargetX(), q->getTargetY()));
        maxHalfWidth = std::max({maxHalfWidth, q->getWidth() / 2, q->getHeight() / 2});
    }
    const auto oldEnd = entry.keys.begin() + entry.keyCount;
    const auto newEnd = keys.begin() + n;
    if (n == entry.keyCount && std::equal(keys.begin(), newEnd, entry.keys.begin()))
        return;
    for (auto it = entry.keys.begin(); it != oldEnd; ++it) {
        if (!std::binary_search(keys.begin(), newEnd, *it))
            unfile(*it, slot);
    }
    for (auto it = keys.begin(); it != newEnd; ++it) {
        if (!std::binary_search(entry.keys.begin(), oldEnd, *it))
            buckets[static_cast<size_t>(*it)].push_back(slot);
    }
    entry.keys = keys;
    entry.keyCount = n;
}

void PieceIndex::outOfStep(int x, int y, int radius, bool found) {
    engine::logFormat("board", "piece index out of step: probe at (%d, %d), radius %d, %s", x, y,
                      radius,
                      found ? "the index found a piece the piece list does not hold there"
                            : "the index missed a piece the piece list holds there");
    std::abort();
}

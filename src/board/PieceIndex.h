// A spatial index of the registry's pieces, for the fall and roll probes that ask "is any
// piece near this point". Each piece is filed in the 66 x 66 squares of board units that hold
// the three points a probe may test it at: its position, the centre of its cell and its target
// position. Every write of a piece's position, cell, target or board goes through ObjBase's
// and GameObjBase's setters, which refresh the piece's filing at once, so the index is in step
// with the board at every moment, also in the middle of a frame.
//
// The index only narrows the walk over the piece list: a probe visits the pieces filed near
// its point and applies its own exact test to each, so its answer is the one the walk over the
// whole list gives. Debug builds check every probe against that whole walk.
//
// Pieces on another board than the index's (or on none) are kept aside and visited by every
// probe, as are pieces far outside the 64 x 64 board.
//
// Each filed piece also carries its filing order, which is its order in the piece list (the
// registry files a piece as it appends it to the list, and removal keeps the list's order), so
// a search that must pick "the first piece in list order" among those it visits can. For the
// searches that only ask where pieces of a colour are (the landing search), every piece is also
// filed once more, with its position and colour, under the square of that position alone; a
// change of colour refreshes the filing like a move.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "board/ObjControl.h"
#include "engine/Contract.h"

class GameObjBase;
class MapLayer;

class PieceIndex {
public:
    // Files a piece; the registry calls it for every piece it registers.
    static void add(GameObjBase* piece);
    // Forgets a piece; the registry calls it when it takes a piece out of its piece list.
    static void remove(GameObjBase* piece);
    // Forgets every piece.
    static void clear();
    // The piece filed under `slot` changed its position, cell, target or board.
    static void refresh(int slot);
    // The piece filed under `slot` changed its target only: the same filing refresh() gives,
    // without looking again at what did not change.
    static void refreshTarget(int slot);
    // The number of pieces filed.
    static int size() { return count; }
    // One more than the largest index slot given so far.
    static int slotCount() { return static_cast<int>(entries.size()); }

    // While one lives, refreshes wait: for a search that moves two pieces to try a swap and
    // puts them back before anything asks the index. Its end refreshes both pieces.
    class Pause {
    public:
        Pause(GameObjBase* a, GameObjBase* b) : a_(a), b_(b) { ++paused; }
        ~Pause();
        Pause(const Pause&) = delete;
        Pause& operator=(const Pause&) = delete;

    private:
        GameObjBase* a_;
        GameObjBase* b_;
    };

    // Whether visit(q) answers true for some piece q, among the pieces whose position, cell
    // centre or target lies less than radius + q's half width from the screen point (x, y)
    // (board position plus the board's screen offset). It may also visit other pieces, and a
    // piece more than once, so `visit` must be an exact test without side effects.
    template <class Visit>
    static bool anyNear(int x, int y, int radius, Visit&& visit) {
        const bool found = visitNear(x, y, radius, visit);
#ifndef NDEBUG
        bool walked = false;
        for (GameObjBase* q : ObjControl::getGameList()) {
            if (visit(q)) {
                walked = true;
                break;
            }
        }
        if (walked != found)
            outOfStep(x, y, radius, found);
#endif
        return found;
    }

    // Calls visit(q, order) for every piece q whose position, cell centre or target lies less
    // than radius + q's half width from the board point (bx, by) (board units, without any
    // screen offset), and perhaps for other pieces and for a piece more than once; `order` is
    // q's place in the piece list (smaller is earlier). Pieces kept aside are always visited.
    template <class Visit>
    static void forEachNearBoard(int bx, int by, int radius, Visit&& visit) {
        if (buckets.empty())
            return;
        visitAll(kAside, visit);
        const Span span = spanNearBoard(bx, by, radius);
        for (int r = span.firstRow; r <= span.lastRow; ++r) {
            for (int c = span.firstCol; c <= span.lastCol; ++c) visitAll(r * kSpan + c, visit);
        }
    }

    // A box of board points, bounds included.
    struct BoardBox {
        long long minX;
        long long maxX;
        long long minY;
        long long maxY;
    };

    // Calls visit(q, order) once for every piece q filed by place whose position lies in `box`
    // (board units, bounds included), and for every piece kept aside; `order` is as for
    // forEachNearBoard. The positions are those the index filed, which are the pieces' own at
    // every moment but while a Pause lives (asking then is a broken contract).
    template <class Visit>
    static void forEachPlacedIn(const BoardBox& box, Visit&& visit) {
        visitPlacedIn<true>(box, 0, keepAll, visit);
    }

    // The same for the pieces filed by place whose colour is `color` only (the pieces kept
    // aside are all visited, of any colour); the colours too are those the index filed, which
    // are the pieces' own.
    template <class Visit>
    static void forEachPlacedIn(const BoardBox& box, int color, Visit&& visit) {
        visitPlacedIn<false>(box, color, keepAll, visit);
    }

    // The same, but a piece filed by place is visited only when keep(x, y, slot) answers true
    // for its filed position and its index slot (a piece's getIndexSlot()): a search whose exact
    // test can rule most pieces out by their position or identity alone does so without reading
    // the pieces themselves. `keep` must only answer false for a piece `visit` would reject.
    template <class Keep, class Visit>
    static void forEachPlacedIn(const BoardBox& box, int color, Keep&& keep, Visit&& visit) {
        visitPlacedIn<false>(box, color, keep, visit);
    }

    // The largest half width or half height of a piece filed by place.
    static int maxHalfSide() {
        return maxHalfWidth;
    }
    // The board whose pieces are filed by place (null before the first filing).
    static MapLayer* board() {
        return map;
    }
    // The list order the next filed piece will get: every piece filed now has a smaller one.
    static long long nextFilingOrder() {
        return nextOrder;
    }
    // A count of the changes to the filing by place: it moves whenever a piece is filed or
    // forgotten, filed under another square, at another position or with another colour, and
    // when the largest half side grows. While it stays and no piece is kept aside, a search by
    // place visits the same pieces at the same positions with the same colours and list
    // orders, and (a piece's size never changes) every exact test on them answers as it did.
    static unsigned long long placings() {
        return placingCount;
    }
    // Whether some piece is kept aside: the searches visit those wherever they are.
    static bool anyAside() {
        return !buckets.empty() && !buckets[kAside].empty();
    }
    // A count of the filings: it moves whenever a piece is filed, forgotten or refreshed (its
    // position, cell, target, board or colour written), so while it stays, every answer stays.
    static unsigned long long filings() {
        return filingCount;
    }

private:
    static bool keepAll(long long, long long, int) {
        return true;
    }

    // Both searches of a box: every colour, or `color` only (squares without a piece of its
    // colour class are skipped whole).
    template <bool kAnyColor, class Keep, class Visit>
    static void visitPlacedIn(const BoardBox& box, int color, Keep& keep, Visit& visit) {
        if (buckets.empty())
            return;
        ORCHARD_ASSERT(paused == 0, "no search asks the index while its refreshes wait");
        visitAll(kAside, visit);
        const int firstCol = std::max(squareOf(box.minX), 0);
        const int lastCol = std::min(squareOf(box.maxX), kSpan - 1);
        const int firstRow = std::max(squareOf(box.minY), 0);
        const int lastRow = std::min(squareOf(box.maxY), kSpan - 1);
        // Copies of the bounds: the visit may write memory of their type, which would make
        // the compiler read them again for every piece.
        const long long minX = box.minX;
        const long long maxX = box.maxX;
        const long long minY = box.minY;
        const long long maxY = box.maxY;
        for (int r = firstRow; r <= lastRow; ++r) {
            for (int c = firstCol; c <= lastCol; ++c) {
                const auto square = static_cast<size_t>(r * kSpan + c);
                if (!kAnyColor && colorCounts[square][colorClass(color)] == 0)
                    continue;
                for (const Placed& at : placed[square]) {
                    if ((!kAnyColor && at.color != color) || at.x < minX || at.x > maxX ||
                        at.y < minY || at.y > maxY || !keep(at.x, at.y, at.slot))
                        continue;
                    const Entry& entry = entries[static_cast<size_t>(at.slot)];
                    visit(entry.piece, entry.order);
                }
            }
        }
    }

    // The square column (or row) of a board coordinate, before clipping to the grid; the
    // division rounds toward minus infinity, so squares left of and below the board's origin
    // are as wide as the others.
    static int squareOf(long long v) {
        const auto clipped =
            static_cast<int>(std::clamp<long long>(v, -kCell * 1000LL, kCell * 1000LL));
        // Shifted to be positive first, so that the division truncates as the floor does.
        const auto shifted = static_cast<unsigned long long>(clipped + kCell * 1000LL);
        return static_cast<int>(static_cast<long long>(shifted / kCell) - 1000) + kMargin;
    }

    // Squares of board units, one per cell, over the 64 x 64 board and a margin of two cells
    // on every side; the last bucket holds the pieces kept aside.
    static constexpr int kCell = 66;
    static constexpr int kMargin = 2;
    static constexpr int kSpan = 64 + 2 * kMargin;
    static constexpr int kAside = kSpan * kSpan;

    struct Entry {
        GameObjBase* piece = nullptr;
        long long order = 0;
        std::array<int, 3> keys{};
        int keyCount = 0;
        // The square of the piece's position, under which `placed` holds it (kAside for a
        // piece kept aside, which `placed` does not hold; -1 before its first filing).
        int placeKey = -1;
        // The square of the centre of the piece's cell as last filed; -1 for a piece kept
        // aside or not filed yet.
        int cellKey = -1;
        // The square of the piece's target as last filed (kAside for a piece kept aside, -1
        // before its first filing): keys hold this, placeKey and cellKey, sorted, once each.
        int targetKey = -1;
    };
    // A piece filed by the square of its position, with that position (board units) and its
    // colour, for the searches that only ask where pieces of a colour are.
    struct Placed {
        int x;
        int y;
        int slot;
        int color;
    };
    // The squares a probe must look in, inclusive, clipped to the grid; empty when first > last.
    struct Span {
        int firstCol = 0;
        int lastCol = -1;
        int firstRow = 0;
        int lastRow = -1;
    };

    static Span spanNear(int x, int y, int radius);
    static Span spanNearBoard(long long bx, long long by, int radius);
    static int bucketOf(int bx, int by);
    static void unfile(int key, int slot);
    // Files the slot's piece under the squares of its position, cell centre and target, sorted
    // (a <= b <= c after the sort) and without repeats, leaving the buckets it stays in as
    // they are.
    static void fileUnder(Entry& entry, int slot, int place, int cell, int target);
    // Files the slot's piece in `placed` under `key` at (x, y) with its colour, moving it from
    // where it was.
    static void place(int slot, int key, int x, int y, int color);
    [[noreturn]] static void outOfStep(int x, int y, int radius, bool found);

    template <class Visit>
    static bool visitBucket(int key, Visit& visit) {
        ORCHARD_ASSERT(key >= 0 && key <= kAside, "a square of the index's grid");
        const std::vector<int>& slots = buckets[static_cast<size_t>(key)];
        for (size_t i = 0; i < slots.size(); ++i) {
            if (visit(entries[static_cast<size_t>(slots[i])].piece))
                return true;
        }
        return false;
    }

    template <class Visit>
    static void visitAll(int key, Visit& visit) {
        const std::vector<int>& slots = buckets[static_cast<size_t>(key)];
        for (size_t i = 0; i < slots.size(); ++i) {
            const Entry& entry = entries[static_cast<size_t>(slots[i])];
            visit(entry.piece, entry.order);
        }
    }

    template <class Visit>
    static bool visitNear(int x, int y, int radius, Visit& visit) {
        if (buckets.empty())
            return false;
        if (visitBucket(kAside, visit))
            return true;
        const Span span = spanNear(x, y, radius);
        for (int r = span.firstRow; r <= span.lastRow; ++r) {
            for (int c = span.firstCol; c <= span.lastCol; ++c) {
                if (visitBucket(r * kSpan + c, visit))
                    return true;
            }
        }
        return false;
    }

    // Colours fall into a few classes (by their low bits); for each square, how many pieces
    // filed there by place have a colour of each class. A square whose count for a colour's
    // class is zero holds no piece of that colour, and a search for it skips the square
    // without reading its list.
    static constexpr int kColorClasses = 8;
    static size_t colorClass(int color) {
        return static_cast<size_t>(static_cast<unsigned>(color) % kColorClasses);
    }

    static int paused;
    static std::vector<Entry> entries;
    static std::vector<int> freeSlots;
    static std::vector<std::vector<int>> buckets;
    // By square, like buckets (the last one unused): every piece filed by place, once, under
    // the square of its position.
    static std::vector<std::vector<Placed>> placed;
    static std::vector<std::array<uint16_t, kColorClasses>> colorCounts;
    // The board whose pieces are filed by place; the first board a filed piece stands on.
    static MapLayer* map;
    // The largest half width (or half height) of a piece filed by place: how far a probe must
    // look beyond its own radius.
    static int maxHalfWidth;
    static int count;
    // The order the next filed piece gets.
    static long long nextOrder;
    static inline unsigned long long filingCount = 0;
    // Starts at 1: a record of an answer marked with 0 is never taken for a current one.
    static inline unsigned long long placingCount = 1;
};

// The landing search over board positions.
#include "board/RectSearch.h"

#include <algorithm>

#include "board/ObjControl.h"
#include "board/PieceIndex.h"
#include "frame/Util.h"
#include "pieces/objects/GameObjBase.h"

std::vector<GameObjBase*> RectSearch::leftList;
std::vector<GameObjBase*> RectSearch::rightList;
std::vector<GameObjBase*> RectSearch::upList;
std::vector<GameObjBase*> RectSearch::downList;

namespace {

// The bands are boxes centred on the searched piece, as long as any board and 30 units thick.
constexpr int kBandLength = 10000;
constexpr int kBandWidth = 30;

enum Direction { kLeft, kRight, kUp, kDown };

bool inHorizontalBand(GameObjBase* p, GameObjBase* q) {
    return Util::isBoxCollide(p->getX(), p->getY(), kBandLength, kBandWidth, q->getX(), q->getY(),
                              q->getWidth(), q->getHeight());
}

bool inVerticalBand(GameObjBase* p, GameObjBase* q) {
    return Util::isBoxCollide(p->getX(), p->getY(), kBandWidth, kBandLength, q->getX(), q->getY(),
                              q->getWidth(), q->getHeight());
}

// Whether the walk would have put q in p's candidate list for that direction.
bool isCandidate(GameObjBase* p, GameObjBase* q, int direction) {
    switch (direction) {
        case kLeft:
            return q->getX() < p->getX() && inHorizontalBand(p, q);
        case kRight:
            return q->getX() > p->getX() && inHorizontalBand(p, q);
        case kUp:
            return q->getY() > p->getY() && inVerticalBand(p, q);
        default:
            return q->getY() < p->getY() && inVerticalBand(p, q);
    }
}

// The positions a candidate of p in that direction can have: on its side of p and, across the
// band, no farther than half the band and half a piece (isBoxCollide's bounds, with the
// largest half side of any filed piece). Along the band the reach of a link bounds it.
PieceIndex::BoardBox candidateBox(GameObjBase* p, int direction) {
    const long long x = p->getX();
    const long long y = p->getY();
    const long long across = (kBandWidth >> 1) + PieceIndex::maxHalfSide();
    constexpr long long kFar = 1LL << 40;
    switch (direction) {
        case kLeft:
            return {-kFar, x - 1, y - across, y + across};
        case kRight:
            return {x + 1, kFar, y - across, y + across};
        case kUp:
            return {x - across, x + across, y + 1, kFar};
        default:
            return {x - across, x + across, -kFar, y - 1};
    }
}

// The pieces of q's colour that can follow q in a chain or start one from q: every piece
// other than q whose centre is within reach of q's and which lies in one of q's bands as far
// as the filed positions tell (at most half the band and the largest half side across from
// q), in list order. A landing search and the chains of later searches that reach q ask for
// them; while the filing by place stays as it was and no piece is kept aside, the same pieces
// qualify, so the list found first is kept (by q's index slot) and taken again. A chain that
// goes on from q along a band of the searched piece p through q's centre takes its next link
// among them too, since p's band is then q's.
// One cache line a piece.
struct alignas(64) NearLinks {
    static constexpr int kCapacity = 6;
    // The filing by place the list was found in (0: none); a list too long to keep has count -1.
    unsigned long long placings = 0;
    int count = 0;
    GameObjBase* piece[kCapacity];
};

std::vector<NearLinks> nearLinksBySlot;

const NearLinks* findNearLinks(GameObjBase* q, int slot);

// q's near links, found now or kept from an earlier search in the same filing; null when they
// cannot be kept (q not filed, a piece kept aside, too many of them). Taking kept ones is the
// common case and is kept small.
inline const NearLinks* nearLinksOf(GameObjBase* q) {
    const int slot = q->getIndexSlot();
    if (slot < 0 || PieceIndex::anyAside())
        return nullptr;
    if (static_cast<size_t>(slot) < nearLinksBySlot.size()) {
        const NearLinks& links = nearLinksBySlot[static_cast<size_t>(slot)];
        if (links.placings == PieceIndex::placings())
            return links.count >= 0 ? &links : nullptr;
    }
    return findNearLinks(q, slot);
}

// q's near links found now (q filed, no piece kept aside), kept for the next searches.
[[gnu::noinline]] const NearLinks* findNearLinks(GameObjBase* q, int slot) {
    if (static_cast<size_t>(slot) >= nearLinksBySlot.size()) {
        // Room for every slot at once: a full board's first update asks for its pieces' slots
        // one after another.
        nearLinksBySlot.resize(static_cast<size_t>(std::max(slot + 1, PieceIndex::slotCount())));
    }
    NearLinks& links = nearLinksBySlot[static_cast<size_t>(slot)];
    const unsigned long long placings = PieceIndex::placings();
    if (links.placings == placings)
        return links.count >= 0 ? &links : nullptr;
    links.placings = placings;
    links.count = 0;
    const int color = q->getColor();
    const long long qx = q->getX();
    const long long qy = q->getY();
    const long long reach = static_cast<long long>(q->getWidth()) + PieceIndex::maxHalfSide() - 1;
    const long long band = (kBandWidth >> 1) + PieceIndex::maxHalfSide();
    const PieceIndex::BoardBox near{qx - reach, qx + reach, qy - reach, qy + reach};
    long long order[NearLinks::kCapacity];
    // q itself is ruled out by its slot: another piece may stand where q stands.
    auto inABand = [&](long long x, long long y, int at) {
        return at != slot &&
               ((y - qy >= -band && y - qy <= band) || (x - qx >= -band && x - qx <= band));
    };
    PieceIndex::forEachPlacedIn(near, color, inABand, [&](GameObjBase* c, long long at) {
        if (c == q || links.count < 0)
            return;
        if (!Util::isRoundCollide(q->getX(), q->getY(), q->getWidth(), c->getX(), c->getY(),
                                  c->getWidth() / 2))
            return;
        if (links.count == NearLinks::kCapacity) {
            links.count = -1;
            return;
        }
        // In list order: the index visits by square.
        int k = links.count++;
        for (; k > 0 && order[k - 1] > at; --k) {
            links.piece[k] = links.piece[k - 1];
            order[k] = order[k - 1];
        }
        links.piece[k] = c;
        order[k] = at;
    });
    return links.count >= 0 ? &links : nullptr;
}

}  // namespace

size_t RectSearch::prepare(size_t from, size_t count) {
    const auto slots = static_cast<size_t>(PieceIndex::slotCount());
    if (slots > nearLinksBySlot.size())
        nearLinksBySlot.resize(slots);
    const std::vector<GameObjBase*> pieces = ObjControl::getGameList();
    const size_t end = from + std::min(count, pieces.size() - std::min(from, pieces.size()));
    for (size_t i = from; i < end; ++i) {
        // Only pieces with a colour search (begin()).
        GameObjBase* q = pieces[i];
        if (q != nullptr && q->getColor() != 0)
            nearLinksOf(q);
    }
    return end;
}

void RectSearch::buildChain(GameObjBase* p, const std::vector<GameObjBase*>& candidates,
                            std::vector<GameObjBase*>& chain) {
    chain.assign(1, p);
    for (;;) {
        GameObjBase* last = chain.back();
        const int color = last->getColor();
        GameObjBase* found = nullptr;
        for (GameObjBase* c : candidates) {
            if (std::find(chain.begin(), chain.end(), c) != chain.end())
                continue;
            if (c->getColor() == 0 || c->getColor() != color)
                continue;
            if (Util::isRoundCollide(last->getX(), last->getY(), last->getWidth(), c->getX(),
                                     c->getY(), c->getWidth() / 2)) {
                found = c;
                break;
            }
        }
        if (found == nullptr)
            break;
        chain.push_back(found);
    }
    chain.erase(chain.begin());
}

// The next link of a chain is a piece within reach of the chain's last piece; the index
// visits every piece of the chain's colour whose position is that near, and the first in list
// order among those that qualify is the one the walk over the candidate list finds first.
// The chain starts with `first`, its first link (none: the chain is empty).
void RectSearch::buildChainIndexed(GameObjBase* p, int direction, GameObjBase* first,
                                   std::vector<GameObjBase*>& chain) {
    chain.clear();
    if (first == nullptr)
        return;
    // The chain holds its links only; p, where it starts, is never one of them.
    chain.push_back(first);
    const bool horizontal = direction == kLeft || direction == kRight;
    for (;;) {
        GameObjBase* last = chain.back();
        GameObjBase* found = nullptr;
        if (horizontal ? last->getY() == p->getY() : last->getX() == p->getX()) {
            if (const NearLinks* links = nearLinksOf(last)) {
                for (int k = 0; k < links->count && found == nullptr; ++k) {
                    GameObjBase* c = links->piece[k];
                    if (c != p && isCandidate(p, c, direction) &&
                        std::find(chain.begin(), chain.end(), c) == chain.end())
                        found = c;
                }
                if (found == nullptr)
                    break;
                chain.push_back(found);
                continue;
            }
        }
        const PieceIndex::BoardBox band = candidateBox(p, direction);
        const int color = last->getColor();
        long long foundOrder = 0;
        // A link's position is less than last's width plus its own half width from last's,
        // along each axis too (so, in whole units, at most that less one), and lies in the
        // band's box.
        const long long reach =
            static_cast<long long>(last->getWidth()) + PieceIndex::maxHalfSide() - 1;
        const PieceIndex::BoardBox near{
            std::max(band.minX, last->getX() - reach), std::min(band.maxX, last->getX() + reach),
            std::max(band.minY, last->getY() - reach), std::min(band.maxY, last->getY() + reach)};
        PieceIndex::forEachPlacedIn(near, color, [&](GameObjBase* c, long long order) {
            if (found != nullptr && order >= foundOrder)
                return;
            // Pieces kept aside come in whatever their colour; last's is p's, not 0.
            if (c->getColor() != color)
                return;
            // The chain's own links lie in the box too (its last one always): ruled out before
            // the tests that read the piece.
            if (c == p || std::find(chain.begin(), chain.end(), c) != chain.end())
                return;
            if (!Util::isRoundCollide(last->getX(), last->getY(), last->getWidth(), c->getX(),
                                      c->getY(), c->getWidth() / 2))
                return;
            if (!isCandidate(p, c, direction))
                return;
            found = c;
            foundOrder = order;
        });
        if (found == nullptr)
            break;
        chain.push_back(found);
    }
}

// The first links of the four chains, in one visit of the pieces of p's colour within reach
// of p: a first link is within reach of p (the chain's last piece then), and for each
// direction the first in list order among the pieces that qualify for it is the one a search
// of that direction alone finds. Most pieces have none: their chains end here.
void RectSearch::findFirstLinks(GameObjBase* p, GameObjBase* (&first)[4]) {
    if (const NearLinks* links = nearLinksOf(p)) {
        // In list order: the first that qualifies for a direction is its first link.
        for (int k = 0; k < links->count; ++k) {
            GameObjBase* c = links->piece[k];
            const bool across = inHorizontalBand(p, c);
            const bool along = inVerticalBand(p, c);
            const bool sides[4] = {across && c->getX() < p->getX(), across && c->getX() > p->getX(),
                                   along && c->getY() > p->getY(), along && c->getY() < p->getY()};
            for (int direction = kLeft; direction <= kDown; ++direction) {
                if (first[direction] == nullptr && sides[direction])
                    first[direction] = c;
            }
        }
        return;
    }
    long long order[4] = {};
    const int color = p->getColor();
    const long long px = p->getX();
    const long long py = p->getY();
    const long long reach = static_cast<long long>(p->getWidth()) + PieceIndex::maxHalfSide() - 1;
    const PieceIndex::BoardBox near{px - reach, px + reach, py - reach, py + reach};
    // A piece in one of p's bands lies at most half the band and half its own height (or
    // width) across it from p, and a piece on a side of p is not where p is: a piece at
    // neither place, p itself among them (a diagonal neighbour most often), is no first link,
    // and its filed position alone rules it out.
    const long long band = (kBandWidth >> 1) + PieceIndex::maxHalfSide();
    auto mayBeLink = [&](long long x, long long y, int) {
        const long long dx = x - px;
        const long long dy = y - py;
        return (dx != 0 && dy >= -band && dy <= band) || (dy != 0 && dx >= -band && dx <= band);
    };
    PieceIndex::forEachPlacedIn(near, color, mayBeLink, [&](GameObjBase* c, long long at) {
        // Pieces kept aside come in whatever their colour; p's is not 0.
        if (c == p || c->getColor() != color)
            return;
        if (!Util::isRoundCollide(p->getX(), p->getY(), p->getWidth(), c->getX(), c->getY(),
                                  c->getWidth() / 2))
            return;
        // isCandidate for each direction, with each band tested once for both its sides.
        const bool across = inHorizontalBand(p, c);
        const bool along = inVerticalBand(p, c);
        const bool sides[4] = {across && c->getX() < p->getX(), across && c->getX() > p->getX(),
                               along && c->getY() > p->getY(), along && c->getY() < p->getY()};
        for (int direction = kLeft; direction <= kDown; ++direction) {
            if (first[direction] != nullptr && at >= order[direction])
                continue;
            if (!sides[direction])
                continue;
            first[direction] = c;
            order[direction] = at;
        }
    });
}

bool RectSearch::begin(GameObjBase* p) {
    items.clear();
    leftList.clear();
    rightList.clear();
    upList.clear();
    downList.clear();
    return p != nullptr && p->getColor() != 0;
}

void RectSearch::search(GameObjBase* p, int minLength) {
    if (!begin(p))
        return;
    GameObjBase* first[4] = {};
    findFirstLinks(p, first);
    // Without a first link every chain is empty: p alone makes no line of two or more.
    if (first[kLeft] == nullptr && first[kRight] == nullptr && first[kUp] == nullptr &&
        first[kDown] == nullptr && minLength > 1)
        return;
    // begin() left every chain empty: a direction without a first link has nothing to build.
    std::vector<GameObjBase*>* const lists[4] = {&leftList, &rightList, &upList, &downList};
    for (int direction = kLeft; direction <= kDown; ++direction) {
        if (first[direction] != nullptr)
            buildChainIndexed(p, direction, first[direction], *lists[direction]);
    }
    getMaxList(p, minLength);
}

void RectSearch::searchWalk(GameObjBase* p, const std::vector<GameObjBase*>& pieces,
                            int minLength) {
    if (!begin(p))
        return;
    std::vector<GameObjBase*> left, right, up, down;
    for (GameObjBase* q : pieces) {
        if (q == nullptr)
            continue;
        if (inHorizontalBand(p, q)) {
            if (q->getX() < p->getX())
                left.push_back(q);
            if (q->getX() > p->getX())
                right.push_back(q);
        }
        if (inVerticalBand(p, q)) {
            if (q->getY() > p->getY())
                up.push_back(q);
            if (q->getY() < p->getY())
                down.push_back(q);
        }
    }
    buildChain(p, left, leftList);
    buildChain(p, right, rightList);
    buildChain(p, up, upList);
    buildChain(p, down, downList);
    getMaxList(p, minLength);
}

void RectSearch::getMaxList(GameObjBase* p, int minLength) {
    if (static_cast<int>(leftList.size() + rightList.size()) + 1 >= minLength) {
        items.insert(items.end(), leftList.begin(), leftList.end());
        items.insert(items.end(), rightList.begin(), rightList.end());
        items.push_back(p);
    }
    if (static_cast<int>(upList.size() + downList.size()) + 1 >= minLength) {
        items.insert(items.end(), upList.begin(), upList.end());
        items.insert(items.end(), downList.begin(), downList.end());
        items.push_back(p);
    }
}

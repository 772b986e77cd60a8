// The landing search over board positions.
#include "board/RectSearch.h"

#include <algorithm>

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

}  // namespace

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

void RectSearch::search(GameObjBase* p, const std::vector<GameObjBase*>& pieces, int minLength) {
    items.clear();
    leftList.clear();
    rightList.clear();
    upList.clear();
    downList.clear();
    if (p == nullptr || p->getColor() == 0) {
        return;
    }
    std::vector<GameObjBase*> left, right, up, down;
    for (GameObjBase* q : pieces) {
        if (q == nullptr)
            continue;
        if (Util::isBoxCollide(p->getX(), p->getY(), kBandLength, kBandWidth, q->getX(), q->getY(),
                               q->getWidth(), q->getHeight())) {
            if (q->getX() < p->getX())
                left.push_back(q);
            if (q->getX() > p->getX())
                right.push_back(q);
        }
        if (Util::isBoxCollide(p->getX(), p->getY(), kBandWidth, kBandLength, q->getX(), q->getY(),
                               q->getWidth(), q->getHeight())) {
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

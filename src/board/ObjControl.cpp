// The board-object registry: ids, builders, lists, the cell grid, touch targets, the
// per-frame update with deferred deletion, and the draw order.
#include "board/ObjControl.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include "board/BoardChanges.h"
#include "board/PieceIndex.h"
#include "engine/Contract.h"
#include "frame/Util.h"
#include "pieces/bullets/BlastReach.h"
#include "pieces/bullets/Blow.h"
#include "pieces/objects/GameObjBase.h"
#include "pieces/objects/JarObj.h"
#include "pieces/objects/SpecialPieces.h"
#include "rules/SensorControl.h"

std::vector<std::unique_ptr<ObjBase>> ObjControl::list;
std::vector<GameObjBase*> ObjControl::gameList;
std::vector<ObjBase*> ObjControl::drawList;
std::vector<std::unique_ptr<ObjBase>> ObjControl::recoverList;
std::vector<ObjBase*> ObjControl::listeners;
GameObjBase* ObjControl::gameArray[ObjControl::kGridSize][ObjControl::kGridSize] = {};
std::vector<int> ObjControl::filledCells;
std::vector<GameObjBase*> ObjControl::filledBy;
int ObjControl::targetID = 0;
ObjControl::ObjRef ObjControl::target;
uint64_t ObjControl::nextSerial = 1;
uint64_t ObjControl::listVersion = 0;
uint64_t ObjControl::drawOrderVersion = ~0ULL;

namespace {

// Sorts the values ascending: a sort by digits of eight bits from the lowest, each pass a
// stable counting sort, skipping the digits every value shares. The values sorted are one
// sequence whatever the method, so this is the order std::sort gives, in a few passes over
// the list instead of the comparisons of a full sort.
void sortKeys(std::vector<uint64_t>& values) {
    if (values.size() < 64) {
        std::sort(values.begin(), values.end());
        return;
    }
    static std::vector<uint64_t> buffer;
    buffer.resize(values.size());
    uint64_t all = 0;
    uint64_t none = ~0ULL;
    for (const uint64_t v : values) {
        all |= v;
        none &= v;
    }
    const uint64_t differing = all & ~none;
    std::vector<uint64_t>* from = &values;
    std::vector<uint64_t>* to = &buffer;
    for (int shift = 0; shift < 64; shift += 8) {
        if (((differing >> shift) & 0xffu) == 0)
            continue;
        std::array<size_t, 256> start{};
        for (const uint64_t v : *from) ++start[(v >> shift) & 0xffu];
        size_t at = 0;
        for (size_t& s : start) {
            const size_t n = s;
            s = at;
            at += n;
        }
        for (const uint64_t v : *from) (*to)[start[(v >> shift) & 0xffu]++] = v;
        std::swap(from, to);
    }
    if (from != &values)
        values.swap(buffer);
}

// Whether the registry is walking its own lists (update or draw), or a sensor dispatch is
// walking a copy of them: deleting an object then would leave a dangling pointer behind.
int walking = 0;

struct Walk {
    Walk() { ++walking; }
    ~Walk() { --walking; }
};

bool mayDelete() {
    return walking == 0 && !SensorControl::isDispatching();
}

}  // namespace

void ObjControl::init() {
    for (auto& row : gameArray) {
        std::fill(std::begin(row), std::end(row), nullptr);
    }
    filledCells.clear();
    filledBy.clear();
    BoardChanges::note();
}

void ObjControl::clear() {
    ORCHARD_ASSERT_GAME_THREAD();
    for (auto& obj : list) {
        obj->setRemoved(true);
        recoverList.push_back(std::move(obj));
    }
    list.clear();
    ++listVersion;
    listeners.clear();
    gameList.clear();
    PieceIndex::clear();
    BlastReach::clear();
    drawList.clear();
    init();
    targetID = 0;
    target = ObjRef();
    if (mayDelete()) {
        flushRecovered();
    }
}

void ObjControl::flushRecovered() {
    if (!mayDelete()) {
        return;
    }
    // A destructor never builds objects, but take the list first all the same.
    std::vector<std::unique_ptr<ObjBase>> doomed;
    doomed.swap(recoverList);
    doomed.clear();
}

int ObjControl::getNewID() {
    return list.empty() ? kFirstID : list.back()->getID() + 1;
}

ObjBase* ObjControl::addObj(ObjBase* obj) {
    ORCHARD_ASSERT_GAME_THREAD();
    obj->setID(getNewID());
    ORCHARD_ASSERT(list.empty() || list.back()->getID() < obj->getID(),
                   "ids grow along the list, which the look-ups by id rely on");
    obj->setSerial(nextSerial++);
    list.emplace_back(obj);
    ++listVersion;
    // The newest serial: the end of the listeners keeps their creation order.
    if (obj->getHearing() != 0)
        listeners.push_back(obj);
    drawList.push_back(obj);
    return obj;
}

namespace {

bool createdBefore(const ObjBase* obj, uint64_t serial) {
    return obj->getSerial() < serial;
}

}  // namespace

void ObjControl::hearingChanged(ObjBase* obj) {
    auto it = std::lower_bound(listeners.begin(), listeners.end(), obj->getSerial(), createdBefore);
    const bool listed = it != listeners.end() && *it == obj;
    if (obj->getHearing() != 0 && !listed)
        listeners.insert(it, obj);
    else if (obj->getHearing() == 0 && listed)
        listeners.erase(it);
}

ObjBase* ObjControl::nextListener(uint64_t after, size_t& at) {
    const bool hinted = at < listeners.size() && listeners[at]->getSerial() > after &&
                        (at == 0 || listeners[at - 1]->getSerial() <= after);
    if (!hinted) {
        at = static_cast<size_t>(
            std::upper_bound(listeners.begin(), listeners.end(), after,
                             [](uint64_t serial, const ObjBase* obj) {
                                 return serial < obj->getSerial();
                             }) -
            listeners.begin());
    }
    return at < listeners.size() ? listeners[at] : nullptr;
}

GameObjBase* ObjControl::addGameObj(GameObjBase* piece) {
    addObj(piece);
    gameList.push_back(piece);
    PieceIndex::add(piece);
    BlastReach::notePieceSprite(piece->getSprite());
    return piece;
}

JarObj* ObjControl::buildJar() {
    auto* piece = new JarObj();
    addGameObj(piece);
    return piece;
}

BombObj* ObjControl::buildBomb() {
    auto* piece = new BombObj();
    addGameObj(piece);
    return piece;
}

RowBombObj* ObjControl::buildRowBomb() {
    auto* piece = new RowBombObj();
    addGameObj(piece);
    return piece;
}

ColBombObj* ObjControl::buildColBomb() {
    auto* piece = new ColBombObj();
    addGameObj(piece);
    return piece;
}

ColorfulObj* ObjControl::buildColorful() {
    auto* piece = new ColorfulObj();
    addGameObj(piece);
    return piece;
}

Blow* ObjControl::buildBlow() {
    auto* blow = new Blow();
    addObj(blow);
    return blow;
}

// A new object's id is the last object's id + 1 and removals keep the order, so both lists are
// in strictly ascending id order: a look-up is a binary search.
ObjBase* ObjControl::getObj(int id) {
    const auto it = std::lower_bound(
        list.begin(), list.end(), id,
        [](const std::unique_ptr<ObjBase>& obj, int wanted) { return obj->getID() < wanted; });
    return it != list.end() && (*it)->getID() == id ? it->get() : nullptr;
}

GameObjBase* ObjControl::getGameObj(int id) {
    const auto it =
        std::lower_bound(gameList.begin(), gameList.end(), id,
                         [](const GameObjBase* piece, int wanted) { return piece->getID() < wanted; });
    return it != gameList.end() && (*it)->getID() == id ? *it : nullptr;
}

bool ObjControl::isHaveObj(int id) {
    return getObj(id) != nullptr;
}

ObjControl::ObjRef ObjControl::refOf(int id) {
    return id == 0 ? ObjRef() : ObjRef{id, refOf(getObj(id)).serial};
}

ObjControl::ObjRef ObjControl::refOf(const ObjBase* obj) {
    return obj == nullptr ? ObjRef() : ObjRef{obj->getID(), obj->getSerial()};
}

ObjBase* ObjControl::meant(const ObjRef& ref, ObjBase* found) {
    if (found == nullptr || found->getSerial() == ref.serial)
        return found;
    ORCHARD_ASSERT(found->getSerial() == ref.serial,
                   "an id held past its object's removal finds a newer object under it");
    return nullptr;
}

ObjBase* ObjControl::getObj(const ObjRef& ref) {
    return ref.id == 0 ? nullptr : meant(ref, getObj(ref.id));
}

GameObjBase* ObjControl::getGameObj(const ObjRef& ref) {
    if (ref.id == 0)
        return nullptr;
    GameObjBase* piece = getGameObj(ref.id);
    return meant(ref, piece) != nullptr ? piece : nullptr;
}

std::vector<ObjBase*> ObjControl::getList() {
    std::vector<ObjBase*> copy;
    copy.reserve(list.size());
    for (const auto& obj : list) {
        copy.push_back(obj.get());
    }
    return copy;
}

std::vector<GameObjBase*> ObjControl::getGameList() {
    return gameList;
}

GameObjBase* (*ObjControl::getGameArray())[ObjControl::kGridSize] {
    return gameArray;
}

void ObjControl::setTargetID(int id) {
    targetID = id;
    target = refOf(id);
}

GameObjBase* ObjControl::getTargetObj() {
    return targetID == 0 ? nullptr : getGameObj(target);
}

void ObjControl::updataTarget(int x, int y) {
    targetID = 0;
    target = ObjRef();
    for (GameObjBase* piece : gameList) {
        if (Util::isBoxCollide(x, y, 1, 1, piece->getX() + piece->getMapX(),
                               piece->getY() + piece->getMapY(), piece->getWidth(),
                               piece->getHeight()) &&
            piece->isCanTouch()) {
            targetID = piece->getID();
            target = refOf(piece);
            return;
        }
    }
}

void ObjControl::removeDead() {
    // The piece list and the draw list hold objects of the list only: when none of those is
    // dead, no list changes.
    const auto firstDead =
        std::find_if(list.begin(), list.end(),
                     [](const std::unique_ptr<ObjBase>& obj) { return obj->isDead(); });
    if (firstDead == list.end()) {
        flushRecovered();
        return;
    }
    for (auto it = firstDead; it != list.end();) {
        if ((*it)->isDead()) {
            (*it)->setRemoved(true);
            recoverList.push_back(std::move(*it));
            it = list.erase(it);
            ++listVersion;
        } else {
            ++it;
        }
    }
    std::erase_if(gameList, [](GameObjBase* piece) {
        if (!piece->isDead())
            return false;
        PieceIndex::remove(piece);
        return true;
    });
    std::erase_if(drawList, [](ObjBase* obj) { return obj->isDead(); });
    std::erase_if(listeners, [](ObjBase* obj) { return obj->isDead(); });
    flushRecovered();
}

void ObjControl::updataObjArray() {
    // Only the cells filled last time can hold a piece (searches that write the grid put back
    // what they found), so only those are emptied, not the whole 64 x 64 grid.
    for (const int cell : filledCells) gameArray[cell / kGridSize][cell % kGridSize] = nullptr;
    // The same cells written in the same order by the same pieces: the same grid. Last
    // fill's record is compared and rewritten in place, entry by entry.
    const size_t before = filledCells.size();
    bool same = true;
    size_t at = 0;
    for (GameObjBase* piece : gameList) {
        const int r = piece->getRow();
        const int c = piece->getCol();
        if (r > 0 && c > 0 && r < kGridSize && c < kGridSize) {
            const int cell = r * kGridSize + c;
            gameArray[r][c] = piece;
            if (at < before) {
                if (filledCells[at] != cell || filledBy[at] != piece) {
                    same = false;
                    filledCells[at] = cell;
                    filledBy[at] = piece;
                }
            } else {
                filledCells.push_back(cell);
                filledBy.push_back(piece);
            }
            ++at;
        }
    }
    filledCells.resize(at);
    filledBy.resize(at);
    if (!same || at != before)
        BoardChanges::note();
}

void ObjControl::addToObjArray(size_t from) {
    BoardChanges::note();
    for (size_t i = from; i < gameList.size(); ++i) {
        GameObjBase* piece = gameList[i];
        const int r = piece->getRow();
        const int c = piece->getCol();
        if (r > 0 && c > 0 && r < kGridSize && c < kGridSize) {
            gameArray[r][c] = piece;
            filledCells.push_back(r * kGridSize + c);
            filledBy.push_back(piece);
        }
    }
#ifndef NDEBUG
    std::vector<GameObjBase*> added(&gameArray[0][0], &gameArray[0][0] + kGridSize * kGridSize);
    updataObjArray();
    ORCHARD_ASSERT(std::equal(added.begin(), added.end(), &gameArray[0][0]),
                   "the pieces added to the grid are those a full rebuild writes");
#endif
}

void ObjControl::updataObjList(int arg) {
    ORCHARD_ASSERT_GAME_THREAD();
    removeDead();
    updataObjArray();
    {
        Walk walk;
        // By index: objects built during the loop are updated in the same loop.
        for (size_t i = 0; i < list.size(); ++i) {
            list[i]->updata(arg);
        }
    }
    updataDrawList();
    flushRecovered();
}

void ObjControl::updataDrawList() {
    // Inserting every object of the list in turn with addDrawList (before the first one of a
    // strictly greater key) is a stable sort by key: the same order as sorting by (key, place
    // in the list), which is what the packed keys below sort by. Those pairs are all distinct,
    // so any order they are gathered in sorts to the same draw order; while the list holds the
    // same objects they are gathered in last frame's draw order, which most frames keep, and
    // a sequence already in order needs no sort.
    static std::vector<uint64_t> keyed;
    auto pack = [](ObjBase* obj, size_t at) {
        const auto key = static_cast<uint32_t>(obj->getZ() + obj->getY()) ^ 0x80000000u;
        return static_cast<uint64_t>(key) << 32 | static_cast<uint64_t>(at);
    };
    // Last frame's order with a few keys moved is nearly sorted, which the comparison sort
    // handles well; gathered in list order, the pairs are far from sorted (a board is built
    // row by row), and the sort by digits costs a few passes over them.
    if (drawOrderVersion == listVersion && keyed.size() == list.size()) {
        for (uint64_t& entry : keyed) {
            const size_t at = entry & 0xffffffffu;
            entry = pack(list[at].get(), at);
        }
        if (!std::is_sorted(keyed.begin(), keyed.end()))
            std::sort(keyed.begin(), keyed.end());
    } else {
        keyed.clear();
        keyed.reserve(list.size());
        for (size_t i = 0; i < list.size(); ++i) keyed.push_back(pack(list[i].get(), i));
        drawOrderVersion = listVersion;
        if (!std::is_sorted(keyed.begin(), keyed.end()))
            sortKeys(keyed);
    }
    drawList.clear();
    for (const uint64_t entry : keyed) drawList.push_back(list[entry & 0xffffffffu].get());
}

void ObjControl::addDrawList(ObjBase* obj) {
    const int key = obj->getZ() + obj->getY();
    auto it = std::find_if(drawList.begin(), drawList.end(),
                           [key](ObjBase* other) { return other->getZ() + other->getY() > key; });
    drawList.insert(it, obj);
}

void ObjControl::drawObjList() {
    Walk walk;
    // A copy: drawing may build objects (a blast's hits start effects).
    const std::vector<ObjBase*> order = drawList;
    for (ObjBase* obj : order) {
        if (!obj->isRemoved()) {
            obj->draw();
        }
    }
}

// The resource registry: folder layout, lazy loading, and the numbered sprite lists.
#include "sprite/SpriteList.h"

#include "frame/Language.h"
#include "graphics/FontGL.h"
#include "graphics/TextureAtlas.h"
#include "graphics/TextureGL.h"
#include "particle/OpenOpt.h"
#include "sprite/FOpenSprite.h"
#include "sprite/FSprite.h"

// Keeps the game's loaded pictures, sprites, particle templates, digit textures and font in static
// storage and fills it on demand or in bulk. Named requests go through pool, which creates a
// screen's pool if its slot is empty and passes the name on to it. Numbered sprites and particles
// sit in lists searched by id, where the check functions append an entry on a miss. Two tables,
// poolSlots and digitSets, tie each slot or list to its folder, so that bulk loading and reset
// walk the same set. Pointers handed out belong to the registry and end with the clear functions,
// a reload or reset.
std::unique_ptr<SpritePool> SpriteList::stageInfoPool;
std::unique_ptr<SpritePool> SpriteList::worldMapPool;
std::unique_ptr<SpritePool> SpriteList::itemPool;
std::unique_ptr<SpritePool> SpriteList::stageSelectPool;
std::unique_ptr<SpritePool> SpriteList::gamePool;
std::unique_ptr<SpritePool> SpriteList::buttonPool;
std::unique_ptr<SpritePool> SpriteList::pausePool;
std::unique_ptr<SpritePool> SpriteList::winPool;
std::unique_ptr<SpritePool> SpriteList::overPool;
std::unique_ptr<SpritePool> SpriteList::coverPool;
std::unique_ptr<SpritePool> SpriteList::buyItemPool;
std::unique_ptr<SpritePool> SpriteList::buyGoldPool;
std::unique_ptr<SpritePool> SpriteList::buyLifePool;
std::unique_ptr<SpritePool> SpriteList::dialogPool;
std::unique_ptr<SpritePool> SpriteList::optionPool;
std::unique_ptr<SpritePool> SpriteList::topPool;
std::unique_ptr<SpritePool> SpriteList::teachPool;
std::unique_ptr<SpritePool> SpriteList::buySwapPool;

// Both are owned raw pointers: null means not loaded, which is what loadUI tests before making
// them.
FSprite* SpriteList::loading = nullptr;
FSprite* SpriteList::waiting = nullptr;

std::vector<SpriteList::ParticleEntry> SpriteList::particleList;
std::vector<std::unique_ptr<FSprite>> SpriteList::objSpirteList;
std::vector<std::unique_ptr<FSprite>> SpriteList::itemSpirteList;
std::vector<std::unique_ptr<FSprite>> SpriteList::effectSpirteList;

std::vector<TextureGL*> SpriteList::numList_1;
std::vector<TextureGL*> SpriteList::numList_2;
std::vector<TextureGL*> SpriteList::numList_3;
std::vector<TextureGL*> SpriteList::numList_4;
std::vector<TextureGL*> SpriteList::numList_5;
std::vector<TextureGL*> SpriteList::numList_map;
std::vector<TextureGL*> SpriteList::numList_time;
std::vector<TextureGL*> SpriteList::numList_score;
std::vector<TextureGL*> SpriteList::numList_score2;
std::vector<TextureGL*> SpriteList::numList_stage;
std::vector<TextureGL*> SpriteList::numList_shop;
std::vector<TextureGL*> SpriteList::numList_white;
std::vector<TextureGL*> SpriteList::numList_target;

FontGL* SpriteList::font1 = nullptr;
FontGL* SpriteList::font2 = nullptr;
FontGL* SpriteList::font3 = nullptr;

namespace {

// Refers to the static pool slot itself, so creating or resetting through the table changes the
// SpriteList member.
struct PoolSlot {
    std::unique_ptr<SpritePool>& pool;
    const char* folder;
};

// The screen pools in the order loadUI creates them.
const std::vector<PoolSlot>& poolSlots() {
    // Built on the first call and kept. Each folder must equal the one passed by that pool's
    // getters below, because whichever caller comes first fixes the folder of the pool.
    static const std::vector<PoolSlot> slots = {
        {SpriteList::stageInfoPool, "ui/stage_info/"},
        {SpriteList::worldMapPool, "ui/world_map/"},
        {SpriteList::itemPool, "sprite/item/"},
        {SpriteList::stageSelectPool, "ui/stage_select/"},
        {SpriteList::gamePool, "ui/game/"},
        {SpriteList::buttonPool, "ui/button/"},
        {SpriteList::pausePool, "ui/pause/"},
        {SpriteList::winPool, "ui/win/"},
        {SpriteList::overPool, "ui/over/"},
        {SpriteList::coverPool, "ui/cover/"},
        {SpriteList::buyItemPool, "ui/buy_item/"},
        {SpriteList::buyGoldPool, "ui/buy_gold/"},
        {SpriteList::buyLifePool, "ui/buy_life/"},
        {SpriteList::dialogPool, "ui/dialog/"},
        {SpriteList::optionPool, "ui/option/"},
        {SpriteList::topPool, "ui/top_list/"},
        {SpriteList::teachPool, "ui/teach/"},
        {SpriteList::buySwapPool, "ui/buy_swap/"},
    };
    return slots;
}

// One digit list, its folder and the number of files in it, which are numbered from 0 to count -
// 1.
struct DigitSet {
    std::vector<TextureGL*>& list;
    const char* folder;
    int count;
};

// The digit sets in the order loadTexture loads them.
const std::vector<DigitSet>& digitSets() {
    // The count must match the files on disk: 11 for num_map means 0.opd to 10.opd are requested.
    static const std::vector<DigitSet> sets = {
        {SpriteList::numList_1, "number/num1/", 10},
        {SpriteList::numList_2, "number/num2/", 15},
        {SpriteList::numList_3, "number/num3/", 15},
        {SpriteList::numList_4, "number/num4/", 10},
        {SpriteList::numList_5, "number/num5/", 10},
        {SpriteList::numList_map, "number/num_map/", 11},
        {SpriteList::numList_time, "number/num_time/", 11},
        {SpriteList::numList_score, "number/num_score/", 15},
        {SpriteList::numList_score2, "number/num_score2/", 15},
        {SpriteList::numList_stage, "number/num_stage/", 10},
        {SpriteList::numList_shop, "number/num_shop/", 15},
        {SpriteList::numList_white, "number/num_white/", 10},
        {SpriteList::numList_target, "number/num_target/", 10},
    };
    return sets;
}

// The folder matters only while the slot is empty; an existing pool is returned as it is.
SpritePool& pool(std::unique_ptr<SpritePool>& slot, const char* folder) {
    if (!slot)
        slot = std::make_unique<SpritePool>(folder);
    return *slot;
}

// Linear search in load order. With duplicate ids the earliest entry wins.
FSprite* findById(const std::vector<std::unique_ptr<FSprite>>& list, int n) {
    for (const auto& sprite : list) {
        if (sprite->getID() == n)
            return sprite.get();
    }
    return nullptr;
}

// Appends without looking for an existing n, so loading the same number twice leaves a second
// entry that findById does not reach. For n = 12 and "sprite/chips/" the path passed to
// Language::RES is "sprite/chips/12/".
void loadNumbered(std::vector<std::unique_ptr<FSprite>>& list, const char* folder, int n) {
    const std::string path = Language::RES(folder + std::to_string(n) + "/");
    list.push_back(std::make_unique<FSprite>(n, FOpenSprite::load(path)));
}

// Loads at most once per number as long as the entry stays in the list. loadNumbered appends at
// the end, so back() is the sprite just made. Growth of the list moves the unique_ptrs, not the
// sprites, so earlier sprite pointers stay valid.
FSpriteSoul* checkNumbered(std::vector<std::unique_ptr<FSprite>>& list, const char* folder, int n) {
    FSprite* sprite = findById(list, n);
    if (sprite == nullptr) {
        loadNumbered(list, folder, n);
        sprite = list.back().get();
    }
    return sprite->getSpriteSoul();
}

// The caller owns the returned sprite; loadUI stores it and reset deletes it.
FSprite* standAlone(const char* folder) {
    const std::string path = Language::RES(folder);
    return new FSprite(FOpenSprite::load(path));
}

}  // namespace

// Can be called again: the previous font is deleted first, so a FontGL pointer kept from before is
// dead afterwards.
void SpriteList::loadFont() {
    delete font1;
    font1 = new FontGL(Language::RES(kFontPath));
}

// Unlike loadUI, a repeated call reloads everything: the old textures are deleted and the lists
// refilled, so texture pointers taken earlier must be fetched again.
void SpriteList::loadTexture() {
    for (const DigitSet& set : digitSets()) {
        for (TextureGL* texture : set.list) delete texture;
        set.list.clear();
        for (int i = 0; i < set.count; ++i) {
            // The file number is also the list index: "number/num1/7.opd" ends up at numList_1[7].
            const std::string path = std::string(set.folder) + std::to_string(i) + ".opd";
            set.list.push_back(new TextureGL(Language::RES(path)));
        }
    }
}

// Safe to repeat, since pools and sprites that already exist are kept.
void SpriteList::loadUI() {
    for (const PoolSlot& slot : poolSlots()) pool(slot.pool, slot.folder);
    if (loading == nullptr)
        loading = standAlone("ui/loading/");
    if (waiting == nullptr)
        waiting = standAlone("ui/waiting/");
}

// Defines a sprite getter and a texture getter for one screen; Name is pasted into both function
// names, so Win gives getWinSprite and getWinTexture. The folder repeats the one in poolSlots and
// must be changed together with it.
#define ORCHARD_POOL_GETTERS(Name, member, folder)                       \
    FSprite* SpriteList::get##Name##Sprite(const std::string& name) {    \
        return pool(member, folder).checkSprite(name);                   \
    }                                                                    \
    TextureGL* SpriteList::get##Name##Texture(const std::string& name) { \
        return pool(member, folder).checkTexture(name);                  \
    }

// The item, button and cover pools are left out because each has just one kind of getter, written
// by hand below.
ORCHARD_POOL_GETTERS(StageInfo, stageInfoPool, "ui/stage_info/")
ORCHARD_POOL_GETTERS(WorldMap, worldMapPool, "ui/world_map/")
ORCHARD_POOL_GETTERS(StageSelect, stageSelectPool, "ui/stage_select/")
ORCHARD_POOL_GETTERS(Game, gamePool, "ui/game/")
ORCHARD_POOL_GETTERS(Pause, pausePool, "ui/pause/")
ORCHARD_POOL_GETTERS(Win, winPool, "ui/win/")
ORCHARD_POOL_GETTERS(Over, overPool, "ui/over/")
ORCHARD_POOL_GETTERS(BuyItem, buyItemPool, "ui/buy_item/")
ORCHARD_POOL_GETTERS(BuyGold, buyGoldPool, "ui/buy_gold/")
ORCHARD_POOL_GETTERS(BuyLife, buyLifePool, "ui/buy_life/")
ORCHARD_POOL_GETTERS(Dialog, dialogPool, "ui/dialog/")
ORCHARD_POOL_GETTERS(Option, optionPool, "ui/option/")
ORCHARD_POOL_GETTERS(Top, topPool, "ui/top_list/")
ORCHARD_POOL_GETTERS(Teach, teachPool, "ui/teach/")
ORCHARD_POOL_GETTERS(BuySwap, buySwapPool, "ui/buy_swap/")

#undef ORCHARD_POOL_GETTERS

FSprite* SpriteList::getItemSprite(const std::string& name) {
    // This overload by name uses the item pool, while the one by number searches itemSpirteList.
    // Both read below "sprite/item/" but cache separately.
    return pool(itemPool, "sprite/item/").checkSprite(name);
}

FSprite* SpriteList::getButtonSprite(const std::string& name) {
    return pool(buttonPool, "ui/button/").checkSprite(name);
}

// Works on the same pool as getGameSprite, so a later request for the name reaches the pool that
// prepared it.
void SpriteList::prepareGameSprite(const std::string& name) {
    pool(gamePool, "ui/game/").prepareSprite(name);
}

void SpriteList::prepareButtonSprite(const std::string& name) {
    pool(buttonPool, "ui/button/").prepareSprite(name);
}

// Visits every screen pool, not just the game and button ones. It tests the slot directly instead
// of calling pool, which would create the missing pools.
void SpriteList::forgetPreparedSprites() {
    for (const PoolSlot& slot : poolSlots()) {
        if (slot.pool)
            slot.pool->forgetPrepared();
    }
}

TextureGL* SpriteList::getCoverTexture(const std::string& name) {
    return pool(coverPool, "ui/cover/").checkTexture(name);
}

FSpriteSoul* SpriteList::checkObjSprite(int n) {
    return checkNumbered(objSpirteList, kObjFolder, n);
}

FSpriteSoul* SpriteList::checkItemSprite(int n) {
    return checkNumbered(itemSpirteList, kItemFolder, n);
}

FSpriteSoul* SpriteList::checkEffectSprite(int n) {
    return checkNumbered(effectSpirteList, kEffectFolder, n);
}

FSprite* SpriteList::getObjSprite(int n) {
    return findById(objSpirteList, n);
}

FSprite* SpriteList::getItemSprite(int n) {
    return findById(itemSpirteList, n);
}

FSprite* SpriteList::getEffectSprite(int n) {
    return findById(effectSpirteList, n);
}

// Loads unconditionally, unlike checkObjSprite; call it once per number to avoid duplicate
// entries.
void SpriteList::loadObjSprite(int n) {
    loadNumbered(objSpirteList, kObjFolder, n);
}

void SpriteList::loadItemSprite(int n) {
    loadNumbered(itemSpirteList, kItemFolder, n);
}

void SpriteList::loadEffectSprite(int n) {
    loadNumbered(effectSpirteList, kEffectFolder, n);
}

// Null can mean either that n was not requested yet or that its load failed.
OptEmit* SpriteList::getParticleSprite(int n) {
    for (auto& entry : particleList) {
        if (entry.id == n) return entry.emit.get();
    }
    return nullptr;
}

// The entry is added even when the load yields null; that null entry is what keeps checkParticle
// from trying the file again.
void SpriteList::loadParticle(int n) {
    const std::string path = Language::RES("particles/" + std::to_string(n) + ".opt");
    particleList.push_back(ParticleEntry{n, std::unique_ptr<OptEmit>(OpenOpt::load(n, path))});
}

OptEmitData* SpriteList::checkParticle(int n) {
    for (auto& entry : particleList) {
        // An entry with a null template answers null here instead of falling through to another
        // load.
        if (entry.id == n) return entry.emit ? entry.emit->getData() : nullptr;
    }
    loadParticle(n);
    OptEmit* emit = particleList.back().emit.get();
    return emit ? emit->getData() : nullptr;
}

// The number is ignored: the whole list goes, including the remembered failures, so the next
// checkParticle reads its file again.
void SpriteList::clearParticleSprite(int) { particleList.clear(); }

// Destroys the registry's sprites, so pointers from getObjSprite must not be used afterwards. The
// next checkObjSprite loads again.
void SpriteList::clearObjSprite() {
    objSpirteList.clear();
}

void SpriteList::clearItemSprite() {
    itemSpirteList.clear();
}

void SpriteList::clearEffectSprite() {
    effectSpirteList.clear();
}

void SpriteList::reset() {
    // The next asset tree may pack its pictures differently.
    TextureAtlas::forget();
    // Empties the slots but keeps the table, so the next loadUI or getter creates the pools anew.
    for (const PoolSlot& slot : poolSlots()) slot.pool.reset();
    // The pointers must be nulled after deletion, or loadUI would take the dead sprites for loaded
    // ones and keep them.
    delete loading;
    loading = nullptr;
    delete waiting;
    waiting = nullptr;
    clearObjSprite();
    clearItemSprite();
    clearEffectSprite();
    clearParticleSprite(0);
    for (const DigitSet& set : digitSets()) {
        for (TextureGL* texture : set.list) delete texture;
        // Without this, the next loadTexture would delete the same textures a second time.
        set.list.clear();
    }
    delete font1;
    // loadFont deletes font1 before replacing it, so a stale pointer here would be freed twice.
    font1 = nullptr;
}

// The registry through which the game obtains its pictures, animated sprites, digit sets and
// text font. It knows the fixed folder layout of the resources, loads each one the first time
// it is asked for and keeps it for the rest of the process: screen pictures and sprites in one
// pool per screen folder, board pieces, items and effects in lists by number. All paths go
// through the language prefix (Language::RES).
//
// A missing or refused resource is not an error here: it loads empty (draws nothing) and the
// empty entry is cached like any other. GL thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "particle/OptEmit.h"
#include "sprite/SpritePool.h"

class FontGL;
class FSprite;
class FSpriteSoul;
class TextureGL;

class SpriteList {
public:
    // Start-up loading, in this order. loadParticle, loadButton, loadGameData and loadEffect
    // have nothing to load.
    static void loadParticle() {}
    static void loadFont();
    static void loadTexture();
    static void loadButton() {}
    static void loadGameData() {}
    static void loadEffect() {}
    // Creates the screen pools and the two stand-alone sprites.
    static void loadUI();

    // Screen pools: the getters load on first request (a pool not yet created by loadUI is
    // created when first asked for).
    static FSprite* getStageInfoSprite(const std::string& name);
    static TextureGL* getStageInfoTexture(const std::string& name);
    static FSprite* getWorldMapSprite(const std::string& name);
    static TextureGL* getWorldMapTexture(const std::string& name);
    static FSprite* getItemSprite(const std::string& name);
    static FSprite* getStageSelectSprite(const std::string& name);
    static TextureGL* getStageSelectTexture(const std::string& name);
    static FSprite* getGameSprite(const std::string& name);
    static TextureGL* getGameTexture(const std::string& name);
    static FSprite* getButtonSprite(const std::string& name);
    static FSprite* getPauseSprite(const std::string& name);
    static TextureGL* getPauseTexture(const std::string& name);
    static FSprite* getWinSprite(const std::string& name);
    static TextureGL* getWinTexture(const std::string& name);
    static FSprite* getOverSprite(const std::string& name);
    static TextureGL* getOverTexture(const std::string& name);
    static TextureGL* getCoverTexture(const std::string& name);
    static FSprite* getBuyItemSprite(const std::string& name);
    static TextureGL* getBuyItemTexture(const std::string& name);
    static FSprite* getBuyGoldSprite(const std::string& name);
    static TextureGL* getBuyGoldTexture(const std::string& name);
    static FSprite* getBuyLifeSprite(const std::string& name);
    static TextureGL* getBuyLifeTexture(const std::string& name);
    static FSprite* getDialogSprite(const std::string& name);
    static TextureGL* getDialogTexture(const std::string& name);
    static FSprite* getOptionSprite(const std::string& name);
    static TextureGL* getOptionTexture(const std::string& name);
    static FSprite* getTopSprite(const std::string& name);
    static TextureGL* getTopTexture(const std::string& name);
    static FSprite* getTeachSprite(const std::string& name);
    static TextureGL* getTeachTexture(const std::string& name);
    static FSprite* getBuySwapSprite(const std::string& name);
    static TextureGL* getBuySwapTexture(const std::string& name);

    // Reads and parses the game screen's and the buttons' sprites ahead of their first
    // request (SpritePool::prepareSprite), and drops what no request has taken.
    static void prepareGameSprite(const std::string& name);
    static void prepareButtonSprite(const std::string& name);
    static void forgetPreparedSprites();

    // Numbered sprites ("sprite/chips/n/", "sprite/item/n/", "sprite/effect/n/"): the check
    // forms load on first request and answer the shared soul, from which callers make their
    // own FSprite instances; the get forms only look up the registry's instance (null when
    // never loaded).
    static FSpriteSoul* checkObjSprite(int n);
    static FSpriteSoul* checkItemSprite(int n);
    static FSpriteSoul* checkEffectSprite(int n);
    static FSprite* getObjSprite(int n);
    static FSprite* getItemSprite(int n);
    static FSprite* getEffectSprite(int n);
    static void loadObjSprite(int n);
    static void loadItemSprite(int n);
    static void loadEffectSprite(int n);
    // Particle templates ("particles/n.opt"), loaded on first request. checkParticle answers
    // the template's data, from which effects make their own emitters; null when the file is
    // missing or refused (remembered, so a bad file is read and logged once).
    static OptEmitData* checkParticle(int n);
    static OptEmit* getParticleSprite(int n);
    static void loadParticle(int n);

    // Nothing in the game calls these.
    static void clearObjSprite();
    static void clearItemSprite();
    static void clearEffectSprite();
    static void clearParticleSprite(int);

    // Deletes everything the registry holds and returns it to its state before start-up
    // (pools, numbered lists, digit sets, font, stand-alone sprites). For tests and tools; the
    // game keeps its resources for the whole run.
    static void reset();

    // The pools, created by loadUI (null before).
    static std::unique_ptr<SpritePool> stageInfoPool;
    static std::unique_ptr<SpritePool> worldMapPool;
    static std::unique_ptr<SpritePool> itemPool;
    static std::unique_ptr<SpritePool> stageSelectPool;
    static std::unique_ptr<SpritePool> gamePool;
    static std::unique_ptr<SpritePool> buttonPool;
    static std::unique_ptr<SpritePool> pausePool;
    static std::unique_ptr<SpritePool> winPool;
    static std::unique_ptr<SpritePool> overPool;
    static std::unique_ptr<SpritePool> coverPool;
    static std::unique_ptr<SpritePool> buyItemPool;
    static std::unique_ptr<SpritePool> buyGoldPool;
    static std::unique_ptr<SpritePool> buyLifePool;
    static std::unique_ptr<SpritePool> dialogPool;
    static std::unique_ptr<SpritePool> optionPool;
    static std::unique_ptr<SpritePool> topPool;
    static std::unique_ptr<SpritePool> teachPool;
    static std::unique_ptr<SpritePool> buySwapPool;

    // The loading and waiting animations ("ui/loading/", "ui/waiting/"), made by loadUI.
    static FSprite* loading;
    static FSprite* waiting;

    // Particle templates by file number, in order of first request; a null template stands
    // for a file that could not be loaded.
    struct ParticleEntry {
        int id;
        std::unique_ptr<OptEmit> emit;
    };
    static std::vector<ParticleEntry> particleList;

    // Numbered sprites in order of first request.
    static std::vector<std::unique_ptr<FSprite>> objSpirteList;
    static std::vector<std::unique_ptr<FSprite>> itemSpirteList;
    static std::vector<std::unique_ptr<FSprite>> effectSpirteList;

    // Digit sets, index = glyph number (0..9 digits, then the set's extra signs). Owned here.
    static std::vector<TextureGL*> numList_1;
    static std::vector<TextureGL*> numList_2;
    static std::vector<TextureGL*> numList_3;
    static std::vector<TextureGL*> numList_4;
    static std::vector<TextureGL*> numList_5;
    static std::vector<TextureGL*> numList_map;
    static std::vector<TextureGL*> numList_time;
    static std::vector<TextureGL*> numList_score;
    static std::vector<TextureGL*> numList_score2;
    static std::vector<TextureGL*> numList_stage;
    static std::vector<TextureGL*> numList_shop;
    static std::vector<TextureGL*> numList_white;
    static std::vector<TextureGL*> numList_target;

    // The text font ("1000.omfd"), made current by screens that draw text; font2 and font3
    // stay null.
    static FontGL* font1;
    static FontGL* font2;
    static FontGL* font3;

    static constexpr const char* kObjFolder = "sprite/chips/";
    static constexpr const char* kItemFolder = "sprite/item/";
    static constexpr const char* kEffectFolder = "sprite/effect/";
    static constexpr const char* kFontPath = "1000.omfd";
};

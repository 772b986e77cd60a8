// The resource registry: screen pools by folder and name, numbered sprites by id, digit sets
// and the font, each loaded once through the language prefix and then shared; and the typed
// key-value map.
#include <gtest/gtest.h>

#include <map>

#include "engine/Log.h"
#include "fixtures/SpriteFixtures.h"
#include "frame/Language.h"
#include "graphics/FontGL.h"
#include "graphics/TextureGL.h"
#include "sprite/FSprite.h"
#include "sprite/FSpriteSoul.h"
#include "sprite/PIMap.h"
#include "sprite/SpriteList.h"

namespace {

// The fixture's in-memory files, counting every read by path.
class CountingFiles : public engine::Files {
public:
    explicit CountingFiles(engine::Files& inner) : inner_(inner) {}
    std::string fullPath(const std::string& path) const override { return inner_.fullPath(path); }
    std::optional<std::vector<uint8_t>> readFile(const std::string& fullPath) const override {
        ++reads[fullPath];
        return inner_.readFile(fullPath);
    }
    int count(const std::string& path) const {
        auto found = reads.find(inner_.fullPath(path));
        return found == reads.end() ? 0 : found->second;
    }
    mutable std::map<std::string, int> reads;

private:
    engine::Files& inner_;
};

class SpriteRegistry : public ::testing::Test {
protected:
    void SetUp() override {
        previousLanguage = Language::getLanguage();
        // Only the one per-language picture moves out of "base/"; sprites stay there.
        Language::setLanguage("en");
        engine::services().files = &counting;
    }
    void TearDown() override { Language::setLanguage(previousLanguage); }

    std::string previousLanguage;
    engine::ScopedLogCapture quiet;  // missing fixtures are logged, and expected here
    ScopedSpriteAssets assets;       // restores the file layer and empties the registry at the end
    CountingFiles counting{assets.files()};
};

TEST_F(SpriteRegistry, PoolSpritesAreLoadedOnceAndShared) {
    SpriteFixtures::put(assets.files(), "base/ui/game/board/", SpriteFixtures::pieceSprite());
    FSprite* first = SpriteList::getGameSprite("board");
    FSprite* again = SpriteList::getGameSprite("board");
    EXPECT_EQ(first, again);
    EXPECT_EQ(counting.count("base/ui/game/board/data.ofd"), 1);
    EXPECT_EQ(first->getSpriteSoul()->getItemList().size(), 3u);
    EXPECT_EQ(SpriteList::gamePool->getSprite("board"), first);
    EXPECT_EQ(SpriteList::gamePool->getSprite("other"), nullptr);
    // The same name in another pool is another folder.
    FSprite* paused = SpriteList::getPauseSprite("board");
    EXPECT_NE(paused, first);
    EXPECT_TRUE(paused->getSpriteSoul()->getItemList().empty());
}

TEST_F(SpriteRegistry, MissingResourcesAreCachedEmpty) {
    FSprite* sprite = SpriteList::getWinSprite("gone");
    ASSERT_NE(sprite, nullptr);
    sprite->setMotion("stand");
    EXPECT_TRUE(sprite->isOver());
    EXPECT_EQ(SpriteList::getWinSprite("gone"), sprite);
    EXPECT_EQ(counting.count("base/ui/win/gone/data.ofd"), 1);
    TextureGL* texture = SpriteList::getWinTexture("gone");
    ASSERT_NE(texture, nullptr);
    EXPECT_FALSE(texture->isLoaded());
    EXPECT_EQ(SpriteList::getWinTexture("gone"), texture);
}

TEST_F(SpriteRegistry, PoolTexturesComeFromTheirFolder) {
    assets.files().put("base/ui/cover/bg.opd", SpriteFixtures::solidPicture(6, 4, 0xFFFFFFFF));
    TextureGL* texture = SpriteList::getCoverTexture("bg");
    EXPECT_EQ(texture->getWidth(), 6);
    EXPECT_EQ(SpriteList::getCoverTexture("bg"), texture);
    EXPECT_EQ(counting.count("base/ui/cover/bg.opd"), 1);
    EXPECT_EQ(SpriteList::coverPool->getTextureCount(), 1u);
}

TEST_F(SpriteRegistry, NumberedSpritesShareOneSoulPerId) {
    SpriteFixtures::putObjSprite(assets.files(), 3, SpriteFixtures::pieceSprite());
    SpriteFixtures::putEffectSprite(assets.files(), 3, SpriteFixtures::rowBlast(1));
    EXPECT_EQ(SpriteList::getObjSprite(3), nullptr);
    FSpriteSoul* soul = SpriteList::checkObjSprite(3);
    EXPECT_EQ(SpriteList::checkObjSprite(3), soul);
    EXPECT_EQ(counting.count("base/sprite/chips/3/data.ofd"), 1);
    ASSERT_NE(SpriteList::getObjSprite(3), nullptr);
    EXPECT_EQ(SpriteList::getObjSprite(3)->getID(), 3);
    EXPECT_EQ(SpriteList::getObjSprite(4), nullptr);
    // Effects with the same number are another folder.
    FSpriteSoul* effect = SpriteList::checkEffectSprite(3);
    EXPECT_NE(effect, soul);
    EXPECT_NE(effect->getItem("s1"), nullptr);
    EXPECT_EQ(SpriteList::checkItemSprite(3)->getItemList().size(), 0u);

    // Pieces make and drop their own sprites; the registry's reference keeps the soul.
    {
        FSprite piece(soul);
        piece.setMotion("stand");
        EXPECT_EQ(soul->getReference(), 2);
    }
    EXPECT_EQ(soul->getReference(), 1);
    EXPECT_NE(SpriteList::checkObjSprite(3)->getItem("dead"), nullptr);
}

TEST_F(SpriteRegistry, DigitSetsLoadEveryGlyphOfEverySet) {
    struct Set {
        const std::vector<TextureGL*>& list;
        const char* folder;
        size_t count;
    };
    const std::vector<Set> sets = {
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
    for (int i = 0; i < 11; ++i) {
        assets.files().put("base/number/num_map/" + std::to_string(i) + ".opd",
                           SpriteFixtures::solidPicture(i + 1, 2, 0xFFFFFFFF));
    }
    SpriteList::loadTexture();
    for (const Set& set : sets) {
        SCOPED_TRACE(set.folder);
        ASSERT_EQ(set.list.size(), set.count);
        for (size_t i = 0; i < set.count; ++i) {
            EXPECT_EQ(
                counting.count("base/" + std::string(set.folder) + std::to_string(i) + ".opd"), 1);
        }
    }
    EXPECT_EQ(SpriteList::numList_map[10]->getWidth(), 11);
    EXPECT_EQ(SpriteList::numList_map[0]->getWidth(), 1);
    EXPECT_FALSE(SpriteList::numList_1[0]->isLoaded());
}

TEST_F(SpriteRegistry, StartUpMakesThePoolsTheAnimationsAndTheFont) {
    SpriteFixtures::put(assets.files(), "base/ui/loading/", SpriteFixtures::pieceSprite());
    EXPECT_EQ(SpriteList::gamePool, nullptr);
    SpriteList::loadParticle();
    SpriteList::loadFont();
    SpriteList::loadTexture();
    SpriteList::loadButton();
    SpriteList::loadGameData();
    SpriteList::loadEffect();
    SpriteList::loadUI();
    const std::vector<std::pair<const SpritePool*, const char*>> pools = {
        {SpriteList::stageInfoPool.get(), "ui/stage_info/"},
        {SpriteList::worldMapPool.get(), "ui/world_map/"},
        {SpriteList::itemPool.get(), "sprite/item/"},
        {SpriteList::stageSelectPool.get(), "ui/stage_select/"},
        {SpriteList::gamePool.get(), "ui/game/"},
        {SpriteList::buttonPool.get(), "ui/button/"},
        {SpriteList::pausePool.get(), "ui/pause/"},
        {SpriteList::winPool.get(), "ui/win/"},
        {SpriteList::overPool.get(), "ui/over/"},
        {SpriteList::coverPool.get(), "ui/cover/"},
        {SpriteList::buyItemPool.get(), "ui/buy_item/"},
        {SpriteList::buyGoldPool.get(), "ui/buy_gold/"},
        {SpriteList::buyLifePool.get(), "ui/buy_life/"},
        {SpriteList::dialogPool.get(), "ui/dialog/"},
        {SpriteList::optionPool.get(), "ui/option/"},
        {SpriteList::topPool.get(), "ui/top_list/"},
        {SpriteList::teachPool.get(), "ui/teach/"},
        {SpriteList::buySwapPool.get(), "ui/buy_swap/"},
    };
    for (const auto& [pool, folder] : pools) {
        ASSERT_NE(pool, nullptr) << folder;
        EXPECT_EQ(pool->getFolder(), folder);
        EXPECT_EQ(pool->getSpriteCount(), 0u) << "pools load lazily";
    }
    ASSERT_NE(SpriteList::loading, nullptr);
    EXPECT_EQ(SpriteList::loading->getMotionNames(), (std::vector<std::string>{"stand", "dead"}));
    ASSERT_NE(SpriteList::waiting, nullptr);
    EXPECT_EQ(counting.count("base/ui/waiting/data.ofd"), 1);
    ASSERT_NE(SpriteList::font1, nullptr);
    EXPECT_EQ(counting.count("base/1000.omfd"), 1);
    EXPECT_EQ(SpriteList::font2, nullptr);
    EXPECT_EQ(SpriteList::font3, nullptr);
}

TEST(PIMapTest, FirstEntryOfAKeyWinsAndAbsentKeysAnswerEmpty) {
    PIMap map(4);
    map.put("count", 3);
    map.put("count", 9);
    map.put("rate", 0.5f);
    map.put("ratio", 0.25);
    map.put("on", true);
    map.put("name", "red");
    map.put("title", std::string("blue"));
    int target = 0;
    map.put("ptr", static_cast<void*>(&target));
    map.put("ids", std::vector<int>{1, 2, 3});
    auto* child = new PIMap(7);
    child->put("grandchildren", std::vector<PIMap*>{new PIMap(8)});  // owned down the tree
    map.put("children", std::vector<PIMap*>{child});

    EXPECT_EQ(map.getID(), 4);
    EXPECT_EQ(map.getInt("count"), 3);
    EXPECT_FLOAT_EQ(map.getFloat("rate"), 0.5f);
    EXPECT_FLOAT_EQ(map.getFloat("ratio"), 0.25f);
    EXPECT_TRUE(map.getBool("on"));
    EXPECT_EQ(map.getString("name"), "red");
    EXPECT_EQ(map.getString("title"), "blue");
    EXPECT_EQ(map.get("ptr"), &target);
    EXPECT_EQ(map.getIntVector("ids"), (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(map.getVector("children").size(), 1u);
    EXPECT_EQ(map.getVector("children")[0]->getID(), 7);

    EXPECT_EQ(map.getInt("absent"), 0);
    EXPECT_EQ(map.getFloat("absent"), 0.0f);
    EXPECT_FALSE(map.getBool("absent"));
    EXPECT_EQ(map.get("absent"), nullptr);
    EXPECT_EQ(map.getString("absent"), "");
    EXPECT_TRUE(map.getVector("absent").empty());
    EXPECT_TRUE(map.getIntVector("absent").empty());
    // An entry of another kind answers the empty value of the kind asked for.
    EXPECT_EQ(map.getString("count"), "");
    EXPECT_EQ(map.getInt("name"), 0);
}

}  // namespace

// The front end's art, built from content/sprites: every button answers a tap on its face in
// every motion the button plays (and the life button's states on the life bar), stage buttons
// and item pictures catch taps on their own tile only, every item count has its mark, the tutorials have one motion per step of their stage,
// each long enough to be watched, the big pictures have the sizes the screens place, and no
// picture is cut at its edge.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "art_testkit.h"
#include "forge/ArtRaster.h"
#include "graphics/TextureGL.h"
#include "sprite/BoxCollide.h"
#include "sprite/FObject.h"
#include "sprite/FOpenSprite.h"
#include "sprite/FSprite.h"
#include "sprite/FSpriteSoul.h"

namespace {

class ArtFront : public ProjectSpritesTest {};

bool tapped(FSprite& sprite, int x, int y) {
    BoxCollide touch(x, y);
    return sprite.isCollision(&touch);
}

int frames(FSpriteSoul* soul, const std::string& motion) {
    FItem* item = soul->getItem(motion);
    return item ? static_cast<int>(item->getFrameList().size()) : 0;
}

// Taps at the button's face (its point, or the corner button's drawn centre) hit in every
// frame of every motion; a tap well beside it misses.
void expectTappable(const std::string& folder, const std::vector<std::string>& motions, int cx,
                    int cy, int beside) {
    SCOPED_TRACE(folder);
    FSpriteSoul* soul = FOpenSprite::load("base/" + folder + "/");
    FSprite sprite(soul);
    const int x = 300, y = 500;
    sprite.setX(x);
    sprite.setY(y);
    for (const std::string& m : motions) {
        const int n = frames(soul, m);
        ASSERT_GT(n, 0) << "motion " << m;
        sprite.setMotion(m);
        for (int f = 0; f < n; ++f) {
            sprite.setFrameIndex(f);
            EXPECT_TRUE(tapped(sprite, x + cx, y + cy)) << m << " frame " << f;
            EXPECT_FALSE(tapped(sprite, x + cx + beside, y + cy)) << m << " frame " << f;
        }
    }
}

TEST_F(ArtFront, EveryButtonIsTappedOnItsFaceInEveryMotion) {
    const std::vector<std::string> push = {"show", "close", "up", "down", "press", "release"};
    for (const char* name : {"main_play", "play", "back_map", "retry", "next_stage", "new_city", "ok",
                             "no", "skip", "buy", "close3", "close", "option", "shop", "top",
                             "left", "right"}) {
        expectTappable(std::string("ui/button/") + name, push, 0, 0, 160);
    }
    // Placed on the screen's top-right corner, drawn 46 units in from both edges.
    expectTappable("ui/button/close2", push, -46, -46, 160);
    for (const char* name : {"music", "sound"}) {
        expectTappable(std::string("ui/button/") + name, {"yes", "no"}, 0, 0, 200);
    }
    // The leaderboard tabs stand 200 apart on one line.
    for (const char* name : {"top_score", "top_star", "top_gold"}) {
        expectTappable(std::string("ui/button/") + name, {"yes", "no"}, 0, 0, 110);
    }
}

TEST_F(ArtFront, ItemPicturesAreTappedOnTheirBadgeAndMarksCoverEveryCount) {
    // Pre-stage slots stand 108 apart, the game's item buttons 110.
    for (int n = 100; n <= 107; ++n) {
        expectTappable("sprite/item/" + std::to_string(n), {"s1"}, 0, 0, 80);
    }
    FSpriteSoul* marks = FOpenSprite::load("base/ui/stage_info/item_mark/");
    FSprite owner(marks);
    for (const char* m : {"ok", "buy", "1", "2", "3", "4", "5", "6", "7", "8", "9"}) {
        EXPECT_EQ(frames(marks, m), 1) << m;
    }
}

TEST_F(ArtFront, TheLifeBarCarriesTheLifeButtonsStatesAndEveryCount) {
    // The bar is placed at (8, 860) and spans x 8 to 268: its middle is 130 right of the point.
    expectTappable("ui/world_map/heart_bar", {"0", "1", "2", "3", "4", "5"}, 130, 38, 200);
}

TEST_F(ArtFront, StageButtonsCatchTapsOnTheirOwnTileOnly) {
    // Neighbouring buttons stand 130 units apart in a row and 140 in a column.
    FSpriteSoul* soul = FOpenSprite::load("base/ui/stage_select/stage_button/");
    FSprite button(soul);
    button.setX(250);
    button.setY(500);
    for (const char* motion : {"unlock", "lock"}) {
        button.setMotion(motion);
        button.setFrameIndex(0);
        EXPECT_TRUE(tapped(button, 250, 500)) << motion;
        EXPECT_TRUE(tapped(button, 290, 460)) << motion << ": the tile's corner";
        EXPECT_FALSE(tapped(button, 250 + 70, 500)) << motion << ": between two columns";
        EXPECT_FALSE(tapped(button, 250, 500 + 72)) << motion << ": between two rows";
    }
}

TEST_F(ArtFront, EveryTutorialHasOneWatchableMotionPerStep) {
    struct Teach {
        int sprite;
        int steps;
    };
    const Teach table[] = {{1001, 4}, {1003, 1}, {1007, 2}, {1013, 2}, {1019, 2},
                           {1025, 2}, {1031, 1}, {2001, 1}, {2013, 1}, {2025, 1},
                           {3001, 1}, {3019, 1}, {4001, 1}, {5001, 1}, {6001, 1}};
    for (const Teach& t : table) {
        SCOPED_TRACE("tutorial " + std::to_string(t.sprite));
        FSpriteSoul* soul = FOpenSprite::load("base/ui/teach/" + std::to_string(t.sprite) + "/");
        FSprite owner(soul);
        for (int s = 1; s <= t.steps; ++s) {
            EXPECT_GE(frames(soul, "s" + std::to_string(s)), 45) << "step s" << s;
        }
        EXPECT_EQ(soul->getItem("s" + std::to_string(t.steps + 1)), nullptr);
    }
}

TEST_F(ArtFront, StarsLogoAndBigPicturesHaveWhatTheScreensAsk) {
    for (const char* folder : {"ui/stage_select/star", "ui/stage_info/star", "ui/win/star"}) {
        FSpriteSoul* soul = FOpenSprite::load(std::string("base/") + folder + "/");
        FSprite owner(soul);
        for (const char* m : {"0", "1", "2", "3"}) EXPECT_GT(frames(soul, m), 0) << folder << " " << m;
    }
    FSpriteSoul* logo = FOpenSprite::load("base/ui/logo/");
    FSprite logoOwner(logo);
    for (const char* m : {"s1", "s2", "s3", "s4"}) EXPECT_GT(frames(logo, m), 0) << m;
    FSpriteSoul* life = FOpenSprite::load("base/ui/stage_info/dec_life/");
    FSprite lifeOwner(life);
    EXPECT_EQ(frames(life, "null"), 1);
    EXPECT_GT(frames(life, "s1"), 10);

    TextureGL map("base/ui/world_map/map/map.opd");
    EXPECT_EQ(map.getWidth(), 640);
    EXPECT_EQ(map.getHeight(), 1460);
    TextureGL cover("base/ui/cover/bg.opd");
    EXPECT_EQ(cover.getWidth(), 640);
    EXPECT_EQ(cover.getHeight(), 960);
}

// The pictures that fill their whole box on purpose: backgrounds, stretched slices and the
// frame pieces of the leaderboard and the tutorials.
bool fillsItsBox(const std::string& name) {
    for (const char* prefix : {"world_map", "cover_bg", "logo_backdrop", "teach_veil", "teach_paper",
                               "teach_edge", "teach_corner", "top_row", "top_back", "top_bottom",
                               "top_side", "top_edge", "load_jam", "skill_edge", "time_bar"}) {
        if (name.rfind(prefix, 0) == 0)
            return true;
    }
    return false;
}

TEST(ArtFrontPictures, NothingIsCutAtThePicturesEdge) {
    // A picture whose outermost pixels are inked was drawn past its box (a shadow, an outline
    // or a letter cut off): every other picture keeps a clear border.
    const std::filesystem::path folder =
        std::filesystem::path(ORCHARD_SOURCE_DIR) / "content" / "art" / "front";
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().stem().string();
        if (entry.path().extension() != ".svg" || fillsItsBox(name))
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        const forge::RgbaPicture p = forge::ArtRaster::render(text.str(), 0, 0, &error);
        ASSERT_FALSE(p.empty()) << name << ": " << error;
        int worst = 0;
        for (int x = 0; x < p.width; ++x) {
            worst = std::max<int>(worst, p.pixels[(x) * 4 + 3]);
            worst = std::max<int>(worst, p.pixels[((p.height - 1) * p.width + x) * 4 + 3]);
        }
        for (int y = 0; y < p.height; ++y) {
            worst = std::max<int>(worst, p.pixels[(y * p.width) * 4 + 3]);
            worst = std::max<int>(worst, p.pixels[(y * p.width + p.width - 1) * 4 + 3]);
        }
        EXPECT_LE(worst, 8) << name << ".svg is inked at its edge";
        ++checked;
    }
    EXPECT_GT(checked, 100);
}

}  // namespace

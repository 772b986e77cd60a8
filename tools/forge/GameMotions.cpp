// GameMotions: the motions the pieces, buffs, effects, game screen and the screens around the
// stages play, by sprite.
#include "forge/GameMotions.h"

#include <utility>

#include "board/BoardFloor.h"
#include "data/InputStream.h"
#include "pieces/buffs/IceBuff.h"
#include "pieces/buffs/LockBuff.h"
#include "pieces/emitters/CherryDoor.h"
#include "pieces/emitters/PortalDoors.h"
#include "pieces/items/ItemEffects.h"
#include "pieces/objects/BlackSprite.h"
#include "pieces/objects/CherryObj.h"
#include "pieces/objects/GrassObj.h"
#include "pieces/objects/JarObj.h"
#include "pieces/objects/StoneObj.h"
#include "pieces/objects/Timber1.h"
#include "pieces/objects/TimeBomb.h"
#include "rules/MissionEvents.h"
#include "sprite/FObject.h"
#include "sprite/FOpenSprite.h"
#include "sprite/SpriteList.h"

namespace forge {

namespace {

using Motions = std::vector<std::string>;

// A piece: ObjBase starts it in "stand"; its touch, landing and removal actions play the
// rest (GameObjBase's action messages).
const Motions kPiece = {"stand", "touch", "bounce", "dead"};
// A special piece also plays "birth" when it is made.
const Motions kSpecial = {"stand", "touch", "bounce", "dead", "birth"};

// The folder and the number are joined with nothing between them, so the folder must end in a
// slash. The result has the form "base/sprite/chips/1000/data.ofd".
std::string descriptionOf(const std::string& folder, int n) {
    return "base/" + folder + std::to_string(n) + "/" + FOpenSprite::kDescriptionName;
}

}  // namespace

// Builds the list afresh on each call, in the order written. The local helpers differ only in how
// they form the path and the reason. None of them looks for an earlier entry, so a sprite added
// twice gets two entries, unlike in gameResources, which keeps one per path.
std::vector<SpriteMotions> gameMotions() {
    std::vector<SpriteMotions> list;
    // The motions come by value: a shared constant such as kPiece is copied for the call, and only
    // the copy is moved into the entry.
    auto chip = [&](int n, Motions motions, const std::string& why) {
        list.push_back({descriptionOf(SpriteList::kObjFolder, n), std::move(motions), why});
    };
    auto effect = [&](int n, const std::string& why) {
        // Blasts and lights play their "s1" once (pieces/bullets/Blow.cpp, effects/Light.cpp).
        list.push_back({descriptionOf(SpriteList::kEffectFolder, n), {"s1"}, why});
    };
    // Colours count from 1, so c - 1 is added to a base that is itself the sprite of colour 1:
    // colour 3 gives 1012, 1022 and 1032 for the three bombs. gameResources repeats these numbers,
    // so a change here belongs there too.
    for (int c = 1; c <= 6; ++c) {
        const std::string colour = " of colour " + std::to_string(c);
        chip(JarObj::kFirstSprite + c - 1, kPiece, "jar" + colour);
        chip(1010 + c - 1, kSpecial, "column bomb" + colour);  // pieces/objects/SpecialPieces.h
        chip(1020 + c - 1, kSpecial, "row bomb" + colour);
        chip(1030 + c - 1, kSpecial, "bomb" + colour);
        // This base lies one below the first sprite, so c is added without the - 1 used above.
        chip(TimeBomb::kSpriteBase + c, kPiece, "time bomb" + colour);
    }
    chip(1040, kSpecial, "colourful piece");
    chip(CherryObj::kSprite, kPiece, "cherry");
    chip(BlackSprite::kSprite, kPiece, "black sprite");
    chip(StoneObj::kSprite, {"stand"}, "stone");
    chip(GrassObj::kSprite, {"stand", "stand2", "stand3", "dead"}, "grass");  // one per layer
    chip(Timber1::kSprite, {"stand", "stand2", "dead"}, "timber");
    chip(LockBuff::kSprite, {"stand", "dead"}, "lock");
    chip(IceBuff::kSprite, {"birth", "stand", "dead"}, "ice");
    chip(InDoor::kSprite, {"stand"}, "portal entry");
    chip(OutDoor::kSprite, {"stand"}, "portal exit");
    chip(CherryDoor::kSprite, {"stand"}, "cherry door");
    chip(MissionScoreEvent::kIconSprite, {"stand"}, "score mission icon");

    effect(1021, "bomb blast");
    effect(1022, "double bomb blast");
    effect(1026, "death light");
    effect(1029, "row beam");
    effect(1030, "column beam");
    effect(1031, "row bomb second blast");
    effect(ItemEffects::kHammerBlast, "hammer");
    effect(ItemEffects::kShovelBlast, "shovel");
    effect(ItemEffects::kStormBlast, "storm");

    // The game screen's pools (game/Game.cpp, GameDraw.cpp, GameTips.cpp, LoadGame.cpp).
    auto screen = [&](const std::string& folder, const char* name, Motions motions) {
        list.push_back({"base/" + folder + name + "/" + FOpenSprite::kDescriptionName,
                        std::move(motions), "game screen"});
    };
    // These play one motion each. The pools below that choose between several pictures list a
    // motion for every choice.
    for (const char* name : {"victory", "failed", "good", "great", "no_moves", "time_begin"}) {
        screen("ui/game/", name, {"s1"});
    }
    screen("ui/game/", "bonus_time", {"s1", "null"});
    screen("ui/game/", "miss_complete", {"s1"});
    screen("ui/game/", "arrow", {"null", "up", "down", "left", "right"});
    screen("ui/", "loading", {"s1"});
    // The names come from BoardFloor itself, by walking its kinds from 0 to KIND_COUNT - 1. A kind
    // added before KIND_COUNT is therefore asked for here without an edit, as long as the values
    // stay without gaps.
    Motions floor;
    for (int k = 0; k < BoardFloor::KIND_COUNT; ++k)
        floor.push_back(BoardFloor::motionName(static_cast<BoardFloor::Kind>(k)));
    screen("ui/game/", "floor", floor);
    screen("ui/game/", "star_bar", {"fill"});
    screen("ui/game/", "counter", {"moves", "time"});

    // The front end, the shop and the leaderboards (screens/*.cpp; names as the screens ask).
    auto ui = [&](const std::string& folder, const std::string& name, Motions motions,
                  const std::string& why) {
        // The same path shape as for the game screen, but the caller gives the reason, since these
        // sprites belong to many screens.
        list.push_back({"base/" + folder + name + "/" + FOpenSprite::kDescriptionName,
                        std::move(motions), why});
    };
    const Motions push = {"show", "close", "up", "down", "press", "release"};  // OuiButton
    // A button in this list must define all six push motions. Buttons that switch between two
    // states go in the next list instead, with "yes" and "no".
    for (const char* name :
         {"main_play", "option", "shop", "top", "close", "left", "right", "play", "back_map", "retry",
          "next_stage", "new_city", "ok", "no", "skip", "buy", "close2", "close3"}) {
        ui("ui/button/", name, push, "push button");
    }
    for (const char* name : {"music", "sound", "top_score", "top_star", "top_gold"}) {
        ui("ui/button/", name, {"yes", "no"}, "toggle button");
    }
    // The motion names are plain digits, 0 included, and the three star sprites below share them.
    const Motions stars = {"0", "1", "2", "3"};
    ui("ui/", "logo", {"s1", "s2", "s3", "s4"}, "splash and loading screens");
    ui("ui/", "waiting", {"s1"}, "waiting overlay");
    ui("ui/world_map/", "map", {"s1"}, "world map");
    ui("ui/world_map/", "could", {"s1"}, "world map cloud");
    ui("ui/world_map/", "gold_bar", {"s1"}, "world map gold bar");
    // The life bar by the lives, and the life button's four states on the same sprite.
    ui("ui/world_map/", "heart_bar", {"0", "1", "2", "3", "4", "5"}, "world map life bar");
    ui("ui/stage_select/", "stage_button", {"unlock", "lock"}, "stage button");
    ui("ui/stage_select/", "star", stars, "stage button stars");
    ui("ui/stage_info/", "star", stars, "stage info stars");
    ui("ui/stage_info/", "dec_life", {"null", "s1"}, "stage info life");
    ui("ui/stage_info/", "item_mark", {"ok", "buy", "1", "2", "3", "4", "5", "6", "7", "8", "9"},
       "item slot mark");
    ui("ui/win/", "star", stars, "win panel stars");
    // Each of these folders has a sprite named "panel" with a single motion. The leaderboard's
    // panel is listed on its own further down because it needs two.
    for (const char* folder : {"ui/stage_select/", "ui/stage_info/", "ui/pause/", "ui/win/",
                               "ui/over/", "ui/option/", "ui/dialog/", "ui/buy_gold/",
                               "ui/buy_item/", "ui/buy_life/", "ui/buy_swap/"}) {
        ui(folder, "panel", {"s1"}, std::string("panel of ") + folder);
    }
    ui("ui/buy_item/", "item_info",
       {"rowBomb", "colBomb", "bomb", "colorful", "swap", "hammer", "shovel", "storm"},
       "item shop words (by item name)");
    // Both ends count, so this adds eight sprites, the same range that gameResources asks for.
    for (int n = 100; n <= 107; ++n) {
        list.push_back({descriptionOf(SpriteList::kItemFolder, n), {"s1"}, "item picture"});
    }
    ui("ui/game/", "skill_BG", {"s1"}, "item aiming overlay");
    ui("ui/top_list/", "panel", {"s1", "s2"}, "leaderboard frame");
    ui("ui/top_list/", "board", {"s1"}, "leaderboard rows");
    ui("ui/top_list/", "crown", {"1", "2", "3"}, "leaderboard crowns");
    // Tutorials: one motion per step of the stage's row of the tutorial table.
    const std::pair<int, int> teach[] = {{1001, 4}, {1003, 1}, {1007, 2}, {1013, 2}, {1019, 2},
                                         {1025, 2}, {1031, 1}, {2001, 1}, {2013, 1}, {2025, 1},
                                         {3001, 1}, {3019, 1}, {4001, 1}, {5001, 1}, {6001, 1}};
    // Each pair is a sprite number and its step count: {1001, 4} asks base/ui/teach/1001/ for "s1"
    // to "s4". The sprite numbers match the tutorial list in gameResources, so a new tutorial
    // needs an entry in both.
    for (const auto& [sprite, steps] : teach) {
        Motions motions;
        for (int s = 1; s <= steps; ++s) motions.push_back("s" + std::to_string(s));
        ui("ui/teach/", std::to_string(sprite), motions, "tutorial");
    }
    return list;
}

// Reads only the table at the head of the description and ignores whatever follows it. A table
// with a count of 0 is valid and gives an empty list, which differs from none. The names keep
// table order, repeats included, and error may be null.
std::optional<std::vector<std::string>> describedMotions(const std::vector<uint8_t>& description,
                                                         std::string* error) {
    // The item table opens the description: a count, then per item its kind (1 byte), its
    // id and its name. setMotion finds an item of a known kind by its name.
    InputStream in;
    in.open(description);
    const int count = in.readInt();
    // An item takes at least 7 bytes: 1 for the kind, 4 for the id and 2 for the length of an
    // empty name. With 20 bytes left, a count of 3 is refused because 20 / 7 is 2. Dividing,
    // rather than multiplying the count, cannot overflow.
    if (in.failed() || count < 0 || count > in.remaining() / 7) {
        if (error)
            *error = "the item table's count is wrong or the description is empty";
        return std::nullopt;
    }
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        const int kind = in.readChar();
        // The id is not needed, but it must be read to reach the name.
        in.readInt();
        std::string name = in.readUTF();
        // Tested before the name is used, so a half-read item never enters the list.
        if (in.failed()) {
            if (error)
                *error = "the item table is cut short";
            return std::nullopt;
        }
        // An item of another kind has been read in full by now, so the next one starts at the
        // right byte; only its name is left out.
        if (kind == FItem::TYPE_ITEM || kind == FItem::TYPE_GRAPHIC ||
            kind == FItem::TYPE_MOVIE_CLIP)
            names.push_back(std::move(name));
    }
    return names;
}

}  // namespace forge

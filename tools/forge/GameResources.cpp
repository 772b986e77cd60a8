// GameResources: the list of what the game asks for, built from the constants of the code
// that asks where they are public, and from the requests as written where they are not.
#include "forge/GameResources.h"

#include <algorithm>
#include <string>
#include <vector>

#include "assetkit/ShaderWriter.h"
#include "audio/MusicControl.h"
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
#include "sprite/FOpenSprite.h"
#include "sprite/SpriteList.h"
#include "ui/OuiButton.h"

namespace forge {

namespace {

// Lists the files the game asks for, each with the reason it is needed. gameResources holds the
// fixed requests and gathers them through List, whose helpers all end in file(), where the "base/"
// prefix is added and repeats are dropped. stageTableResources and worldTableResources instead
// decode a binary table with InputStream and derive paths from the numbers stored in it. Both give
// none, with a reason, when a count cannot fit or the data ends early, so a partial list never
// reaches the caller. The three share no changing state and can be called in any order.
const std::string kBase = "base/";

// Gathers requests in the order they are made. Callers pass paths without "base/", because file()
// adds it.
class List {
public:
    // Compares against every entry so far, so a path appears once however many callers ask for it.
    // Because the first reason stays, the order of the calls decides which reason is reported.
    void file(const std::string& path, const std::string& why) {
        for (const auto& r : list) {
            if (r.path == kBase + path)
                return;  // asked for by several: the first reason stays
        }
        list.push_back({kBase + path, why});
    }
    // A sprite is a folder, and what is listed is the description inside it. The folder argument
    // must end in a slash, as the name follows directly.
    void sprite(const std::string& folder, const std::string& name, const std::string& why) {
        file(folder + name + "/" + FOpenSprite::kDescriptionName, why);
    }
    void chip(int n, const std::string& why) {
        sprite(SpriteList::kObjFolder, std::to_string(n), why);
    }
    void effect(int n, const std::string& why) {
        sprite(SpriteList::kEffectFolder, std::to_string(n), why);
    }
    // Particles are single files named by number: 2003 becomes base/particles/2003.opt.
    void particle(int n, const std::string& why) {
        file("particles/" + std::to_string(n) + ".opt", why);
    }

    std::vector<GameResource> list;
};

}  // namespace

// The order of the sections matters only where two of them ask for the same path, since the
// earlier reason is kept. Numbers taken from class constants follow the code by themselves; those
// written out here must be changed by hand together with the code that asks for them.
std::vector<GameResource> gameResources() {
    List l;
    // Start-up loads of the sprite registry: the digit sets, the font, the two stand-alone
    // sprites.
    struct Digits {
        // Relative to "base/" and ending in a slash, as the picture index follows directly.
        const char* folder;
        // The number of pictures, so the indices run from 0 to count - 1.
        int count;
    };
    // The counts follow the index order of the digit art: 10 covers the digits alone, 11 adds '/'
    // at index 10, and 15 goes on through ':', '$' and 'x' to '.' at index 14. A set listed here
    // with 15 therefore needs a matching COUNT in the font source.
    const Digits digits[] = {
        {"number/num1/", 10},      {"number/num2/", 15},      {"number/num3/", 15},
        {"number/num4/", 10},      {"number/num5/", 10},      {"number/num_map/", 11},
        {"number/num_time/", 11},  {"number/num_score/", 15}, {"number/num_score2/", 15},
        {"number/num_stage/", 10}, {"number/num_shop/", 15},  {"number/num_white/", 10},
        {"number/num_target/", 10}};
    for (const Digits& d : digits) {
        for (int i = 0; i < d.count; ++i) {
            l.file(d.folder + std::to_string(i) + ".opd", std::string("digit set ") + d.folder);
        }
    }
    // The constant goes through file(), so it has to be relative to "base/" like the paths written
    // out here.
    l.file(SpriteList::kFontPath, "text font");
    l.sprite("ui/", "loading", "loading screens");
    l.sprite("ui/", "waiting", "waiting overlay");

    // Board pieces (object sprites by colour 1 to 6), specials, obstacles, buffs, doors.
    for (int c = 1; c <= 6; ++c) {
        const std::string colour = " of colour " + std::to_string(c);
        l.chip(JarObj::kFirstSprite + c - 1, "jar" + colour);
        l.chip(1010 + c - 1, "column bomb" + colour);  // pieces/objects/SpecialPieces.h
        l.chip(1020 + c - 1, "row bomb" + colour);     // pieces/objects/SpecialPieces.h
        l.chip(1030 + c - 1, "bomb" + colour);         // pieces/objects/SpecialPieces.h
        // The time bomb's base is one below its first sprite, hence no - 1 here. gameMotions uses
        // the same sum.
        l.chip(TimeBomb::kSpriteBase + c, "time bomb" + colour);
    }
    l.chip(1040, "colourful piece");  // pieces/objects/SpecialPieces.h
    l.chip(StoneObj::kSprite, "stone");
    l.chip(GrassObj::kSprite, "grass");
    l.chip(Timber1::kSprite, "timber");
    l.chip(LockBuff::kSprite, "lock");
    l.chip(IceBuff::kSprite, "ice");
    l.chip(CherryObj::kSprite, "cherry");
    l.chip(BlackSprite::kSprite, "black sprite");
    l.chip(InDoor::kSprite, "portal entry");
    l.chip(OutDoor::kSprite, "portal exit");
    l.chip(CherryDoor::kSprite, "cherry door");
    // Mission icons that fly to the head-up display (rules/MissionEvents.h).
    for (int n = 1000; n <= 1004; ++n) l.chip(n, "colour mission icon");
    l.chip(MissionScoreEvent::kIconSprite, "score mission icon");

    // Blasts and lights (effect sprites): pieces/actions/DeadActions.cpp, ComboAction.cpp.
    l.effect(1021, "bomb blast");
    l.effect(1022, "double bomb blast");
    l.effect(1026, "death light");
    l.effect(1029, "row beam");
    l.effect(1030, "column beam");
    l.effect(1031, "row bomb second blast");
    l.effect(ItemEffects::kHammerBlast, "hammer");
    l.effect(ItemEffects::kShovelBlast, "shovel");
    l.effect(ItemEffects::kStormBlast, "storm");

    // Particle effects.
    l.particle(2003, "swap");  // pieces/actions/SwapAction.cpp, RollAction.cpp
    // The ice, lock, grass, timber and portal numbers come from the classes that own them, so
    // renumbering a particle there changes this list as well.
    l.particle(IceBuff::kBirthParticle, "ice forming");
    l.particle(IceBuff::kBreakParticle, "ice breaking");
    l.particle(LockBuff::kOpenParticle, "lock opening");
    l.particle(GrassObj::kTwoLeftParticle, "grass to two layers");
    l.particle(GrassObj::kOneLeftParticle, "grass to one layer");
    l.particle(GrassObj::kClearedParticle, "grass cleared");
    l.particle(Timber1::kLayerParticle, "timber losing a layer");
    l.particle(Timber1::kBreakParticle, "timber breaking");
    l.particle(10, "black sprite dying");  // pieces/actions/DeadActions.cpp
    l.particle(InDoor::kEnterParticle, "portal entry");
    l.particle(InDoor::kLeaveParticle, "portal exit");
    l.particle(6000, "bullet trail");  // pieces/bullets/Bullet.h

    // The game screen's pools (game/Game.cpp, GameTips.cpp).
    for (const char* name :
         {"BG", "frame", "arrow", "star", "mission", "victory", "failed", "bonus_time", "good",
          "great", "no_moves", "red_light", "miss_complete", "time_begin"}) {
        l.sprite("ui/game/", name, "game screen");
    }
    l.sprite("ui/game/", "floor", "board floor (board/BoardFloor.cpp)");
    l.sprite("ui/game/", "star_bar", "game screen star bar");
    l.sprite("ui/game/", "counter", "game screen counter label");
    // A plain picture rather than a sprite, so the file is named in full with its extension.
    l.file("ui/game/tips_board.opd", "stage tips");
    l.sprite("ui/stage_info/", "mission", "stage tips");
    l.sprite("ui/stage_info/", "mission_info", "stage tips");
    l.sprite("ui/button/", "pause", "game screen pause button");

    // The front end: start screens, world map, stage select and info, the pause, win and lose
    // panels, the small panels and the tutorials (names as the screens ask for them).
    l.sprite("ui/", "logo", "splash and loading screens");
    l.file("ui/cover/bg.opd", "cover");
    l.file("ui/cover/title.opd", "cover");
    // Toggles and push buttons stand together here, because only the presence of the description
    // counts; gameMotions tells them apart by their motions.
    for (const char* name :
         {"main_play", "option", "shop", "top", "close", "left", "right", "play", "back_map", "retry",
          "next_stage", "new_city", "ok", "no", "skip", "music", "sound"}) {
        l.sprite("ui/button/", name, "front-end button");
    }
    for (const char* name : {"gold_bar", "heart_bar", "map", "could"}) {
        l.sprite("ui/world_map/", name, "world map");
    }
    for (const char* name : {"time_bar", "star", "new"}) {
        // The explicit std::string is needed because two character pointers cannot be added.
        l.file(std::string("ui/world_map/") + name + ".opd", "world map");
    }
    for (const char* name : {"panel", "stage_button", "star"}) {
        l.sprite("ui/stage_select/", name, "stage select");
    }
    l.file("ui/stage_select/title.opd", "stage select");
    l.file("ui/stage_select/new.opd", "stage select");
    for (const char* name : {"panel", "star", "dec_life"}) {
        l.sprite("ui/stage_info/", name, "stage info");
    }
    l.file("ui/stage_info/title.opd", "stage info");
    l.file("ui/stage_info/gold.opd", "stage info item slots");
    // One screen's requests. The two lists stay apart because their names turn into different
    // paths.
    struct Panel {
        // Ends in a slash; it also serves as the reason text after a short prefix.
        const char* folder;
        // A sprite name leads to a description in a folder of its own, a texture name to an .opd
        // file directly in the panel's folder.
        std::vector<const char*> sprites, textures;
    };
    const Panel panels[] = {
        {"ui/pause/", {"panel"}, {"title"}},
        {"ui/win/", {"panel", "star"}, {"title", "text", "life", "new_city_text"}},
        {"ui/over/", {"panel"}, {"title", "text"}},
        {"ui/option/", {"panel"}, {"title"}},
        {"ui/dialog/", {"panel"}, {"title", "text"}},
    };
    // For "ui/win/", the sprite "star" becomes the description in base/ui/win/star/, and the
    // texture "text" becomes base/ui/win/text.opd.
    for (const Panel& p : panels) {
        const std::string why = std::string("panel ") + p.folder;
        for (const char* s : p.sprites) l.sprite(p.folder, s, why);
        for (const char* t : p.textures) l.file(std::string(p.folder) + t + ".opd", why);
    }
    // The shop: gold, item, life and swap/time shops, the item pictures (sprite/item/ by the
    // item table's sprite numbers, 100 to 107 in content/world.txt), the slots' marks and the
    // in-game item's aiming overlay.
    const Panel shops[] = {
        {"ui/buy_gold/", {"panel"}, {"title", "icon", "info"}},
        {"ui/buy_item/", {"panel", "item_info"}, {"title", "gold_text", "gold_icon"}},
        {"ui/buy_life/", {"panel"}, {"title", "life_1", "life_full", "info"}},
        {"ui/buy_swap/",
         {"panel"},
         {"swap_title", "swap_text", "swap_icon", "time_title", "time_text", "time_icon"}},
        {"ui/top_list/", {"panel", "board", "crown"},
         {"top_text", "name_text", "score_text", "gold_text", "star_text"}},
    };
    // The same expansion as for the panels above, with "screen" in the reason instead of "panel".
    for (const Panel& p : shops) {
        const std::string why = std::string("screen ") + p.folder;
        for (const char* s : p.sprites) l.sprite(p.folder, s, why);
        for (const char* t : p.textures) l.file(std::string(p.folder) + t + ".opd", why);
    }
    // Both ends count, so eight sprites. gameMotions has the same range and must change along with
    // it.
    for (int n = 100; n <= 107; ++n) l.sprite(SpriteList::kItemFolder, std::to_string(n), "item picture");
    l.sprite("ui/stage_info/", "item_mark", "item slots");
    l.sprite("ui/game/", "skill_BG", "item aiming overlay");
    l.file("ui/game/skill_board.opd", "item aiming overlay");
    for (const char* name : {"buy", "close2", "close3", "top_score", "top_star", "top_gold"}) {
        l.sprite("ui/button/", name, "shop or leaderboard button");
    }

    // The tutorial sprite of every stage that opens a tutorial.
    for (int n : {1001, 1003, 1007, 1013, 1019, 1025, 1031, 2001, 2013, 2025, 3001, 3019, 4001, 5001,
                  6001}) {
        // These are the sprite numbers that gameMotions pairs with step counts. A number added
        // only here is checked for its file but not for its motions.
        l.sprite("ui/teach/", std::to_string(n), "tutorial");
    }

    // Shader programs of the drawing context.
    for (const auto& p : assetkit::ShaderWriter::programs()) {
        // The names come from the shader writer's own table, so a program added there is asked for
        // here without an edit.
        l.file("shaders/" + p.runtime, "drawing context");
    }

    // Music and sounds (the folders of MusicControl; names as the callers play them).
    const std::string music = std::string(MusicControl::kMusicFolder).substr(kBase.size());
    // The folder constants must begin with "base/": substr drops those five characters because
    // file() puts them back.
    const std::string sounds = std::string(MusicControl::kSoundFolder).substr(kBase.size());
    l.file(music + "game_music.mp3", "game screen");
    l.file(music + "world_music.mp3", "world map");
    // The button sound comes from its class and joins the written names, so it too must be a bare
    // file name with its extension.
    for (const char* s :
         {"bomb.mp3", "crash.mp3", "drop_crash.mp3", "grass.mp3", "ice_create.mp3", "ice_dead.mp3",
          "mission.mp3", "row_bomb.mp3", "stage_lost.mp3", "stage_success.mp3", "star_fly.mp3",
          "thunder.mp3", "timber.mp3", "unlock.mp3", "warning.mp3", "hammer.mp3", "shovel.mp3",
          "storm.mp3", OuiButton::kSound}) {
        l.file(sounds + s, "sound effect");
    }
    // Gives drop_crash_1.mp3 to drop_crash_10.mp3, which are separate files from the
    // drop_crash.mp3 listed above.
    for (int n = 1; n <= 10; ++n) {  // pieces/actions/DropAction.cpp: by combo count
        l.file(sounds + "drop_crash_" + std::to_string(n) + ".mp3", "landing sound");
    }

    // The static tables, loaded by the loading screen.
    l.file("data/world_map.data", "world map table");
    l.file("data/stage.data", "stage table");
    l.file("data/item.data", "item table");
    return l.list;
}

// Walks the records in order and turns each one's file number into a path. The fields must be read
// in exactly this order, even the unused ones, because a record has no length of its own to skip
// by. A count of 0 gives an empty list, not none.
std::optional<std::vector<GameResource>> stageTableResources(const std::vector<uint8_t>& table,
                                                             std::string* error) {
    InputStream in;
    in.open(table);
    const int count = in.readInt();
    // The smallest record is 16 bytes: three 4-byte numbers and two empty texts of 2 bytes each.
    // With 40 bytes left, at most 2 records fit, so a count of 3 is refused before the loop
    // starts.
    if (in.failed() || count < 0 || count > in.remaining() / 16) {
        if (error)
            *error = "the stage table's count is wrong or the table is empty";
        return std::nullopt;
    }
    std::vector<GameResource> list;
    for (int i = 0; i < count; ++i) {
        const int id = in.readInt();
        in.readUTF();  // name
        in.readUTF();  // lock
        in.readInt();  // next stage
        // The path uses this number and not the id, which only appears in the reason. Two stages
        // naming the same file give two entries, as this list does not pass through List.
        const int file = in.readInt();
        // Leaves before the entry is added, since the numbers of a cut record mean nothing. The
        // test after the loop then turns this into an error.
        if (in.failed())
            break;
        list.push_back(
            {kBase + "data/stage/" + std::to_string(file) + ".ocg", "stage " + std::to_string(id)});
    }
    if (in.failed()) {
        if (error)
            *error = "the stage table is cut short";
        return std::nullopt;
    }
    return list;
}

// Works like the stage table, but each record ends in a list of varying length, so a second count
// has to be checked inside the loop.
std::optional<std::vector<GameResource>> worldTableResources(const std::vector<uint8_t>& table,
                                                             std::string* error) {
    // A city record holds at least its id, position, sprite, an empty lock text, the next
    // city and the stage count: 26 bytes.
    constexpr int kSmallestCity = 26;
    InputStream in;
    in.open(table);
    const int count = in.readInt();
    // With 60 bytes left, 60 / 26 is 2, so a count of 3 is refused. A count that passes may still
    // prove too large once texts and stage lists take their share, which the checks in the loop
    // catch.
    if (in.failed() || count < 0 || count > in.remaining() / kSmallestCity) {
        if (error)
            *error = "the world map table's count is wrong or the table is empty";
        return std::nullopt;
    }
    std::vector<GameResource> list;
    for (int i = 0; i < count && !in.failed(); ++i) {
        const int id = in.readInt();
        in.readInt();  // x
        in.readInt();  // y
        const int sprite = in.readInt();
        in.readUTF();  // lock
        in.readInt();  // next city
        const int stages = in.readInt();
        if (in.failed())
            break;
        // This count drives the loop below, so it is bounded first: each stage number takes 4
        // bytes, and 12 bytes left allow 3 at most. The error names the city, which the general
        // message at the end could not.
        if (stages < 0 || stages > in.remaining() / 4) {
            if (error)
                *error = "city " + std::to_string(id) + " has a wrong stage count";
            return std::nullopt;
        }
        // The stage numbers are not used, but reading them moves the stream to the next city's id.
        for (int s = 0; s < stages; ++s) in.readInt();
        // City markers are looked up in the same folder as the board pieces.
        const std::string path = kBase + SpriteList::kObjFolder + std::to_string(sprite) + "/" +
                                 FOpenSprite::kDescriptionName;
        // This list is built without List::file, so repeats are looked for here, by full path.
        const bool listed = std::any_of(list.begin(), list.end(),
                                        [&](const GameResource& r) { return r.path == path; });
        if (!listed)  // cities sharing a marker: the first one names it
            list.push_back({path, "marker of city " + std::to_string(id)});
    }
    // Reached after a break as well as after a full pass; the stream's failed state tells the two
    // apart.
    if (in.failed()) {
        if (error)
            *error = "the world map table is cut short";
        return std::nullopt;
    }
    return list;
}

}  // namespace forge

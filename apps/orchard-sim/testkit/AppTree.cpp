// The application's fixture tree.
#include "testkit/AppTree.h"

#include <string>

#include "assetkit/SpriteWriter.h"
#include "assetkit/TableWriter.h"
#include "data/ItemEXC.h"
#include "data/StageEXC.h"
#include "data/WorldMapEXC.h"
#include "fixtures/SpriteFixtures.h"

namespace simtest {

namespace {

using Motions = std::vector<MotionFrames>;

// Builds an in-memory asset tree, keyed by path, that has the sprites, pictures, stage files and
// data tables the application's screens load. Each helper adds one group of screens, and appTree
// runs them all over the runner's own fixture tree. The pictures are plain blocks of one colour,
// so what matters is the paths, motion names, frame counts and sizes. Several names and ids occur
// in more than one helper and must agree, such as the city sprites and the item ids. Writing to a
// path that already has an entry replaces it.
void putSprite(Tree& tree, const std::string& folder, const Motions& motions, uint32_t rgba,
               int side = 2 * AppWorld::kButtonHalf, int half = AppWorld::kButtonHalf) {
    const assetkit::SpriteDescription d = SpriteFixtures::motionSprite(motions, half);
    tree[folder + "data.ofd"] = assetkit::SpriteWriter::write(d);
    for (const auto& picture : d.pictures) {
        // A picture without a file needs no image, and a name shorter than three characters would
        // make the unsigned size() - 3 below wrap round.
        if (picture.noPicture || picture.source.size() < 3)
            continue;
        // The last three characters are taken as the extension and swapped, so a source "a.png"
        // becomes "a.opd" in the sprite's folder.
        const std::string opd =
            folder + picture.source.substr(0, picture.source.size() - 3) + "opd";
        tree[opd] = SpriteFixtures::solidPicture(side, side, rgba);
    }
}

// Unlike putSprite, this takes the full path with its extension and writes a single picture with
// no sprite description beside it.
void putPicture(Tree& tree, const std::string& path, int w, int h, uint32_t rgba) {
    tree[path] = SpriteFixtures::solidPicture(w, h, rgba);
}

// The motions of an ordinary push button, each with its frame count. The two-state buttons, such
// as music and the leaderboard tabs, use "yes" and "no" instead.
const Motions kButton = {{"up", 1}, {"down", 1}, {"press", 2}, {"release", 2}};

void putButtons(Tree& tree) {
    for (const char* name :
         {"main_play", "option", "shop", "top", "close", "left", "right", "play", "back_map",
          "retry", "next_stage", "new_city", "skip", "ok", "no", "buy", "close2"}) {
        putSprite(tree, std::string("base/ui/button/") + name + "/", kButton, 0xE0A040FF);
    }
    // These are toggles, so they get one motion for each state in place of the four in kButton.
    for (const char* name : {"music", "sound"})
        putSprite(tree, std::string("base/ui/button/") + name + "/", {{"yes", 1}, {"no", 1}},
                  0x60C060FF);
}

void putStartScreens(Tree& tree) {
    const int f = AppWorld::kLogoFrames;
    // Each of the four logo motions lasts kLogoFrames, so a test can work out the length of the
    // logo from that constant.
    putSprite(tree, "base/ui/logo/", {{"s1", f}, {"s2", f}, {"s3", f}, {"s4", f}}, 0xFFFFFFFF, 200,
              100);
    putPicture(tree, "base/ui/cover/bg.opd", 640, 960, 0x305030FF);
    putPicture(tree, "base/ui/cover/title.opd", 400, 120, 0xF0D060FF);
}

void putWorldMap(Tree& tree) {
    const std::string map = "base/ui/world_map/";
    putSprite(tree, map + "map/", {{"s1", 1}}, 0x408040FF, 1460, 0);
    putSprite(tree, map + "could/", {{"s1", 2}}, 0xF0F0F0C0, 300, 0);
    putSprite(tree, map + "gold_bar/", {{"s1", 1}}, 0xD0B040FF, 120, 0);
    // One motion for each number from 0 to 5, so the motion name is the number itself.
    putSprite(tree, map + "heart_bar/",
              {{"0", 1}, {"1", 1}, {"2", 1}, {"3", 1}, {"4", 1}, {"5", 1}}, 0xE04060FF, 60,
              AppWorld::kButtonHalf);
    for (const char* name : {"time_bar", "star", "new"})
        putPicture(tree, map + name + ".opd", 40, 20, 0xFFFFFFFF);
    // Folders 3101 to 3103 match the sprite numbers putWorld gives its three cities; a city added
    // there needs its chip here too.
    for (int k = 0; k < 3; ++k) {
        putSprite(tree, "base/sprite/chips/" + std::to_string(3101 + k) + "/",
                  {{"unlock", 2}, {"lock", 1}}, 0xC08040FF);
    }
}

void putStagePanels(Tree& tree) {
    const std::string select = "base/ui/stage_select/";
    putSprite(tree, select + "panel/", {{"s1", 1}}, 0x806040FF, 560, 0);
    // Locked and unlocked stages are two motions of one sprite, as with the city chips.
    putSprite(tree, select + "stage_button/", {{"unlock", 1}, {"lock", 1}}, 0xC0A060FF);
    putSprite(tree, select + "star/", {{"0", 1}, {"1", 1}, {"2", 1}, {"3", 1}}, 0xFFD700FF, 30, 0);
    putPicture(tree, select + "title.opd", 200, 40, 0xFFFFFFFF);
    putPicture(tree, select + "new.opd", 30, 20, 0xFF4040FF);

    const std::string info = "base/ui/stage_info/";
    putSprite(tree, info + "panel/", {{"s1", 1}}, 0x806040FF, 560, 0);
    putSprite(tree, info + "star/", {{"0", 1}, {"1", 1}, {"2", 1}, {"3", 1}}, 0xFFD700FF, 60, 0);
    putSprite(tree, info + "dec_life/", {{"s1", AppWorld::kDecLifeFrames}}, 0xE04060FF, 60, 0);
    // Two word marks and the digits 1 to 9; there is no motion for 0.
    putSprite(tree, info + "item_mark/",
              {{"ok", 1},
               {"buy", 1},
               {"1", 1},
               {"2", 1},
               {"3", 1},
               {"4", 1},
               {"5", 1},
               {"6", 1},
               {"7", 1},
               {"8", 1},
               {"9", 1}},
              0xFFFFFFFF, 20, 0);
    putPicture(tree, info + "title.opd", 120, 40, 0xFFFFFFFF);
    putPicture(tree, info + "gold.opd", 20, 20, 0xFFD700FF);
    // The mission descriptions the mission list names.
    putSprite(tree, info + "mission_info/",
              {{"jewel", 1}, {"timber", 1}, {"cherry", 1}, {"grass", 1}, {"score", 1}}, 0xFFFFFFFF,
              40, 0);
    // These eight ids are the ones putWorld writes to the item table, so a new item has to be
    // added in both places.
    for (int id = 100; id <= 107; ++id)
        putSprite(tree, "base/sprite/item/" + std::to_string(id) + "/", {{"s1", 1}}, 0x40A0E0FF, 60,
                  AppWorld::kButtonHalf);
}

void putResultPanels(Tree& tree) {
    // Every group gets the same panel and the same four picture names, which makes 5 panels and 20
    // pictures; the stars of the win panel are added separately below.
    for (const char* group : {"pause", "win", "over", "option", "dialog"}) {
        const std::string folder = std::string("base/ui/") + group + "/";
        putSprite(tree, folder + "panel/", {{"s1", 1}}, 0x604020FF, 560, 0);
        for (const char* name : {"title", "text", "life", "new_city_text"})
            putPicture(tree, folder + name + ".opd", 160, 40, 0xFFFFFFFF);
    }
    putSprite(tree, "base/ui/win/star/", {{"0", 1}, {"1", 1}, {"2", 1}, {"3", 1}}, 0xFFD700FF, 120,
              0);
    // All four teaching motions share the length kTeachFrames, so tests can time them from the
    // constant.
    const int f = AppWorld::kTeachFrames;
    putSprite(tree, "base/ui/teach/1001/", {{"s1", f}, {"s2", f}, {"s3", f}, {"s4", f}}, 0x000000A0,
              200, 0);
}

// The gold, life and item shops: their panels and pictures; the in-game item's aiming
// overlay.
void putShopPanels(Tree& tree) {
    // The three shops share one set of names, so each folder holds all seven pictures.
    for (const char* group : {"buy_gold", "buy_life", "buy_item"}) {
        const std::string folder = std::string("base/ui/") + group + "/";
        putSprite(tree, folder + "panel/", {{"s1", 1}}, 0x604020FF, 560, 0);
        for (const char* name :
             {"title", "icon", "info", "life_1", "life_full", "gold_icon", "gold_text"})
            putPicture(tree, folder + name + ".opd", 60, 40, 0xFFD700FF);
    }
    // The motion names are the item names of putWorld's item table, spelled the same way including
    // case.
    putSprite(tree, "base/ui/buy_item/item_info/",
              {{"rowBomb", 1},
               {"colBomb", 1},
               {"bomb", 1},
               {"colorful", 1},
               {"swap", 1},
               {"hammer", 1},
               {"shovel", 1},
               {"storm", 1}},
              0xFFFFFFFF, 40, 0);
    putSprite(tree, "base/ui/game/skill_BG/", {{"s1", 2}}, 0xFFE08A40, 40, 0);
    putPicture(tree, "base/ui/game/skill_board.opd", 360, 128, 0x7A4A25FF);
}

// The winnable stage with one more event that carries kReward. Every city stage file gets these
// same bytes, so the city stages differ only in id and table row.
std::vector<uint8_t> cityStage() {
    assetkit::StageModel s = treeStage(kWinnableStage);
    s.events.push_back({19, 0, {AppWorld::kReward}});
    return stageBytes(s);
}

void putWorld(Tree& tree) {
    std::vector<excworldmap> cities;
    std::vector<stageexc> stages;
    // The third city has a single stage, while the sizes of the first two come from AppWorld.
    const int counts[3] = {AppWorld::kFirstCityStages, AppWorld::kSecondCityStages, 1};
    for (int k = 0; k < 3; ++k) {
        excworldmap city;
        city.id = k + 1;
        city.x = AppWorld::kCityX[k];
        city.y = AppWorld::kCityY[k];
        city.sprite = 3101 + k;
        // Only the first city starts open.
        city.lock = k == 0 ? "no" : "yes";
        // Cities link to the next by id, 1 to 2 to 3, and 0 ends the chain.
        city.nextCity = k < 2 ? k + 2 : 0;
        for (int i = 0; i < counts[k]; ++i) {
            // City 1 numbers its stages from 100, city 2 from 200 and city 3 from 300, so a city
            // must stay below 101 stages or its ids would run into the next city's.
            const int id = (k + 1) * 100 + i;
            city.stageList.push_back(id);
            stageexc stage;
            stage.id = id;
            stage.name = std::to_string(i + 1);
            // Of the city stages only kFirstStage starts unlocked.
            stage.lock = id == AppWorld::kFirstStage ? "no" : "yes";
            // The chain stays within one city: in a city of three stages, 100 leads to 101, 101 to
            // 102, and 102 has 0.
            stage.nextStage = i + 1 < counts[k] ? id + 1 : 0;
            // The file number is the stage id, which has to match the name of the .ocg file
            // written below.
            stage.file = id;
            stages.push_back(stage);
            tree["base/data/stage/" + std::to_string(id) + ".ocg"] = cityStage();
        }
        cities.push_back(city);
    }
    // The runner's own stages stay in the table, outside every city.
    for (int id : {kWinnableStage, kImpossibleStage, kTimedStage, kNoMissionStage, kLargeStage})
        stages.push_back({id, std::to_string(id), "no", 0, id});
    // Both tables are written only now, when the loops have collected every row; a table of the
    // same path from the base tree is replaced whole, not merged.
    tree["base/data/world_map.data"] = assetkit::TableWriter::writeWorldMap(cities);
    tree["base/data/stage.data"] = assetkit::TableWriter::writeStages(stages);
    const char* names[] = {"rowBomb", "colBomb", "bomb",   "colorful",
                           "swap",    "hammer",  "shovel", "storm"};
    std::vector<itemexc> items;
    // Item ids run from 100 to 107 in the order of names, so reordering the names changes which id
    // each item has.
    for (int i = 0; i < 8; ++i) items.push_back({100 + i, 100 + i, names[i], 300, 550, 1200});
    tree["base/data/item.data"] = assetkit::TableWriter::writeItems(items);
}

}  // namespace

// The leaderboards: the close button and the three tabs, the panel, row plate and crowns of
// the top-list pool, and its column heads.
void putLeaderboards(Tree& tree) {
    // The close button is a push button with kButton's motions, whereas the three tabs below
    // switch between "yes" and "no".
    putSprite(tree, "base/ui/button/close3/", kButton, 0xE0A040FF);
    for (const char* name : {"top_score", "top_star", "top_gold"})
        putSprite(tree, std::string("base/ui/button/") + name + "/", {{"yes", 1}, {"no", 1}},
                  0x4080E0FF);
    const std::string top = "base/ui/top_list/";
    putSprite(tree, top + "panel/", {{"s1", 1}, {"s2", 1}}, 0x203050C0, 40, 0);
    putSprite(tree, top + "board/", {{"s1", 1}}, 0x304060FF, 40, 0);
    // One crown motion for each of the numbers 1 to 3.
    putSprite(tree, top + "crown/", {{"1", 1}, {"2", 1}, {"3", 1}}, 0xF0C020FF, 16, 8);
    for (const char* name : {"top_text", "name_text", "score_text", "gold_text", "star_text"})
        putPicture(tree, top + name + ".opd", 60, 20, 0xFFFFFFFF);
}

// Starts from the runner's fixture tree, so its entries remain available unless a helper writes
// the same path. That tree must come first, as the helpers only add to or overwrite what they are
// given. Each call returns a separate tree that the caller may change freely.
Tree appTree() {
    Tree tree = fixtureTree();
    putButtons(tree);
    putLeaderboards(tree);
    putStartScreens(tree);
    putWorldMap(tree);
    putStagePanels(tree);
    putResultPanels(tree);
    putShopPanels(tree);
    putWorld(tree);
    return tree;
}

}  // namespace simtest

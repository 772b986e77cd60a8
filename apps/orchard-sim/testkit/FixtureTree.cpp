// The fixture asset tree.
#include "testkit/FixtureTree.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "assetkit/FontWriter.h"
#include "assetkit/OpdWriter.h"
#include "assetkit/ParticleWriter.h"
#include "assetkit/ShaderWriter.h"
#include "assetkit/SpriteWriter.h"
#include "assetkit/TableWriter.h"
#include "board/BoardFloor.h"
#include "engine/Files.h"
#include "fixtures/BoardFixtures.h"
#include "fixtures/SpriteFixtures.h"
#include "pieces/buffs/IceBuff.h"
#include "pieces/buffs/LockBuff.h"
#include "pieces/bullets/Bullet.h"
#include "pieces/emitters/CherryDoor.h"
#include "pieces/emitters/PortalDoors.h"
#include "pieces/items/ItemEffects.h"
#include "pieces/objects/BlackSprite.h"
#include "pieces/objects/CherryObj.h"
#include "pieces/objects/GrassObj.h"
#include "pieces/objects/StoneObj.h"
#include "pieces/objects/Timber1.h"
#include "pieces/objects/TimeBomb.h"
#include "rules/MissionEvents.h"
#include "sprite/SpriteList.h"

namespace simtest {

namespace {

// Builds a complete small asset tree in memory, as a map from file path to file bytes. Each put
// function adds one family of files to the Tree it is handed, and fixtureTree runs them in turn
// before adding the stage files and the stage table. A stage starts as the board from openBoard,
// gains its rules as event records from the add functions, and becomes bytes in stageBytes. The
// finished map goes either to an in-memory file layer through putTree or to disk through
// writeTree. Writing a path twice keeps the later bytes, so two families must not share a path by
// accident.
const uint32_t kColours[7] = {0x808080FF, 0xE03030FF, 0x30C040FF, 0x3060E0FF,
                              0xE0D030FF, 0xA040C0FF, 0xF08020FF};

// Binary mode keeps the bytes as they are on every platform. A file that cannot be opened gives an
// empty string and no error.
std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A sprite folder: its description and a solid picture of the given size for its bitmap.
void putSprite(Tree& tree, const std::string& folder, const assetkit::SpriteDescription& d,
               uint32_t rgba, int side = SpriteFixtures::kPictureSide) {
    // The folder must end in a slash, since file names are appended to it directly.
    tree[folder + "data.ofd"] = assetkit::SpriteWriter::write(d);
    for (const auto& picture : d.pictures) {
        // Entries without a bitmap need no file. The length test also keeps size() - 3 below from
        // wrapping round to a huge unsigned value.
        if (picture.noPicture || picture.source.size() < 3)
            continue;
        // Only the three letters of the extension are replaced and the dot stays, so a source
        // "body.png" is stored as "body.opd".
        const std::string opd =
            folder + picture.source.substr(0, picture.source.size() - 3) + "opd";
        // Every picture of a sprite gets the same solid square; pictures that name the same source
        // simply write the same bytes again.
        tree[opd] = SpriteFixtures::solidPicture(side, side, rgba);
    }
}

// Shorthand for a sprite given as motion names with their frame counts. The half size is separate
// from the bitmap's side given to putSprite, so a caller that changes one may need to change the
// other.
assetkit::SpriteDescription motions(const std::vector<MotionFrames>& list, int half = 30) {
    return SpriteFixtures::motionSprite(list, half);
}

void putPieces(Tree& tree) {
    // One description serves all the pieces below; only the folder and the colour differ between
    // them.
    const assetkit::SpriteDescription piece = motions({{"stand", BoardMotions::kStand},
                                                       {"touch", BoardMotions::kTouch},
                                                       {"bounce", BoardMotions::kBounce},
                                                       {"dead", BoardMotions::kDead},
                                                       {"birth", BoardMotions::kBirth}});
    // Four families of six colours: 1000 to 1005, 1010 to 1015, 1020 to 1025 and 1030 to 1035.
    for (int first : {1000, 1010, 1020, 1030}) {
        for (int k = 0; k < 6; ++k) {
            // Folder offsets count from 0 but colour numbers from 1, so k + 1 skips the grey at
            // index 0: folder 1000 is red, and so are 1010, 1020 and 1030.
            putSprite(tree, "base/sprite/chips/" + std::to_string(first + k) + "/", piece,
                      kColours[k + 1]);
        }
    }
    putSprite(tree, "base/sprite/chips/1040/", piece, 0xFFFFFFFF);
    // An empty reach list gives this blast no cells to hit, and it lasts a single frame.
    putSprite(tree, "base/sprite/effect/1026/", SpriteFixtures::blastSprite({}, 1), 0xFFFFFF40);
    // The cells come from BoardBlasts::reach, so these sprites follow the board fixtures' table
    // instead of keeping a second copy of it here.
    for (int id : {1021, 1022, 1029, 1030, 1031}) {
        putSprite(tree, "base/sprite/effect/" + std::to_string(id) + "/",
                  SpriteFixtures::blastSprite(BoardBlasts::reach(id), BoardMotions::kBlast),
                  0xFFFFFF40);
    }
}

void putScreen(Tree& tree) {
    const std::string game = "base/ui/game/";
    // The background's 1200 square is larger than the 640 x 960 logical screen in both directions.
    // The frame after it is fully transparent, so it hides nothing.
    putSprite(tree, game + "BG/", motions({{"s1", 1}}), 0x204020FF, 1200);
    putSprite(tree, game + "frame/", motions({{"s1", 1}}), 0x00000000, 2);
    putSprite(tree, game + "victory/", motions({{"s1", TreeMotions::kVictory}}), 0xFFD700FF, 200);
    putSprite(tree, game + "failed/", motions({{"s1", TreeMotions::kFailed}}), 0x800000FF, 200);
    putSprite(tree, game + "no_moves/", motions({{"s1", TreeMotions::kNoMoves}}), 0x8080FFFF, 200);
    // These three banners share one length, so a test can wait the same kBanner frames for
    // whichever appears.
    for (const char* name : {"good", "great", "bonus_time"}) {
        putSprite(tree, game + name + "/", motions({{"s1", TreeMotions::kBanner}}), 0xFFFFFFFF,
                  120);
    }
    putSprite(tree, game + "red_light/", motions({{"s1", 2}}), 0xFF000040, 60);
    putSprite(tree, game + "miss_complete/", motions({{"s1", 2}}), 0xFFFFFFFF, 60);
    putSprite(tree, game + "time_begin/", motions({{"s1", TreeMotions::kTimeBegin}}), 0xFFFFFFFF,
              120);
    putSprite(tree, game + "arrow/",
              motions({{"up", TreeMotions::kArrow},
                       {"down", TreeMotions::kArrow},
                       {"left", TreeMotions::kArrow},
                       {"right", TreeMotions::kArrow}}),
              0xFFFFFFFF, 20);
    // The motions are named by the digits 0 to 3, not by words.
    putSprite(tree, game + "star/", motions({{"0", 1}, {"1", 1}, {"2", 1}, {"3", 1}}), 0xFFD700FF,
              30);
    putSprite(tree, game + "star_bar/", motions({{"fill", 1}}), 0xFFD700FF, 16);
    putSprite(tree, game + "counter/", motions({{"moves", 1}, {"time", 1}}), 0xFFFFFFFF, 12);
    // The board's floor, clear, so that the frames show the board's pieces on the background.
    std::vector<MotionFrames> floor;
    // Walks the enum from 0 up to KIND_COUNT and asks BoardFloor for each name, so a kind added
    // before KIND_COUNT gets its motion here without an edit. This relies on the kinds being
    // numbered without gaps.
    for (int k = 0; k < BoardFloor::KIND_COUNT; ++k)
        floor.push_back({BoardFloor::motionName(static_cast<BoardFloor::Kind>(k)), 1});
    putSprite(tree, game + "floor/", motions(floor), 0x00000000, 66);
    // Shared by the game screen's and the stage info's mission icons, so a new mission name has to
    // be added only once.
    const std::vector<MotionFrames> missionMotions = {{"red", 1},    {"green", 1},  {"blue", 1},
                                                      {"yellow", 1}, {"purple", 1}, {"timber", 1},
                                                      {"cherry", 1}, {"grass", 1},  {"score", 1}};
    putSprite(tree, game + "mission/", motions(missionMotions), 0xFFFFFFFF, 40);
    // A bare picture with no data.ofd beside it, which is why it bypasses putSprite.
    tree[game + "tips_board.opd"] = SpriteFixtures::solidPicture(400, 200, 0x402010FF);
    putSprite(tree, "base/ui/stage_info/mission/", motions(missionMotions), 0xFFFFFFFF, 40);
    putSprite(tree, "base/ui/stage_info/mission_info/", motions({{"collect", 1}}), 0xFFFFFFFF);
    // Half size 40 goes with a bitmap 80 on a side, so the picture and the shape agree.
    putSprite(tree, "base/ui/button/pause/",
              motions({{"up", 1}, {"down", 1}, {"press", 2}, {"release", 2}}, 40), 0xC0C0C0FF, 80);
    putSprite(tree, "base/ui/loading/", motions({{"s1", 4}}), 0xFFFFFFFF, 40);
    putSprite(tree, "base/ui/waiting/", motions({{"s1", 4}}), 0xFFFFFFFF, 40);
    // Each folder is paired with its number of pictures. The files are numbered from 0, so a set
    // of 11 runs from 0.opd to 10.opd, and a set of 10 has nothing beyond 9.opd.
    const std::pair<const char*, int> digitSets[] = {
        {"num1", 10},       {"num2", 15},      {"num3", 15},     {"num4", 10},
        {"num5", 10},       {"num_map", 11},   {"num_time", 11}, {"num_score", 15},
        {"num_score2", 15}, {"num_stage", 10}, {"num_shop", 15}, {"num_white", 10},
        {"num_target", 10}};
    for (const auto& [folder, count] : digitSets) {
        for (int i = 0; i < count; ++i) {
            tree["base/number/" + std::string(folder) + "/" + std::to_string(i) + ".opd"] =
                SpriteFixtures::solidPicture(12, 18, 0xFFFFFFFF);
        }
    }
}

// Obstacles, buffs, time bombs, doors, the score mission's icon and the item blasts, with the
// motion names the pieces play, so a stage that holds them loads every sprite it asks for.
void putObstacles(Tree& tree) {
    // Takes the sprite numbers from the piece classes' own constants at the calls below, so a
    // renumbered piece still finds its folder.
    const auto chip = [&tree](int n, const assetkit::SpriteDescription& d, uint32_t rgba) {
        putSprite(tree, "base/sprite/chips/" + std::to_string(n) + "/", d, rgba);
    };
    // The same five motions as the jars in putPieces, for the cherry, the black sprite and the
    // time bombs. A motion added to one list probably belongs in the other.
    const assetkit::SpriteDescription pieceLike = motions({{"stand", BoardMotions::kStand},
                                                           {"touch", BoardMotions::kTouch},
                                                           {"bounce", BoardMotions::kBounce},
                                                           {"dead", BoardMotions::kDead},
                                                           {"birth", BoardMotions::kBirth}});
    chip(StoneObj::kSprite, motions({{"stand", 1}}), 0x707070FF);
    // One stand motion for each layer of grass, three in all; the timber below has two.
    chip(GrassObj::kSprite, motions({{"stand", 1}, {"stand2", 1}, {"stand3", 1}, {"dead", 3}}),
         0x208020FF);
    chip(Timber1::kSprite, motions({{"stand", 1}, {"stand2", 1}, {"dead", 3}}), 0x806030FF);
    chip(LockBuff::kSprite, motions({{"stand", 1}, {"dead", 3}}), 0xC0A040FF);
    chip(IceBuff::kSprite, motions({{"birth", 2}, {"stand", 1}, {"dead", 3}}), 0xC0E0FF80);
    chip(CherryObj::kSprite, pieceLike, 0xC00040FF);
    chip(BlackSprite::kSprite, pieceLike, 0x101010FF);
    // Colours count from 1, so the bombs take kSpriteBase + 1 to kSpriteBase + 6 and the base
    // number itself gets no sprite here.
    for (int c = 1; c <= 6; ++c) chip(TimeBomb::kSpriteBase + c, pieceLike, kColours[c]);
    for (int n : {InDoor::kSprite, OutDoor::kSprite, CherryDoor::kSprite})
        chip(n, motions({{"stand", 2}}), 0x40C0C0FF);
    chip(MissionScoreEvent::kIconSprite, motions({{"stand", 1}}), 0xFFD700FF);

    const std::string effect = "base/sprite/effect/";
    // The single offset (0, 0) limits the hammer to the cell it strikes.
    putSprite(tree, effect + std::to_string(ItemEffects::kHammerBlast) + "/",
              SpriteFixtures::blastSprite({{0, 0}}, BoardMotions::kBlast), 0xFFFFFF40);
    putSprite(tree, effect + std::to_string(ItemEffects::kShovelBlast) + "/",
              SpriteFixtures::rowBlast(8, BoardMotions::kBlast), 0xFFFFFF40);
    // The storm only rearranges the board: no polygon, so it removes nothing.
    putSprite(tree, effect + std::to_string(ItemEffects::kStormBlast) + "/",
              SpriteFixtures::blastSprite({}, BoardMotions::kBlast), 0xFFFFFF40);
}

// Every particle effect the pieces start: a few small soft dots each, in the effect's colour.
// The spreads are not zero on purpose: emission draws from the game's random generator as the
// real effects do, so the fixture games also cover that interplay.
void putParticles(Tree& tree) {
    // Particle number and colour as 0xRRGGBB without alpha, unlike the RGBA values used for the
    // sprites. The bare numbers 2003 and 10 have no constant here, so they must be kept equal to
    // those in the files named beside them.
    const std::pair<int, uint32_t> effects[] = {
        {2003, 0xFFF0C0},  // swap (pieces/actions/SwapAction.cpp, RollAction.cpp)
        {IceBuff::kBirthParticle, 0xC0E0FF},
        {IceBuff::kBreakParticle, 0xC0E0FF},
        {LockBuff::kOpenParticle, 0xE0C040},
        {GrassObj::kTwoLeftParticle, 0x40C040},
        {GrassObj::kOneLeftParticle, 0x40C040},
        {GrassObj::kClearedParticle, 0x40C040},
        {Timber1::kLayerParticle, 0xA07040},
        {Timber1::kBreakParticle, 0xA07040},
        {10, 0x8040A0},  // black sprite dying (pieces/actions/DeadActions.cpp)
        {InDoor::kEnterParticle, 0x40E0E0},
        {InDoor::kLeaveParticle, 0x40E0E0},
        {Bullet::kTrailParticle, 0xFFA040}};
    constexpr int kDot = 4;
    // One white-to-clear shape would serve as well as many: every effect shares this dot and
    // differs only in its number and tint.
    const std::vector<uint8_t> dot = assetkit::ParticleWriter::roundDotRGBA(kDot);
    for (const auto& [id, rgb] : effects) {
        assetkit::ParticleSpec p;
        p.xVar = p.yVar = 10;
        p.maxParticle = 4;
        p.emissionRate = 120;
        p.life = 250;
        p.lifeVar = 100;
        p.startSize = 8;
        p.startSizeVar = 4;
        p.finishSize = 2;
        p.flyAngleVar = 360;
        p.speed = 60;
        p.speedVar = 40;
        // Start and finish colours are equal, so a particle keeps its tint for life. For example,
        // 0xE0C040 splits into red 224, green 192 and blue 64. Red needs no mask because the
        // values have only 24 bits.
        p.startRed = p.finishRed = static_cast<int>(rgb >> 16);
        p.startGreen = p.finishGreen = static_cast<int>((rgb >> 8) & 0xFF);
        p.startBlue = p.finishBlue = static_cast<int>(rgb & 0xFF);
        tree["base/particles/" + std::to_string(id) + ".opt"] =
            assetkit::ParticleWriter::writeRGBA(p, dot.data(), kDot, kDot);
    }
}

// The text font: digits and capital letters as 5 x 7 shapes in 8 x 8 matrices (each row a hex
// byte, top row first, bit 4 the leftmost pixel); small letters share the capitals' shapes.
void putFont(Tree& tree) {
    // Each string is 14 hex digits, two for each of the 7 rows. In '1' the top row is 04, binary
    // 00100, which lights the middle pixel alone.
    static const std::pair<char, const char*> shapes[] = {
        {'0', "0E11131519110E"}, {'1', "040C040404040E"}, {'2', "0E11010204081F"},
        {'3', "1F02040201110E"}, {'4', "02060A121F0202"}, {'5', "1F101E0101110E"},
        {'6', "0608101E11110E"}, {'7', "1F010204080808"}, {'8', "0E11110E11110E"},
        {'9', "0E11110F01020C"}, {'A', "0E11111F111111"}, {'B', "1E11111E11111E"},
        {'C', "0E11101010110E"}, {'D', "1C12111111121C"}, {'E', "1F10101E10101F"},
        {'F', "1F10101E101010"}, {'G', "0E11101711110F"}, {'H', "1111111F111111"},
        {'I', "0E04040404040E"}, {'J', "0702020202120C"}, {'K', "11121418141211"},
        {'L', "1010101010101F"}, {'M', "111B1515111111"}, {'N', "11111915131111"},
        {'O', "0E11111111110E"}, {'P', "1E11111E101010"}, {'Q', "0E11111115120D"},
        {'R', "1E11111E141211"}, {'S', "0F10100E01011E"}, {'T', "1F040404040404"},
        {'U', "1111111111110E"}, {'V', "11111111110A04"}, {'W', "1111111515150A"},
        {'X', "11110A040A1111"}, {'Y', "1111110A040404"}, {'Z', "1F01020408101F"}};
    constexpr int kSide = 8;
    assetkit::FontSpec font;
    font.matrixSize = kSide;
    font.fullWidth = kSide;
    font.halfHeight = kSide / 2;
    for (const auto& [character, rows] : shapes) {
        // Starts blank on every pass, so no pixels carry over from the previous character.
        std::vector<uint8_t> coverage(kSide * kSide, 0);
        for (int row = 0; row < 7; ++row) {
            // Cuts out the row's two hex digits: row 1 of '7' is characters 2 and 3, "01", which
            // gives 1.
            const int bits = std::stoi(std::string(rows + 2 * row, 2), nullptr, 16);
            for (int col = 0; col < 5; ++col) {
                // Column 0 tests bit 4 and column 4 tests bit 0. The + 1 below leaves a blank
                // column on the left: for '7', row 1, only column 4 is set, which lands at 1 * 8 +
                // 4 + 1 = 13.
                if (bits & (0x10 >> col))
                    coverage[static_cast<size_t>(row * kSide + col + 1)] = 255;
            }
        }
        const std::vector<uint8_t> matrix = assetkit::FontWriter::packGlyph(coverage.data(), kSide);
        font.glyphs.push_back({character, 0, matrix});
        // Adds the same matrix under the small letter's code, so 'G' also serves as 'g'. Digits
        // have no second form and are skipped.
        if (character >= 'A' && character <= 'Z')
            font.glyphs.push_back({character - 'A' + 'a', 0, matrix});
    }
    // The game names its files relative to base/, so the tree's key needs that prefix in front of
    // the constant.
    tree["base/" + std::string(SpriteList::kFontPath)] = assetkit::FontWriter::write(font);
}

// Shaders are the one part read from disk. The folder is fixed at compile time through
// ORCHARD_SOURCE_DIR, so the source tree must still be there when this runs.
void putShaders(Tree& tree) {
    const std::string dir = std::string(ORCHARD_SOURCE_DIR) + "/content/shaders/";
    for (const auto& p : assetkit::ShaderWriter::programs()) {
        // The vertex and fragment sources of a program are joined into one text, stored under its
        // runtime name and not its source name.
        const std::string text = assetkit::ShaderWriter::write(readText(dir + p.source + ".vert"),
                                                               readText(dir + p.source + ".frag"));
        tree["base/shaders/" + p.runtime] = std::vector<uint8_t>(text.begin(), text.end());
    }
}

}  // namespace

// Needs at least 2 rows and 2 columns to have a playable cell, because row 0 and column 0 stay
// closed. A 6 x 6 call gives 36 cells, of which 5 x 5 = 25 are playable and hold a piece.
assetkit::StageModel openBoard(int rows, int cols, const std::vector<int>& colors) {
    assetkit::StageModel s;
    s.header = 1;
    s.rows = rows;
    s.cols = cols;
    // Everything starts closed; the loops below begin at 1 and so never open row 0 or column 0.
    s.cells.assign(static_cast<size_t>(rows * cols), 0);
    for (int r = 1; r < rows; ++r) {
        for (int c = 1; c < cols; ++c) {
            s.cell(r, c) = 1;
            s.pieces.push_back({13, r, c, 0});
        }
    }
    // Rows count upwards, so rows - 1 is the top row, where the entrances stand.
    for (int c = 1; c < cols; ++c) s.builders.push_back({1, rows - 1, c});
    // One flag for each of six colours, with colour c at index c - 1: {1, 2, 3} gives 1, 1, 1, 0,
    // 0, 0. Colours must lie in 1 to 6, as anything else indexes outside the list; a repeated
    // colour changes nothing.
    std::vector<int> flags(6, 0);
    for (int c : colors) flags[static_cast<size_t>(c - 1)] = 1;
    s.events.push_back({20, 0, flags});
    return s;
}

// Like the other add functions, this appends a record and does not look for an earlier one, so
// call it once per stage.
void addSwaps(assetkit::StageModel& s, int swaps) {
    s.events.push_back({2, 0, {swaps}});
}

// The time is in milliseconds: the timed stage's 60 s is passed as 60000.
void addTime(assetkit::StageModel& s, int millis) {
    s.events.push_back({1, 0, {millis}});
}

// The colour is folded into the record's kind: colour 1 is kind 10 and colour 3 is kind 12.
void addColorMission(assetkit::StageModel& s, int color, int target) {
    s.events.push_back({10 + color - 1, 0, {target}});
}

void addScoreTable(assetkit::StageModel& s) {
    s.events.push_back({4, 0, {10, 20, 30, 40, 50, 60}});
}

void addStars(assetkit::StageModel& s, int threshold) {
    s.events.push_back({6, 0, {threshold}});
}

assetkit::StageModel treeStage(int id) {
    // Handled first because it needs its own larger board; the other stages share the 6 x 6 model
    // built after it.
    if (id == kLargeStage) {
        assetkit::StageModel s = openBoard(10, 10, {1, 2, 3, 4, 5});
        addScoreTable(s);
        addSwaps(s, 40);
        addStars(s, 5000);
        addColorMission(s, 1, 60);
        return s;
    }
    assetkit::StageModel s = openBoard(6, 6, {1, 2, 3});
    addScoreTable(s);
    switch (id) {
        case kWinnableStage:
            addSwaps(s, 15);
            addStars(s, 3000);
            addColorMission(s, 1, 40);
            break;
        case kImpossibleStage:
            addSwaps(s, 1);
            addStars(s, 600);
            addColorMission(s, 1, 999);
            break;
        // Limited by time in place of swaps, so it gets no swap record.
        case kTimedStage:
            addTime(s, 60000);
            addStars(s, 600);
            addColorMission(s, 3, 5);
            break;
        // Takes kNoMissionStage and also any unknown id, which therefore yields a playable stage
        // with 10 swaps, no stars and no mission, not an error.
        default:
            addSwaps(s, 10);
            break;
    }
    return s;
}

std::vector<uint8_t> stageBytes(const assetkit::StageModel& s) {
    return assetkit::StageWriter::write(s);
}

Tree fixtureTree() {
    Tree tree;
    putPieces(tree);
    putScreen(tree);
    putObstacles(tree);
    putParticles(tree);
    putFont(tree);
    putShaders(tree);
    std::vector<stageexc> stages;
    // A new stage id must be added to this list to get both its table row and its file; a case in
    // treeStage alone is not enough.
    for (int id : {kWinnableStage, kImpossibleStage, kTimedStage, kNoMissionStage, kLargeStage}) {
        stageexc e;
        e.id = id;
        e.name = std::to_string(id);
        e.lock = "no";
        // The file number must match the name written below: stage 3 has file 3 and is stored as
        // base/data/stage/3.ocg.
        e.file = id;
        stages.push_back(e);
        tree["base/data/stage/" + std::to_string(id) + ".ocg"] = stageBytes(treeStage(id));
    }
    // Written after the loop, once the list holds a row for every stage.
    tree["base/data/stage.data"] = assetkit::TableWriter::writeStages(stages);
    return tree;
}

void putTree(const Tree& tree, engine::MemoryFiles& files) {
    for (const auto& [path, bytes] : tree) files.put(path, bytes);
}

// Stops at the first file that fails and leaves those already written in place. Files under root
// that are not in the tree are not removed, so use an empty folder for an exact copy.
bool writeTree(const Tree& tree, const std::string& root, std::string& error) {
    namespace fs = std::filesystem;
    for (const auto& [path, bytes] : tree) {
        const fs::path file = fs::path(root) / path;
        std::error_code ec;
        // The error code is not checked here: if the folder cannot be made, opening the file fails
        // too, and the test after the write reports it with the path.
        fs::create_directories(file.parent_path(), ec);
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            error = "cannot write " + file.string();
            return false;
        }
    }
    return true;
}

}  // namespace simtest

// The stage loader on stage files written with assetkit: events of every kind with their
// payload lengths, the map's row order, every kind of every object list (unknown kinds keep
// their full record), the two passes of the piece list, and the refusal of damaged stages.
#include <gtest/gtest.h>

#include <memory>

#include "board/MapLayer.h"
#include "board/ObjControl.h"
#include "board/OpenWorld.h"
#include "board/World.h"
#include "engine/Log.h"
#include "fixtures/BoardFixtures.h"
#include "fixtures/StageFixtures.h"
#include "frame/Util.h"
#include "pieces/buffs/Buff.h"
#include "pieces/emitters/PortalDoors.h"
#include "pieces/objects/GameObjBase.h"
#include "pieces/objects/GrassObj.h"
#include "pieces/objects/ObjType.h"
#include "pieces/objects/Timber1.h"
#include "pieces/objects/TimeBomb.h"
#include "rules/ColorEvent.h"
#include "rules/ComboEvent.h"
#include "rules/EventControl.h"
#include "rules/GoldEvents.h"
#include "rules/MissionEvents.h"
#include "rules/MoveEvents.h"
#include "rules/OneJarScoreEvent.h"
#include "rules/ScoreEvents.h"

using assetkit::StageModel;
using stagetest::bytesOf;
using stagetest::kPath;
using stagetest::openStage;

namespace {

// Each test writes a stage into the in-memory files, loads it, and checks the registries and the
// report that the loader filled. The world made from the loaded layers stays alive in the fixture
// so that the objects can be examined after the load.
class StageLoader : public ::testing::Test {
protected:
    // The loader is handed a pointer to a member of this fixture, so TearDown has to take it back
    // before the fixture is destroyed.
    void SetUp() override { OpenWorld::setReport(&report); }
    void TearDown() override {
        world.reset();
        OpenWorld::setReport(nullptr);
    }

    // Stores the bytes under the one stage path, replacing the previous stage, and returns whether
    // the loader accepted them. A refusal must give three null layers, never a partial set.
    bool loadBytes(const std::vector<uint8_t>& bytes) {
        board.files().put(kPath, bytes);
        const std::array<WorldBase*, 3> layers = OpenWorld::load(kPath);
        if (layers[0] == nullptr) {
            EXPECT_EQ(layers[1], nullptr);
            EXPECT_EQ(layers[2], nullptr);
            return false;
        }
        // The old world, if there is one, is destroyed only after the new stage has been loaded.
        // Tests that load several stages therefore reset world between them, so that two stages do
        // not share the registries.
        world = std::make_unique<World>(layers);
        return true;
    }
    bool load(const StageModel& s) { return loadBytes(bytesOf(s)); }

    // Types in registry order, which lets a test check the order of the events as well as their
    // presence.
    std::vector<int> eventTypes() const {
        std::vector<int> types;
        for (EventBase* e : EventControl::getEventList()) types.push_back(e->getType());
        return types;
    }
    template <typename E>
    E* event(int type) const {
        // The cast is unchecked: E has to be the class registered under this type. An absent event
        // gives null, so callers that dereference the result rely on the stage having built it.
        return static_cast<E*>(EventControl::getEvent(type));
    }

    // Members are destroyed in reverse order, so world goes first and board, which it was loaded
    // from, last.
    BoardFixture board;
    engine::ScopedLogCapture capture;
    StageLoadReport report;
    std::unique_ptr<World> world;
};

TEST_F(StageLoader, BuildsTheEventOfEveryKindWithItsPayload) {
    StageModel s = openStage();
    // Each record is kind, reserved field, payload. Kind 4 carries six values; kinds 7, 8 and 9
    // and the unknown kinds 0, 21, -4 and 99 carry none. The reserved 99 and 7 must have no
    // effect. Kind 20 has a test of its own.
    s.events = {{1, 99, {20000}}, {2, 0, {15}},    {3, 0, {7}},    {4, 0, {1, 2, 3, 4, 5, 6}},
                {5, 0, {150}},    {6, 0, {1000}},  {7, 0, {}},     {8, 0, {}},
                {9, 0, {}},       {10, 0, {11}},   {11, 0, {12}},  {12, 0, {13}},
                {13, 0, {14}},    {14, 0, {15}},   {15, 0, {16}},  {16, 0, {17}},
                {17, 0, {18}},    {18, 0, {5000}}, {19, 0, {300}}, {0, 0, {}},
                {21, 0, {}},      {-4, 0, {}},     {99, 7, {}}};
    s.pieces = {{2, 1, 1, 0}};
    ASSERT_TRUE(load(s));

    // 23 records give 16 events in file order; the seven without a payload build nothing. Kinds 10
    // to 17 become types 3 to 10, while 18 and 19 become 24 and 26.
    EXPECT_EQ(eventTypes(),
              (std::vector<int>{1, 22, 2, 11, 12, 23, 3, 4, 5, 6, 7, 8, 9, 10, 24, 26}));
    EXPECT_EQ(event<TimerEvent>(EVENT_TIMER)->getMaxTime(), 20000);
    EXPECT_EQ(event<SwapEvent>(EVENT_SWAP)->getMaxSwap(), 15);
    EXPECT_EQ(event<ExpEvent>(EVENT_EXP)->getMaxExp(), 7);
    auto* scores = event<OneJarScoreEvent>(EVENT_ONE_JAR_SCORE);
    for (int n = 1; n <= 6; ++n) EXPECT_EQ(scores->getScore(n), n);
    // The payload is a percentage: 150 becomes a rate of 1.5.
    EXPECT_FLOAT_EQ(event<ComboEvent>(EVENT_COMBO)->getComboRate(), 1.5f);
    EXPECT_EQ(event<ThreeStarEvent>(EVENT_THREE_STAR)->getThreshold(), 1000);
    // The eight mission types are consecutive and so are their payloads, hence the fixed distance:
    // kind 10 carries 11 and builds type 3, and 3 + 8 = 11.
    for (int type = EVENT_MISSION_RED; type <= EVENT_MISSION_GRASS; ++type) {
        SCOPED_TRACE(type);
        EXPECT_EQ(event<MissionEvent>(type)->getMaxScore(), type + 8);
        EXPECT_EQ(event<MissionEvent>(type)->getCurScore(), 0);
    }
    EXPECT_EQ(event<MissionEvent>(EVENT_MISSION_SCORE)->getMaxScore(), 5000);
    EXPECT_EQ(event<RewardGoldEvent>(EVENT_REWARD_GOLD)->getGold(), 300);

    // The payloads were read with their lengths: the map and the piece after them are right.
    ASSERT_EQ(report.events.size(), s.events.size());
    // The report has an entry for every record, built or not, so index 6 is the seventh record of
    // the file.
    EXPECT_EQ(report.events[6].eventType, 0) << "kind 7 builds nothing";
    EXPECT_EQ(report.rows, 6);
    // A payload read one int too long or too short would shift the map size and this piece, so
    // finding it here with colour 2 proves the lengths.
    ASSERT_NE(ObjControl::getGameObj(1, 1), nullptr);
    EXPECT_EQ(ObjControl::getGameObj(1, 1)->getColor(), 2);
}

TEST_F(StageLoader, ReadsTheMapRowZeroFirst) {
    // Two rows of three: with unequal sides, exchanged rows and columns cannot go unnoticed.
    StageModel s = openStage(2, 3);
    // The first three values are row 0. The 2 at the end shows that only a cell of exactly 1 is
    // standable, not any value other than 0.
    s.cells = {1, 0, 1, 0, 1, 2};
    ASSERT_TRUE(load(s));
    MapLayer* map = OpenWorld::getMapLayer();
    ASSERT_NE(map, nullptr);
    // load returns the layers as WorldBase pointers, so the map is converted to its base before
    // the comparison.
    EXPECT_EQ(static_cast<WorldBase*>(map), world->getMapLayer());
    EXPECT_EQ(map->getRow(), 2);
    EXPECT_EQ(map->getCol(), 3);
    const bool expected[2][3] = {{true, false, true}, {false, true, false}};
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 3; ++c) EXPECT_EQ(map->standable(r, c), expected[r][c]) << r << c;
    }
}

TEST_F(StageLoader, PlacesPlainPiecesOfEveryColourAtTheirCellCentres) {
    StageModel s = openStage();
    // The kind doubles as the row, so each colour has a cell of its own in column 2.
    for (int kind = 1; kind <= 5; ++kind) s.pieces.push_back({kind, kind, 2, 0});
    ASSERT_TRUE(load(s));
    for (int kind = 1; kind <= 5; ++kind) {
        SCOPED_TRACE(kind);
        GameObjBase* piece = ObjControl::getGameObj(kind, 2);
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->getType(), OBJ_JAR);
        EXPECT_EQ(piece->getColor(), kind);
        // x comes from the column and y from the row: kind 3 in row 3 has x 165 and y 231.
        EXPECT_EQ(piece->getX(), 2 * 66 + 33);
        EXPECT_EQ(piece->getY(), kind * 66 + 33);
        EXPECT_EQ(piece->getMap(), OpenWorld::getMapLayer());
    }
}

TEST_F(StageLoader, UnknownPieceKindsKeepTheirFullRecord) {
    StageModel s = openStage();
    // The fourth fields 42 and 7 are the bait: a loader that skipped only three ints of an unknown
    // record would take 42 for the next kind, and the kind 3 piece at the end would not land in
    // (2, 1).
    s.pieces = {{6, 1, 1, 42}, {9, 1, 2, 7},  {23, 1, 3, 0},
                {0, 1, 4, 0},  {-1, 1, 5, 0}, {3, 2, 1, 0}};
    ASSERT_TRUE(load(s));
    EXPECT_EQ(ObjControl::getGameObjCount(), 1);
    ASSERT_NE(ObjControl::getGameObj(2, 1), nullptr);
    EXPECT_EQ(ObjControl::getGameObj(2, 1)->getColor(), 3);
    for (int c = 1; c <= 5; ++c) EXPECT_EQ(ObjControl::getGameObj(1, c), nullptr);
}

// The object type each kind of each list builds; 0 for none.
int expectedType(const std::string& list, int kind) {
    if (list == "timbers")
        return kind == 1 || kind == 2 ? OBJ_TIMBER1 : 0;
    if (list == "pieces") {
        // Kind 13 is the jar of random colour; it differs from kinds 1 to 5 in its colour, not in
        // its type.
        if ((kind >= 1 && kind <= 5) || kind == 13)
            return OBJ_JAR;
        if (kind == 10)
            return OBJ_CHERRY;
        if (kind == 11 || kind == 14 || kind == 22)
            return OBJ_GRASS;
        if (kind == 12)
            return OBJ_STONE;
        if (kind >= 15 && kind <= 20)
            return OBJ_TIME_BOMB;
        if (kind == 21)
            return OBJ_BLACK_SPRITE;
        return 0;
    }
    if (list == "builders") {
        // Indexed by kind. The leading 0 only fills the place of kind 0, so that kinds 1 to 5
        // index directly.
        const int types[] = {0,
                             OBJ_GAME_OBJ_EMITTER,
                             OBJ_CHERRY_EMITTER,
                             OBJ_TIME_BOMB_EMITTER,
                             OBJ_BLACK_SPRITE_EMITTER,
                             OBJ_CHERRY_DOOR};
        return kind >= 1 && kind <= 5 ? types[kind] : 0;
    }
    if (list == "doors") {
        // Entrances and exits each have nine numbers. The kinds between the two ranges, 10 to 20,
        // and those from 30 on build nothing.
        if (kind >= 1 && kind <= 9)
            return OBJ_IN_DOOR;
        if (kind >= 21 && kind <= 29)
            return OBJ_OUT_DOOR;
        return 0;
    }
    // Ice and locks name the piece they hold.
    return kind == 1 ? OBJ_JAR : 0;
}

// Every kind of every list, with unknown kinds between them: each record builds what its kind
// says in its own cell, and the unknown ones (read whole) build nothing.
TEST_F(StageLoader, BuildsEveryKindOfEveryObjectList) {
    StageModel s = openStage(10, 10);
    // Five colours are flagged, so the random jar and the emitters have colours to draw from.
    s.events = {{20, 0, {1, 1, 1, 1, 1, 0}}};
    // Nine cells a row from (1, 1): index 10 is (2, 2), and index 24, the last one used, is (3,
    // 7).
    auto cell = [](int i) { return std::pair{1 + i / 9, 1 + i % 9}; };
    // Kinds start at -1 but cell indexes at 0, hence the + 1.
    for (int kind = -1; kind <= 3; ++kind)
        s.timbers.push_back({kind, cell(kind + 1).first, cell(kind + 1).second});
    for (int kind = 0; kind <= 24; ++kind) {
        // The fourth field differs for every kind, so a bomb that took its countdown from a
        // neighbouring record would show the wrong number.
        s.pieces.push_back({kind, cell(kind).first, cell(kind).second, 100 + kind});
    }
    for (int kind = 0; kind <= 6; ++kind) s.builders.push_back({kind, 9, kind + 1});
    // Ice on the red piece (kind 1), a lock on the blue one (kind 3); kind 2 and a cell
    // without a piece make nothing.
    s.ice = {{1, cell(1).first, cell(1).second}, {2, cell(2).first, cell(2).second}, {1, 8, 8}};
    s.locks = {{0, cell(4).first, cell(4).second}, {1, cell(3).first, cell(3).second}, {1, 8, 9}};
    // Doors fill rows 5 to 8 in the same way, and kind 30, the last, is in (8, 4). That leaves (8,
    // 8) and (8, 9) without a piece for the ice and lock records above.
    for (int kind = 0; kind <= 30; ++kind) s.doors.push_back({kind, 5 + kind / 9, 1 + kind % 9});
    ASSERT_TRUE(load(s)) << OpenWorld::getError();

    const size_t records = s.timbers.size() + s.pieces.size() + s.builders.size() + s.ice.size() +
                           s.locks.size() + s.doors.size();
    ASSERT_EQ(report.records.size(), records);
    for (const StageLoadReport::Record& r : report.records) {
        SCOPED_TRACE(r.list + " kind " + std::to_string(r.kind) + ": " + r.what);
        // Row 8 marks the ice and lock whose cell is empty. Their kind is 1, so expectedType alone
        // would wrongly ask for a jar.
        const bool noPiece = (r.list == "ice" || r.list == "locks") && r.row == 8;
        const int want = noPiece ? 0 : expectedType(r.list, r.kind);
        EXPECT_EQ(r.objType, want);
        if (want == 0) {
            // An id of 0 is how the report says that no object belongs to the record.
            EXPECT_EQ(r.objId, 0);
            continue;
        }
        // The object is fetched from the registry by the reported id, so the report and the live
        // board are checked against each other.
        ObjBase* obj = ObjControl::getObj(r.objId);
        ASSERT_NE(obj, nullptr);
        EXPECT_EQ(obj->getType(), want);
        EXPECT_EQ(obj->getRow(), r.row);
        EXPECT_EQ(obj->getCol(), r.col);
        EXPECT_EQ(obj->getX(), r.col * 66 + 33);
        EXPECT_EQ(obj->getY(), r.row * 66 + 33);
        EXPECT_EQ(obj->getMap(), OpenWorld::getMapLayer());
    }
    // Nothing was built that the file did not ask for (the ice's birth sparkle aside).
    int built = 0;
    for (const StageLoadReport::Record& r : report.records) {
        // Ice and lock records report the id and type of the jar they hold; counting them would
        // count that jar twice.
        built += r.objType != 0 && r.list != "ice" && r.list != "locks";
    }
    int objects = 0;
    // Particles are left out because the ice adds one for which there is no record.
    for (ObjBase* obj : ObjControl::getList()) objects += obj->getType() != OBJ_PARTICLE;
    EXPECT_EQ(objects, built);

    // The extra fields of the pieces.
    auto piece = [&](int kind) {
        return ObjControl::getGameObj(cell(kind).first, cell(kind).second);
    };
    for (int kind = 1; kind <= 5; ++kind) EXPECT_EQ(piece(kind)->getColor(), kind);
    // Three separate kinds stand for one to three layers. The casts rely on the types checked in
    // the loop above.
    EXPECT_EQ(static_cast<GrassObj*>(piece(11))->getLayers(), 1);
    EXPECT_EQ(static_cast<GrassObj*>(piece(14))->getLayers(), 2);
    EXPECT_EQ(static_cast<GrassObj*>(piece(22))->getLayers(), 3);
    for (int kind = 15; kind <= 20; ++kind) {
        // Kinds 15 to 20 are colours 1 to 6, and the countdown is the fourth field, 115 to 120.
        EXPECT_EQ(piece(kind)->getColor(), kind - 14);
        EXPECT_EQ(static_cast<TimeBomb*>(piece(kind))->getTime(), 100 + kind);
    }
    // With colours 1 to 5 flagged and the sixth not, a random jar may have any of the five, so
    // only the range can be checked.
    EXPECT_GE(piece(13)->getColor(), 1);
    EXPECT_LE(piece(13)->getColor(), 5);
    EXPECT_TRUE(piece(1)->isHaveBuff(BUFF_ICE));
    // Piece 2 lies under the ice record of unknown kind 2, and piece 4 under the lock record of
    // kind 0; neither may leave a buff.
    EXPECT_FALSE(piece(2)->isHaveBuff(BUFF_ICE));
    EXPECT_TRUE(piece(3)->isHaveBuff(BUFF_LOCK));
    EXPECT_FALSE(piece(4)->isHaveBuff(BUFF_LOCK));
    for (const StageLoadReport::Record& r : report.records) {
        if (r.list == "timbers" && r.objId != 0) {
            // For timbers the kind is also the state, 1 or 2.
            EXPECT_EQ(static_cast<Timber1*>(ObjControl::getObj(r.objId))->getTimberState(), r.kind);
        }
        if (r.list == "doors" && r.objId != 0) {
            // Both ranges number their doors from 1: entrance kind 4 and exit kind 24 have the
            // same id, 4.
            EXPECT_EQ(static_cast<DoorBase*>(ObjControl::getObj(r.objId))->getDoorID(),
                      r.kind > 20 ? r.kind - 20 : r.kind)
                << "door kind " << r.kind;
        }
    }
}

TEST_F(StageLoader, ColourEventTakesTheColoursFlaggedExactlyOne) {
    StageModel s = openStage();
    // The place of a flag gives the colour, counted from 1: places 1 and 3 hold a 1. The 2 in the
    // sixth place is not exactly 1, so colour 6 stays out.
    s.events = {{20, 0, {1, 0, 1, 0, 0, 2}}};
    ASSERT_TRUE(load(s));
    auto* colors = event<ColorEvent>(EVENT_COLOR);
    ASSERT_NE(colors, nullptr);
    EXPECT_EQ(colors->getColorList(), (std::vector<int>{1, 3}));
}

// Random-colour jars come after every fixed piece, whatever their place in the file, and each
// sees the pieces placed before it: none of them completes a line.
TEST_F(StageLoader, PlacesRandomColourJarsAfterTheFixedPieces) {
    // Several seeds, because with a single one a loader that ignores lines could pass by luck.
    for (long seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        Util::seedRandom(seed);
        StageModel s = openStage(4, 7);
        // Only colours 1 and 2 are allowed. With so few, lines would be frequent if the jars were
        // coloured blindly, and excluding one colour leaves exactly one choice.
        s.events = {{20, 0, {1, 1, 0, 0, 0, 0}}};
        // Row 1: random, red, red, random, random, random. Row 2: six random jars.
        s.pieces = {{13, 1, 1, 0}, {1, 1, 2, 0}, {1, 1, 3, 0}};
        for (int c = 4; c <= 6; ++c) s.pieces.push_back({13, 1, c, 0});
        for (int c = 1; c <= 6; ++c) s.pieces.push_back({13, 2, c, 0});
        ASSERT_TRUE(load(s));
        // Ids are given out in the order of creation. The two red pieces take the first two, and
        // the jar at (1, 1), although first in the file, gets the third.
        EXPECT_EQ(ObjControl::getGameObj(1, 2)->getID(), ObjControl::kFirstID);
        EXPECT_EQ(ObjControl::getGameObj(1, 3)->getID(), ObjControl::kFirstID + 1);
        EXPECT_EQ(ObjControl::getGameObj(1, 1)->getID(), ObjControl::kFirstID + 2);
        // Columns 2 and 3 are red, colour 1, so the jar beside them has to take the only other
        // colour.
        EXPECT_EQ(ObjControl::getGameObj(1, 4)->getColor(), 2) << "red would make a line";
        for (int r = 1; r <= 2; ++r) {
            // A line is looked for to the right, at c + 1 and c + 2, so column 4 is the last start
            // in six columns. Two rows cannot hold a vertical line of three.
            for (int c = 1; c <= 4; ++c) {
                const int k = ObjControl::getGameObj(r, c)->getColor();
                EXPECT_FALSE(k == ObjControl::getGameObj(r, c + 1)->getColor() &&
                             k == ObjControl::getGameObj(r, c + 2)->getColor())
                    << "line at row " << r << " from column " << c;
            }
        }
        // Frees this stage before the next seed loads; otherwise its pieces would still be
        // registered and the ids would not start at kFirstID again.
        world.reset();
    }
}

// Random pieces and entrances draw from the colour event; a stage without one still loads,
// every such piece is colour 1, and the loader says so.
TEST_F(StageLoader, WarnsWhenRandomColoursHaveNoColourEvent) {
    // One stage variant and the warning it should give; null means that no warning may appear.
    struct Case {
        const char* name;
        std::vector<assetkit::StageEventRecord> events;
        bool randomJar;
        bool entrance;
        const char* warning;
    };
    // An event that flags no colour is treated like a missing one: its sixth value is 2, not 1, so
    // it leaves nothing to draw from. The last two cases guard against warnings that are not due.
    const Case cases[] = {
        {"random jar", {}, true, false, "random-colour pieces but no colour event"},
        {"entrance", {}, false, true, "entrances but no colour event"},
        {"no colour flagged",
         {{20, 0, {0, 0, 0, 0, 0, 2}}},
         true,
         false,
         "random-colour pieces but no colour event"},
        {"with colours", {{20, 0, {0, 1, 0, 0, 0, 0}}}, true, true, nullptr},
        {"nothing random", {}, false, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The capture lasts for the whole test, so a warning from the previous case would satisfy
        // the check below.
        capture.log().clear();
        StageModel s = openStage();
        s.events = c.events;
        // The piece is a random jar or a plain one of kind 2, so the stage has one piece in every
        // case.
        s.pieces = {{c.randomJar ? 13 : 2, 1, 1, 0}};
        if (c.entrance)
            s.builders = {{1, 5, 1}};
        ASSERT_TRUE(load(s));
        if (c.warning != nullptr) {
            EXPECT_TRUE(capture.log().contains(
                "stage: stage file " + board.files().fullPath(kPath) + ": warning: " + c.warning));
            // The same report serves all cases, so one warning here also means that each load
            // starts with an empty list.
            EXPECT_EQ(report.warnings.size(), 1u);
            if (c.randomJar) {
                EXPECT_EQ(ObjControl::getGameObj(1, 1)->getColor(), 1);
            }
        } else {
            EXPECT_TRUE(report.warnings.empty());
        }
        world.reset();
    }
}

TEST_F(StageLoader, SkipsRecordsOutsideTheBoardWithAWarning) {
    StageModel s = openStage();
    // Row 64 is the first one past the limit, and column -1 lies before it. The third record needs
    // the check to come before the conversion to pixels, since 2000000000 * 66 + 33 does not fit
    // in a 32-bit int.
    s.pieces = {{1, 64, 1, 0}, {1, 1, -1, 0}, {1, 2000000000, 2000000000, 0}, {2, 1, 1, 0}};
    ASSERT_TRUE(load(s));
    // Bad records cost only themselves: the stage loads, and the valid piece behind them is still
    // placed.
    EXPECT_EQ(ObjControl::getGameObjCount(), 1);
    EXPECT_TRUE(capture.log().contains("lies outside the 64 x 64 board"));
    EXPECT_TRUE(capture.log().contains(board.files().fullPath(kPath)));
}

// A damaged or unusable stage is refused: no layers, a logged reason naming the file, and
// nothing left behind in either registry.
TEST_F(StageLoader, RefusesDamagedStagesAndLeavesTheRegistriesEmpty) {
    // A small stage as plain ints, so that each case can damage one known place. Every event here
    // takes three ints: kind, reserved field and one value.
    const std::vector<int> good = stagetest::bytesToInts(bytesOf([] {
        StageModel s = openStage(3, 3);
        s.events = {{2, 0, {20}}, {10, 0, {5}}};
        s.pieces = {{1, 1, 1, 0}, {2, 1, 2, 0}};
        return s;
    }()));
    // Offsets in `good`: header 0, event count 1, events 2..7, map size 8..11, cells 12..20,
    // timber count 21, piece count 22, pieces 23..30, counts of builders 31, ice 32, locks 33
    // and doors 34.
    auto cut = [&](size_t ints) {
        // Keeps the first ints only; cut(6) ends just after the kind of the second event, which is
        // why the message can still name kind 10.
        return std::vector<int>(good.begin(), good.begin() + static_cast<long>(ints));
    };
    // Changes one int of a copy and leaves the length alone, so the refusal is due to that value.
    auto with = [&](size_t at, int value) {
        std::vector<int> v = good;
        v[at] = value;
        return v;
    };
    struct Case {
        const char* name;
        std::vector<int> ints;
        const char* reason;
    };
    // Counts are compared with what is left of the file. Four pieces need 16 ints and only 12
    // follow the count; cut(29) leaves 6 of the 8 ints of two pieces. The huge lock count would
    // overflow a 32-bit int if it were multiplied by 3. Reasons are prefixes, since the loader may
    // add detail after them.
    const Case cases[] = {
        {"empty file", {}, "the file is missing or empty"},
        {"header cut short", {}, "the file ends inside its header"},
        {"events cut short", cut(6), "event 2 of 2 (kind 10) runs past the end of the file"},
        {"event count beyond the file", with(1, 1000), "the event list claims 1000 records"},
        {"negative event count", with(1, -1), "the event list has a negative count (-1)"},
        {"map size cut short", cut(10), "the file ends inside the map's size"},
        {"map larger than 64 rows", with(8, 65), "the map is 65 x 3 cells"},
        {"map larger than 64 columns", with(9, 65), "the map is 3 x 65 cells"},
        {"map without rows", with(8, 0), "the map is 0 x 3 cells"},
        {"negative map size", with(9, -3), "the map is 3 x -3 cells"},
        {"cells cut short", cut(19), "the map cell list claims 9 records"},
        {"piece count beyond the file", with(22, 4), "the piece list claims 4 records of 4 ints"},
        {"pieces cut short", cut(29), "the piece list claims 2 records"},
        {"no door list", cut(34), "the file ends before the count of the door list"},
        {"huge lock count", with(33, 0x7FFFFFFF), "the lock list claims 2147483647 records"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        capture.log().clear();
        std::vector<uint8_t> bytes = stagetest::intsToBytes(c.ints);
        // Two bytes are less than one int, so this case cannot be written as a list of ints and
        // gets its bytes here.
        if (std::string(c.name) == "header cut short")
            bytes = {0, 0};
        EXPECT_FALSE(loadBytes(bytes));
        // The log line names the full path of the stage before the reason, so the two are checked
        // as one text.
        const std::string line =
            "stage: stage file " + board.files().fullPath(kPath) + " refused: ";
        EXPECT_TRUE(capture.log().contains(line + c.reason))
            << (capture.log().lines().empty() ? "" : capture.log().lines().back());
        // getError gives the reason without the path, so it has to begin with the expected text.
        EXPECT_EQ(OpenWorld::getError().rfind(c.reason, 0), 0u) << OpenWorld::getError();
        // In the later cases the events, and in the last ones the pieces too, precede the damage
        // in the file, so a refusal must not leave any of them registered.
        EXPECT_EQ(ObjControl::getObjCount(), 0);
        EXPECT_TRUE(EventControl::getEventList().empty());
        EXPECT_EQ(OpenWorld::getMapLayer(), nullptr);
        EXPECT_EQ(OpenWorld::getEventLayer(), nullptr);
        EXPECT_EQ(OpenWorld::getObjLayer(), nullptr);
    }
    // The same file whole loads.
    ASSERT_EQ(good.size(), 35u);
    // Proves that the undamaged ints are a valid stage, so each refusal above came from the damage
    // alone.
    EXPECT_TRUE(loadBytes(stagetest::intsToBytes(good)));
    // The last case left a reason behind; a successful load has to clear it.
    EXPECT_EQ(OpenWorld::getError(), "");
    EXPECT_EQ(ObjControl::getGameObjCount(), 2);
}

TEST_F(StageLoader, RefusesAMissingFile) {
    // Calls the loader directly, because loadBytes would first create the file. A missing file and
    // an empty one share the same message.
    const std::array<WorldBase*, 3> layers = OpenWorld::load("base/data/stage/404.ocg");
    EXPECT_EQ(layers[0], nullptr);
    EXPECT_TRUE(
        capture.log().contains("stage file mem:/base/data/stage/404.ocg refused: the file "
                               "is missing or empty"));
}

TEST_F(StageLoader, IgnoresWhatFollowsTheLastList) {
    std::vector<uint8_t> bytes = bytesOf(openStage());
    // Three bytes do not even make a whole int, so the loader must stop after the door list
    // without trying to read on.
    bytes.insert(bytes.end(), {1, 2, 3});
    EXPECT_TRUE(loadBytes(bytes));
}

}  // namespace

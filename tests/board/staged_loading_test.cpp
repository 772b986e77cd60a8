// The stage loader's staged form (OpenWorld::open with buildSome): for stages with every kind
// of every object list, records outside the board, random colours with and without a colour
// event, and a full 64 x 64 board, building in steps of any size gives exactly what load
// builds at once (objects, ids, cells, colours, buffs, report, log lines and the random
// draws); a stage with a damaged list is built and refused as load refuses it.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "board/ObjControl.h"
#include "board/OpenWorld.h"
#include "board/World.h"
#include "engine/Log.h"
#include "fixtures/BoardFixtures.h"
#include "fixtures/StageFixtures.h"
#include "frame/Util.h"
#include "pieces/buffs/Buff.h"
#include "pieces/objects/GameObjBase.h"
#include "rules/EventControl.h"

using assetkit::StageModel;
using stagetest::bytesOf;
using stagetest::kPath;
using stagetest::openStage;

namespace {

// Timbers, pieces of every kind (random colours among them), builders, ice and locks on
// pieces and on empty cells, doors, and a record of each list outside the board.
StageModel everyKind(bool colours) {
    StageModel s = openStage(10, 10);
    if (colours)
        s.events = {{20, 0, {1, 1, 1, 1, 1, 0}}};
    auto cell = [](int i) { return std::pair{1 + i / 9, 1 + i % 9}; };
    for (int kind = -1; kind <= 3; ++kind)
        s.timbers.push_back({kind, cell(kind + 1).first, cell(kind + 1).second});
    s.timbers.push_back({1, 70, 1});
    for (int kind = 0; kind <= 24; ++kind)
        s.pieces.push_back({kind, cell(kind).first, cell(kind).second, 100 + kind});
    for (int i = 25; i < 60; ++i) s.pieces.push_back({13, cell(i).first, cell(i).second, 0});
    s.pieces.push_back({13, 1, 80, 0});
    for (int kind = 0; kind <= 6; ++kind) s.builders.push_back({kind, 9, kind + 1});
    s.builders.push_back({1, -1, 3});
    s.ice = {{1, cell(1).first, cell(1).second}, {2, cell(2).first, cell(2).second}, {1, 8, 8}};
    s.locks = {{0, cell(4).first, cell(4).second}, {1, cell(3).first, cell(3).second}, {1, 8, 9}};
    for (int kind = 0; kind <= 30; ++kind) s.doors.push_back({kind, 5 + kind / 9, 1 + kind % 9});
    return s;
}

// The full 64 x 64 board of random colours with an entrance on every column.
StageModel fullBoard() {
    StageModel s = openStage(64, 64);
    s.events = {{20, 0, {1, 1, 1, 1, 1, 0}}};
    for (int r = 1; r < 64; ++r) {
        for (int c = 1; c < 64; ++c) s.pieces.push_back({13, r, c, 0});
    }
    for (int c = 1; c < 64; ++c) s.builders.push_back({1, 63, c});
    return s;
}

// Everything a load leaves that a game can see.
std::string snapshot(const StageLoadReport& report, const std::vector<std::string>& log) {
    std::ostringstream out;
    for (ObjBase* obj : ObjControl::getList()) {
        out << obj->getID() << ' ' << obj->getType() << ' ' << obj->getRow() << ' ' << obj->getCol()
            << ' ' << obj->getX() << ' ' << obj->getY();
        if (auto* piece = dynamic_cast<GameObjBase*>(obj)) {
            out << " colour " << piece->getColor() << " action " << piece->getActionType()
                << " target " << piece->getTargetX() << ',' << piece->getTargetY();
            if (piece->isHaveBuff(BUFF_ICE))
                out << " ice";
            if (piece->isHaveBuff(BUFF_LOCK))
                out << " lock";
        }
        out << '\n';
    }
    for (const StageLoadReport::Record& r : report.records) {
        out << r.list << ' ' << r.kind << ' ' << r.row << ' ' << r.col << ' ' << r.objId << ' '
            << r.objType << ' ' << r.what << '\n';
    }
    for (const std::string& w : report.warnings) out << "warning " << w << '\n';
    for (const std::string& line : log) out << "log " << line << '\n';
    out << "events " << EventControl::getEventList().size() << " next draw "
        << Util::getRandom(1000000) << '\n';
    return out.str();
}

class StagedLoading : public ::testing::Test {
protected:
    void SetUp() override { OpenWorld::setReport(&report); }
    void TearDown() override {
        OpenWorld::abandon();
        world.reset();
        OpenWorld::setReport(nullptr);
    }

    // Loads the bytes at once (steps 0) or in steps of that many records, and answers what
    // the load left (or "refused" and the log).
    std::string loadWith(const std::vector<uint8_t>& bytes, int steps) {
        world.reset();
        capture.log().clear();
        board.files().put(kPath, bytes);
        Util::seedRandom(11);
        const std::array<WorldBase*, 3> layers =
            steps == 0 ? OpenWorld::load(kPath) : OpenWorld::open(kPath);
        if (layers[0] == nullptr) {
            EXPECT_FALSE(OpenWorld::isBuilding());
            EXPECT_EQ(ObjControl::getObjCount(), 0);
            EXPECT_TRUE(EventControl::getEventList().empty());
            return "refused\n" + snapshot(report, capture.log().lines());
        }
        world = std::make_unique<World>(layers);
        if (steps > 0) {
            int rounds = 1;
            while (OpenWorld::buildSome(steps)) ++rounds;
            // A stage of more records than a round's steps takes several rounds.
            if (static_cast<size_t>(steps) < report.records.size()) {
                EXPECT_GT(rounds, 1);
            }
        }
        EXPECT_FALSE(OpenWorld::isBuilding());
        return snapshot(report, capture.log().lines());
    }

    BoardFixture board;
    engine::ScopedLogCapture capture;
    StageLoadReport report;
    std::unique_ptr<World> world;
};

TEST_F(StagedLoading, BuildingInStepsGivesWhatLoadBuilds) {
    struct Case {
        const char* name;
        StageModel stage;
    };
    const Case cases[] = {
        {"every kind of every list", everyKind(true)},
        {"random colours without a colour event", everyKind(false)},
        {"a full 64 x 64 board", fullBoard()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> bytes = bytesOf(c.stage);
        // The first load reads the pieces' sprite files (and logs the ones the test tree
        // lacks); every later one finds them read.
        loadWith(bytes, 0);
        const std::string atOnce = loadWith(bytes, 0);
        ASSERT_GT(ObjControl::getObjCount(), 0);
        for (int steps : {1, 7, 512, 1 << 20}) {
            SCOPED_TRACE("steps of " + std::to_string(steps));
            EXPECT_EQ(loadWith(bytes, steps), atOnce);
        }
    }
}

TEST_F(StagedLoading, NothingIsBuiltBeforeTheStepsRun) {
    const std::vector<uint8_t> bytes = bytesOf(fullBoard());
    board.files().put(kPath, bytes);
    const std::array<WorldBase*, 3> layers = OpenWorld::open(kPath);
    ASSERT_NE(layers[0], nullptr);
    world = std::make_unique<World>(layers);
    EXPECT_TRUE(OpenWorld::isBuilding());
    EXPECT_EQ(ObjControl::getObjCount(), 0);
    // The first step prepares the piece list; each later one builds one piece.
    OpenWorld::buildSome(101);
    EXPECT_EQ(ObjControl::getGameObjCount(), 100);
    // Abandoned steps build nothing more.
    OpenWorld::abandon();
    EXPECT_FALSE(OpenWorld::isBuilding());
    EXPECT_FALSE(OpenWorld::buildSome(100));
    EXPECT_EQ(ObjControl::getGameObjCount(), 100);
}

// A list that cannot be read whole is found before anything is built; what load would have
// built and logged before it reached that list is then built and logged, and the stage is
// refused with the same lines.
TEST_F(StagedLoading, AStageWithADamagedListIsRefusedAsLoadRefusesIt) {
    const std::vector<int> good = stagetest::bytesToInts(bytesOf(everyKind(true)));
    // The file ends with the lock list (a count and 3 records of 3 ints) and the door list
    // (a count and 31 records of 3 ints).
    const size_t doors = good.size() - (1 + 31 * 3);
    const size_t locks = doors - (1 + 3 * 3);
    ASSERT_EQ(good[doors], 31);
    ASSERT_EQ(good[locks], 3);
    const std::vector<int> cutInDoors(good.begin(), good.end() - 5);
    const std::vector<int> noDoorCount(good.begin(), good.begin() + static_cast<long>(doors));
    std::vector<int> hugeLockCount = good;
    hugeLockCount[locks] = 0x7FFFFFFF;
    loadWith(stagetest::intsToBytes(good), 0);  // the sprite files, read once
    for (const std::vector<int>& ints : {cutInDoors, noDoorCount, hugeLockCount}) {
        const std::vector<uint8_t> bytes = stagetest::intsToBytes(ints);
        const std::string atOnce = loadWith(bytes, 0);
        EXPECT_EQ(atOnce.rfind("refused\n", 0), 0u) << atOnce;
        EXPECT_NE(atOnce.find("lies outside the 64 x 64 board"), std::string::npos);
        EXPECT_NE(atOnce.find("refused: the "), std::string::npos);
        EXPECT_EQ(loadWith(bytes, 1), atOnce);
        EXPECT_EQ(loadWith(bytes, 512), atOnce);
    }
}

}  // namespace

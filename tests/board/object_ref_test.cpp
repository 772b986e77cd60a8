// References to board objects across frames: ids are reused once the newest object has gone,
// so a holder keeps an ObjRef (id and creation serial); a look-up through it finds the object
// it meant or none, and finding a newcomer under the id is a broken contract. Also the game
// thread's contract on the registry.
#include <gtest/gtest.h>

#include <thread>

#include "board/ObjControl.h"
#include "engine/Contract.h"
#include "fixtures/BoardFixtures.h"
#include "pieces/objects/GameObjBase.h"

namespace {

class Marker : public BareObject {};

// Kills `obj` and lets the registry remove it.
void removeNow(ObjBase* obj) {
    obj->setDead(true);
    ObjControl::updataObjList(0);
}

}  // namespace

TEST(ObjRef, FindsItsObjectAndNoneOnceItHasGone) {
    BoardFixture board;
    board.build({".. .."});
    ObjBase* first = ObjControl::addObj(new Marker());
    ObjBase* second = ObjControl::addObj(new Marker());
    EXPECT_LT(first->getSerial(), second->getSerial());
    const ObjControl::ObjRef ref = ObjControl::refOf(first->getID());
    EXPECT_EQ(ObjControl::getObj(ref), first);
    // Not the newest: its id is not given out again while `second` stands.
    removeNow(first);
    ObjBase* third = ObjControl::addObj(new Marker());
    EXPECT_NE(third->getID(), ref.id);
    EXPECT_EQ(ObjControl::getObj(ref), nullptr);
    EXPECT_EQ(ObjControl::getObj(ObjControl::ObjRef()), nullptr);
    EXPECT_EQ(ObjControl::getGameObj(ObjControl::refOf(third)), nullptr);  // not a piece
}

TEST(ObjRef, SerialsAreNeverReusedAcrossStages) {
    BoardFixture board;
    board.build({".. .."});
    ObjBase* before = ObjControl::addObj(new Marker());
    const ObjControl::ObjRef ref = ObjControl::refOf(before);
    ObjControl::clear();
    ObjBase* after = ObjControl::addObj(new Marker());
    EXPECT_EQ(after->getID(), ref.id);  // ids start again at 10000
    EXPECT_GT(after->getSerial(), ref.serial);
}

TEST(ObjRefDeathTest, ANewcomerUnderAHeldIdIsABrokenContract) {
    if (!ORCHARD_CONTRACTS_CHECKED)
        GTEST_SKIP() << "contracts are not checked in this build";
    BoardFixture board;
    board.build({"r. g.", "b. y."});
    GameObjBase* newest = ObjControl::getGameList().back();
    const ObjControl::ObjRef ref = ObjControl::refOf(newest);
    removeNow(newest);
    GameObjBase* newcomer = board.place("r.", 2, 2);
    ASSERT_EQ(newcomer->getID(), ref.id);
    // By id alone the registry answers the newcomer, as designed ...
    EXPECT_EQ(ObjControl::getGameObj(ref.id), newcomer);
    // ... but a holder of the old object must never be handed it.
    EXPECT_DEATH(ObjControl::getGameObj(ref), "finds a newer object under it");
    EXPECT_DEATH(ObjControl::getObj(ref), "contract broken at .*ObjControl.cpp");
}

TEST(ObjRefDeathTest, TheTouchTargetNeverMovesToANewcomer) {
    if (!ORCHARD_CONTRACTS_CHECKED)
        GTEST_SKIP() << "contracts are not checked in this build";
    BoardFixture board;
    board.build({"r. g."});
    GameObjBase* newest = ObjControl::getGameList().back();
    ObjControl::setTargetID(newest->getID());
    EXPECT_EQ(ObjControl::getTargetObj(), newest);
    removeNow(newest);
    board.place("b.", 1, 2);
    EXPECT_DEATH(ObjControl::getTargetObj(), "finds a newer object under it");
}

TEST(ContractDeathTest, TheRegistryIsTouchedOnTheGameThreadOnly) {
    if (!ORCHARD_CONTRACTS_CHECKED)
        GTEST_SKIP() << "contracts are not checked in this build";
    BoardFixture board;
    board.build({".. .."});
    engine::bindGameThread();
    EXPECT_TRUE(engine::isOnGameThread());
    EXPECT_DEATH(
        {
            std::thread other([] { ObjControl::addObj(new Marker()); });
            other.join();
        },
        "game state touched off the game's thread");
    engine::unbindGameThread();
    // Unbound, any thread passes (tests that drive parts of the game directly).
    bool passes = false;
    std::thread([&] { passes = engine::isOnGameThread(); }).join();
    EXPECT_TRUE(passes);
}

// The runner's fixture tree holds what the game loads: every stage of it plays to its end
// without a missing or unreadable file in the log, and the sprites, particle effects and font
// that its own stages never reach (obstacles, doors, item blasts) load as well.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "fixtures/SpriteFixtures.h"
#include "graphics/FontGL.h"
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
#include "sim/SimRun.h"
#include "sprite/FSpriteSoul.h"
#include "sprite/SpriteList.h"
#include "testkit/FixtureTree.h"

namespace {

// Lines of the file layer and the loaders that report a file as missing or refused.
std::vector<std::string> fileComplaints(const engine::CapturedLog& log) {
    // Complaints are recognised by their wording alone and kept in log order. A line that holds
    // several of the phrases is still added once, since one condition covers them all. A loader
    // message with new wording passes unnoticed until its phrase is added here.
    std::vector<std::string> out;
    for (const std::string& line : log.lines()) {
        // The space after "bad" belongs to the pattern: "bad header" matches, while a word that
        // merely starts with those letters does not.
        if (line.find("open file error") != std::string::npos ||
            line.find("cannot be read") != std::string::npos ||
            line.find("truncated") != std::string::npos || line.find("bad ") != std::string::npos)
            out.push_back(line);
    }
    return out;
}

// Used for failure messages: each line ends in a line break, and an empty list gives an empty
// string.
std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) out += line + "\n";
    return out;
}

// The tree is put into memory once and shared by the five runs, while the configuration and the
// log capture are made anew for each stage.
TEST(FixtureTree, EveryStageIsPlayedWithoutAMissingFile) {
    engine::MemoryFiles files;
    simtest::putTree(simtest::fixtureTree(), files);
    for (int stage : {simtest::kWinnableStage, simtest::kImpossibleStage, simtest::kTimedStage,
                      simtest::kNoMissionStage, simtest::kLargeStage}) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        // Declared inside the loop so that a complaint is charged to the stage that caused it and
        // not to the ones played after it.
        engine::ScopedLogCapture capture;
        sim::RunConfig c;
        c.files = &files;
        c.stageId = stage;
        c.bot = "greedy";
        const sim::RunResult r = sim::runGame(c);
        // A run that could not be carried out ends the whole test here, because its outcome would
        // mean nothing. The checks below only record a failure, so the remaining stages are still
        // played.
        ASSERT_TRUE(r.ok) << r.error;
        // Either ending is accepted, since the impossible stage is meant to be lost. What counts
        // is that the game came to an end.
        EXPECT_TRUE(r.outcome == "won" || r.outcome == "lost") << r.outcome;
        const std::vector<std::string> complaints = fileComplaints(capture.log());
        EXPECT_TRUE(complaints.empty()) << joined(complaints);
    }
}

// No game is played here: each resource is asked for by number through SpriteList, which has to
// find it in the tree put into the assets' files first.
TEST(FixtureTree, ObstacleItemAndParticleResourcesAndTheFontLoad) {
    ScopedSpriteAssets assets;
    simtest::putTree(simtest::fixtureTree(), assets.files());
    // Opened after the tree is in place and before the first lookup, so the log read at the end
    // covers all the loads below.
    engine::ScopedLogCapture capture;

    for (int n : {2003, IceBuff::kBirthParticle, IceBuff::kBreakParticle, LockBuff::kOpenParticle,
                  GrassObj::kTwoLeftParticle, GrassObj::kOneLeftParticle,
                  GrassObj::kClearedParticle, Timber1::kLayerParticle, Timber1::kBreakParticle, 10,
                  InDoor::kEnterParticle, InDoor::kLeaveParticle, Bullet::kTrailParticle}) {
        // A missing particle does not stop the loop, so one run names all that are missing.
        EXPECT_NE(SpriteList::checkParticle(n), nullptr) << "particle " << n;
    }

    std::vector<int> chips = {StoneObj::kSprite,
                              GrassObj::kSprite,
                              Timber1::kSprite,
                              LockBuff::kSprite,
                              IceBuff::kSprite,
                              CherryObj::kSprite,
                              BlackSprite::kSprite,
                              InDoor::kSprite,
                              OutDoor::kSprite,
                              CherryDoor::kSprite,
                              MissionScoreEvent::kIconSprite};
    // Adds the six numbers kSpriteBase + 1 to kSpriteBase + 6. The base number itself is not asked
    // for.
    for (int c = 1; c <= 6; ++c) chips.push_back(TimeBomb::kSpriteBase + c);
    for (int n : chips) {
        FSpriteSoul* soul = SpriteList::checkObjSprite(n);
        // This must stop the test on null, because the next line calls through the pointer.
        ASSERT_NE(soul, nullptr) << "object sprite " << n;
        EXPECT_NE(soul->getItem("stand"), nullptr) << "object sprite " << n;
    }
    // The motions the obstacles and buffs play beyond "stand".
    EXPECT_NE(SpriteList::checkObjSprite(GrassObj::kSprite)->getItem("stand3"), nullptr);
    // These lookups are used without a null check. That holds because the loop above has already
    // asserted the same sprite numbers, so a sprite named here must stay in the list of chips.
    EXPECT_NE(SpriteList::checkObjSprite(Timber1::kSprite)->getItem("stand2"), nullptr);
    EXPECT_NE(SpriteList::checkObjSprite(IceBuff::kSprite)->getItem("birth"), nullptr);
    EXPECT_NE(SpriteList::checkObjSprite(LockBuff::kSprite)->getItem("dead"), nullptr);
    // Blasts are looked up as effect sprites, not object sprites, and their motion is called "s1"
    // instead of "stand".
    for (int n : {ItemEffects::kHammerBlast, ItemEffects::kShovelBlast, ItemEffects::kStormBlast}) {
        FSpriteSoul* soul = SpriteList::checkEffectSprite(n);
        ASSERT_NE(soul, nullptr) << "effect sprite " << n;
        EXPECT_NE(soul->getItem("s1"), nullptr) << "effect sprite " << n;
    }

    // The font has its own load call, which must come before font1 is read.
    SpriteList::loadFont();
    ASSERT_NE(SpriteList::font1, nullptr);
    EXPECT_TRUE(SpriteList::font1->isLoaded());
    // A sample stands for the character set: all ten digits and both ends of each alphabet.
    for (char c : std::string("0123456789AZaz"))
        EXPECT_NE(SpriteList::font1->checkMatrixChar_UTF(c), nullptr) << c;

    // Read last, so that a resource which came back non-null but logged a complaint on the way
    // still fails the test.
    const std::vector<std::string> complaints = fileComplaints(capture.log());
    EXPECT_TRUE(complaints.empty()) << joined(complaints);
}

}  // namespace

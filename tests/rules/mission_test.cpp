// Missions heard through the sensors: which objects count for which mission, the caps, the
// flying icon each count sends and its flight, and the rising numbers of the score.
#include <gtest/gtest.h>

#include <array>

#include "audio/MusicControl.h"
#include "board/MapLayer.h"
#include "board/ObjControl.h"
#include "fixtures/BoardFixtures.h"
#include "fixtures/RulesFixtures.h"
#include "fixtures/SpriteFixtures.h"
#include "pieces/bullets/MissBullet.h"
#include "pieces/effects/Text.h"
#include "pieces/objects/GameObjBase.h"
#include "pieces/objects/ObjType.h"
#include "rules/EventControl.h"
#include "rules/MissionEvents.h"
#include "rules/ScoreEvents.h"
#include "rules/SensorBase.h"
#include "rules/SensorControl.h"
#include "sprite/FSprite.h"
#include "sprite/SpriteList.h"

namespace {

// A board object of a given type at a given place, for the kinds that are not pieces.
class StandIn : public BareObject {
public:
    // The place goes into the inherited x and y, which the score test below expects to see as an
    // icon's starting point.
    StandIn(int type, int atX, int atY) : type(type) {
        x = atX;
        y = atY;
    }
    int getType() override { return type; }

private:
    int type;
};

// Only the death sensor is raised here. The object itself stays where it is, so a test may report
// the same one several times, and each report is heard as a new death.
void dies(ObjBase* obj) {
    DeadSensor dead(obj);
    SensorControl::activeSencor(dead);
}

class MissionsOfObjects : public ::testing::Test {
protected:
    // The object list and the events are static, so whatever another test left there would be
    // heard or counted here. They are emptied before and after each test.
    void SetUp() override {
        ObjControl::init();
        ObjControl::clear();
        EventControl::clear();
    }
    void TearDown() override {
        ObjControl::clear();
        EventControl::clear();
    }
    // As a member, this outlives TearDown, so the icons are cleared from the board while the
    // sprite assets are still in place.
    ScopedSpriteAssets assets;
};

TEST_F(MissionsOfObjects, TimberCherryAndGrassMissionsCountTheirOwnKind) {
    MissionTimberEvent* timber = EventControl::buildMissionTimber();
    MissionCherryEvent* cherry = EventControl::buildMissionCherry();
    MissionGrassEvent* grass = EventControl::buildMissionGrass();
    timber->init(5);
    cherry->init(5);
    grass->init(5);
    // These live on the stack and are never added to the board list, so the list read below holds
    // nothing but icons. The stone is the control: it must count for none of the three missions.
    StandIn t(OBJ_TIMBER1, 100, 100), c(OBJ_CHERRY, 100, 100), g(OBJ_GRASS, 100, 100),
        s(OBJ_STONE, 100, 100);
    dies(&t);
    dies(&c);
    dies(&c);
    dies(&g);
    dies(&s);
    EXPECT_EQ(timber->getCurScore(), 1);
    EXPECT_EQ(cherry->getCherry(), 2);
    EXPECT_EQ(cherry->getMaxCherry(), 5);
    EXPECT_EQ(grass->getCurScore(), 1);
    // One icon per count, each with its mission's picture.
    const std::vector<ObjBase*> icons = ObjControl::getList();
    // In order of the deaths above: timber, cherry twice, grass. The stone adds no entry.
    const int pictures[] = {2002, 2005, 2005, 2001};
    ASSERT_EQ(icons.size(), std::size(pictures));
    for (size_t k = 0; k < icons.size(); ++k) {
        ASSERT_EQ(icons[k]->getType(), OBJ_MISS_BULLET);
        ASSERT_NE(icons[k]->getSprite(), nullptr);
        EXPECT_EQ(icons[k]->getSprite()->getSpriteSoul(), SpriteList::checkObjSprite(pictures[k]));
        EXPECT_EQ(icons[k]->getSprite()->getMotion(), "stand");
    }
}

TEST_F(MissionsOfObjects, ScoreMissionAddsPointsUpToItsTargetAndThenSendsNothing) {
    MissionScoreEvent* points = EventControl::buildMissionScore();
    points->init(500);
    points->x = 200;
    points->y = 863;
    StandIn piece(OBJ_JAR, 300, 120);
    // Score and bonus count together: 300 + 100 gives 400 of the 500 wanted. The next 300 would
    // make 700 and is cut to 500, but it still sends an icon because the mission was not yet full.
    ScoreSensor first(300, 100, &piece);
    SensorControl::activeSencor(first);
    EXPECT_EQ(points->getCurScore(), 400);
    ASSERT_EQ(ObjControl::getObjCount(), 1);
    auto* icon = static_cast<MissBullet*>(ObjControl::getList()[0]);
    EXPECT_EQ(icon->getX(), 300);
    EXPECT_EQ(icon->getY(), 120);
    // The target is the display's place plus 30 on both axes: 200 + 30 here and 863 + 30 below.
    EXPECT_EQ(icon->getTargetX(), 230);  // no map: no board offset
    EXPECT_EQ(icon->getTargetY(), 893);
    ScoreSensor second(300, 0, &piece);
    SensorControl::activeSencor(second);
    EXPECT_EQ(points->getCurScore(), 500);
    EXPECT_TRUE(points->acceptEvent());
    SensorControl::activeSencor(second);
    EXPECT_EQ(ObjControl::getObjCount(), 2);  // the full mission sent no third icon
}

TEST_F(MissionsOfObjects, IconFliesStraightToTheDisplayAndEndsWithTheMissionSound) {
    engine::RecordingAudio audio;
    // A copy of the current services with just the audio replaced. The recorder is declared before
    // the scope that installs it, so it is destroyed after that scope has ended.
    engine::Services withAudio = engine::services();
    withAudio.audio = &audio;
    engine::ScopedServices scoped(withAudio);
    ScopedRunClock clock;
    MusicControl::reset();

    // No start is given, and the flight runs from (0, 0): 19 steps of 22 end at 418.
    INIT_BULLET_DATA data;
    data.targetX = 440;
    data.targetY = 0;
    data.spriteId = 1000;
    MissBullet* icon = ObjControl::buildMissBullet();
    icon->init(data);
    int updates = 0;
    // The cap of 100 turns an icon that never arrives into a failed count instead of an endless
    // loop.
    while (!icon->isDead() && updates < 100) {
        icon->updata(0);
        ++updates;
    }
    // 440 units at 22 a step: 19 steps bring it within 41 units; the 20th update ends it.
    EXPECT_EQ(updates, 20);
    // After 18 steps 44 units are left, still too far. After 19 there are 22, so the last update
    // ends the icon without moving it, short of 440.
    EXPECT_EQ(icon->getX(), 418);
    EXPECT_EQ(icon->getY(), 0);
    ASSERT_EQ(audio.calls().size(), 2u);  // the sound, then its volume
    EXPECT_EQ(audio.calls()[0].path, "base/sounds/mission.mp3");
    MusicControl::reset();
}

class PiecesForMissions : public ::testing::Test {
protected:
    void SetUp() override {
        // Columns 1 to 7 hold four red pieces of different kinds, the colourful piece, a green one
        // and one of colour 6.
        board.build({"r. r- r| r* @@ g. o."});
        red = EventControl::buildMissionRed();
        red->init(3);
        green = EventControl::buildMissionGreen();
        green->init(10);
        purple = EventControl::buildMissionPurple();
        purple->init(10);
    }
    BoardFixture board;
    MissionRedEvent* red = nullptr;
    MissionGreenEvent* green = nullptr;
    MissionPurpleEvent* purple = nullptr;
};

TEST_F(PiecesForMissions, ColourMissionsCountPlainAndBombPiecesOfTheirColourOnly) {
    // Raises the target of 3 from SetUp, which would otherwise cut the four red pieces short.
    red->init(10);
    for (int col = 1; col <= 7; ++col) dies(board.at(1, col));
    // Plain piece, row bomb, column bomb and bomb; never the colourful piece.
    EXPECT_EQ(red->getCurScore(), 4);
    EXPECT_EQ(green->getCurScore(), 1);
    EXPECT_EQ(purple->getCurScore(), 0);  // colour 6 counts for no mission
    // Four red icons and one green. The colourful piece and colour 6 send none.
    EXPECT_EQ(static_cast<int>(objectsOfType<MissBullet>(OBJ_MISS_BULLET).size()), 5);
}

TEST_F(PiecesForMissions, FullMissionIgnoresFurtherPiecesAndSendsNoIcon) {
    red->x = 63;
    red->y = 863;
    // Five deaths against a target of 3: the last two must change nothing.
    for (int k = 0; k < 5; ++k) dies(board.at(1, 1));
    EXPECT_EQ(red->getCurScore(), 3);
    EXPECT_TRUE(red->acceptEvent());
    const std::vector<MissBullet*> icons = objectsOfType<MissBullet>(OBJ_MISS_BULLET);
    ASSERT_EQ(icons.size(), 3u);
    GameObjBase* piece = board.at(1, 1);
    for (MissBullet* icon : icons) {
        EXPECT_EQ(icon->getX(), piece->getX());
        EXPECT_EQ(icon->getY(), piece->getY());
        // The display's place, in board units, plus half an icon.
        EXPECT_EQ(icon->getTargetX(), 63 - board.map()->getMapX() + 30);
        EXPECT_EQ(icon->getTargetY(), 863 - board.map()->getMapY() + 30);
        EXPECT_EQ(icon->getMap(), board.map());
    }
}

TEST_F(PiecesForMissions, ScoreShowsEachPositiveAmountAsARisingNumber) {
    ScoreEvent* score = EventControl::buildScore();
    score->init();
    GameObjBase* piece = board.at(1, 2);
    struct Case {
        int score, bonus;
        std::vector<std::array<int, 3>> texts;  // value, x offset, y offset
    };
    // The score's number rises from the piece itself and the bonus's from 20 units off on both
    // axes, score first. Zero and negative amounts show nothing.
    const Case cases[] = {
        {30, 0, {{30, 0, 0}}},
        {0, 150, {{150, 20, 20}}},
        {40, 100, {{40, 0, 0}, {100, 20, 20}}},
        {0, 0, {}},
        {-10, 0, {}},
    };
    int total = 0;
    for (const Case& c : cases) {
        // No frame runs between cases, so earlier numbers stay in the list and new ones are
        // appended. Entries from this index on belong to the current case.
        const int before = ObjControl::getObjCount();
        ScoreSensor points(c.score, c.bonus, piece);
        SensorControl::activeSencor(points);
        total += c.score + c.bonus;
        std::vector<Text*> texts;
        const std::vector<ObjBase*> all = ObjControl::getList();
        for (size_t k = static_cast<size_t>(before); k < all.size(); ++k) {
            ASSERT_EQ(all[k]->getType(), OBJ_TEXT);
            texts.push_back(static_cast<Text*>(all[k]));
        }
        // Checked before the loop, which indexes the expected entries by the same k.
        ASSERT_EQ(texts.size(), c.texts.size()) << c.score << " + " << c.bonus;
        for (size_t k = 0; k < texts.size(); ++k) {
            EXPECT_EQ(texts[k]->getValue(), c.texts[k][0]);
            EXPECT_EQ(texts[k]->getX(), piece->getX() + c.texts[k][1]);
            EXPECT_EQ(texts[k]->getY(), piece->getY() + c.texts[k][2]);
        }
    }
    // Amounts without a number still count: 30 + 150 + 140 + 0 - 10 = 310.
    EXPECT_EQ(score->getScore(), total);
}

}  // namespace

// A stage's counters played through the real input path: a swipe makes a line, the removal
// reads its score from the stage's table, and every counter of the stage hears the same
// sensors: score and stars, the score and colour missions with their flying icons, the swap
// limit and the combo. The effects of the removal (death flashes, the rising score) come and
// go on their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "board/MapLayer.h"
#include "board/ObjControl.h"
#include "fixtures/BoardFixtures.h"
#include "fixtures/RulesFixtures.h"
#include "fixtures/SpriteFixtures.h"
#include "pieces/actions/ActionData.h"
#include "pieces/bullets/MissBullet.h"
#include "pieces/effects/Light.h"
#include "pieces/effects/Text.h"
#include "pieces/objects/ObjType.h"
#include "rules/ComboEvent.h"
#include "rules/EventControl.h"
#include "rules/MissionEvents.h"
#include "rules/MoveEvents.h"
#include "rules/ScoreEvents.h"

namespace {

struct StageCounters {
    explicit StageCounters(BoardFixture& board) {
        board.setScores(7, 13, 29, 41, 53, 67);
        score = EventControl::buildScore();
        score->init();
        stars = EventControl::buildThreeStar();
        stars->init(100);
        swaps = EventControl::buildSwap();
        swaps->init(20);
        red = EventControl::buildMissionRed();
        red->init(10);
        red->x = 63;
        red->y = 863;
        points = EventControl::buildMissionScore();
        points->init(1000);
        points->x = 159;
        points->y = 863;
    }
    ScoreEvent* score;
    ThreeStarEvent* stars;
    SwapEvent* swaps;
    MissionRedEvent* red;
    MissionScoreEvent* points;
};

TEST(StageScoring, LineScoresTheTableEntryForItsLengthInEveryCounter) {
    struct Case {
        const char* what;
        std::vector<std::string> start;
        int row, col, dir;
        int score;  // the table's entry for the match's number of entries
        int reds;
    };
    const Case cases[] = {
        {"line of 3",
         {
             "g. b. g. b.",
             "b. r. b. r.",
             "r. g. r. g.",
         },
         2,
         2,
         DIR_DOWN,
         29,
         3},
        {"line of 4",
         {
             "g. b. y. b.",
             "b. g. r. y.",
             "r. r. g. r.",
         },
         2,
         3,
         DIR_DOWN,
         41,
         4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardFixture board;
        board.build(c.start);
        StageCounters stage(board);
        board.settle();
        board.swipe(c.row, c.col, c.dir);
        board.settle();
        EXPECT_EQ(stage.score->getScore(), c.score);
        EXPECT_EQ(stage.stars->getTotal(), c.score);
        EXPECT_EQ(stage.points->getCurScore(), c.score);
        EXPECT_EQ(stage.red->getCurScore(), c.reds);
        EXPECT_EQ(stage.swaps->getMaxSwap() - stage.swaps->getCurSwap(), 19);
        auto* combo = static_cast<ComboEvent*>(EventControl::getEvent(EVENT_COMBO));
        EXPECT_EQ(combo->getComboNumber(), 0);
    }
}

TEST(StageScoring, RemovalEffectsAndIconsComeAndGo) {
    BoardFixture board;
    // The death flash of a plain piece: three frames of "s1".
    SpriteFixtures::putEffectSprite(board.files(), 1026, SpriteFixtures::motionSprite({{"s1", 3}}));
    board.build({
        "g. b. g. b.",
        "b. r. b. r.",
        "r. g. r. g.",
    });
    StageCounters stage(board);
    board.settle();
    board.swipe(2, 2, DIR_DOWN);

    std::map<int, std::pair<int, int>> lights;  // id -> place
    std::map<int, int> lightFrames;             // id -> frames seen alive
    std::set<int> icons;
    std::vector<std::pair<int, int>> texts;  // value, frames seen alive
    std::map<int, size_t> textIndex;
    int frames = 0;
    bool quiet = false;
    while (frames < 200 && !quiet) {
        board.frame();
        ++frames;
        for (Light* light : objectsOfType<Light>(OBJ_LIGHT)) {
            lights[light->getID()] = {light->getX(), light->getY()};
            ++lightFrames[light->getID()];
        }
        for (MissBullet* icon : objectsOfType<MissBullet>(OBJ_MISS_BULLET)) {
            icons.insert(icon->getID());
        }
        for (Text* text : objectsOfType<Text>(OBJ_TEXT)) {
            if (!textIndex.count(text->getID())) {
                textIndex[text->getID()] = texts.size();
                texts.emplace_back(text->getValue(), 0);
            }
            ++texts[textIndex[text->getID()]].second;
        }
        quiet = frames > 5 && board.isStill() &&
                ObjControl::getObjCount() == ObjControl::getGameObjCount();
    }
    ASSERT_TRUE(quiet) << "effects or icons still on the board after " << frames << " frames";

    // One flash at each removed cell: row 1, columns 1 to 3.
    std::set<std::pair<int, int>> places;
    for (const auto& [id, place] : lights) places.insert(place);
    std::set<std::pair<int, int>> cells;
    for (int col = 1; col <= 3; ++col) {
        const NPOINT* centre = board.map()->gridToView(1, col);
        cells.insert({centre->x, centre->y});
    }
    EXPECT_EQ(places, cells);
    for (const auto& [id, seen] : lightFrames) EXPECT_LE(seen, 3) << "flash " << id;
    // One icon per red piece for the red mission and one per score sensor for the score
    // mission (the match's three pieces each raise one).
    EXPECT_EQ(icons.size(), 6u);
    const std::vector<std::string> sounds = board.sounds();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "mission.mp3"), sounds.end());
    // Only the moved piece scored: one rising number, living 35 updates. It is made and first
    // updated in one frame and ends in its 35th update, so 34 frames end with it alive.
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].first, 29);
    EXPECT_EQ(texts[0].second, 34);
}

}  // namespace

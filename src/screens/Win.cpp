// The win panel and the recording of a won stage.
#include "screens/Win.h"

#include "data/GoldDB.h"
#include "data/LifeDB.h"
#include "data/StageDB.h"
#include "data/StageEXC.h"
#include "data/WorldMapDB.h"
#include "data/WorldMapEXC.h"
#include "engine/Log.h"
#include "frame/Scene.h"
#include "frame/Util.h"
#include "graphics/GraphicsGL.h"
#include "rules/EventControl.h"
#include "rules/GoldEvents.h"
#include "rules/ScoreEvents.h"
#include "screens/LoadMap.h"
#include "screens/PanelDraw.h"
#include "screens/StageInfo.h"
#include "sprite/FSprite.h"
#include "sprite/SpriteList.h"
#include "ui/OuiButton.h"

namespace {
// Settles a won stage and then shows the result. init loads the pictures and buttons and ends in
// saveNewRMS, which reads stars, score and gold from the rule events, writes the stage, gold, life
// and city records, and leaves the figures in the fields that draw reads each frame. Touches go to
// the four buttons, which report to callBack; that either opens the next stage's info or goes to
// the map.
constexpr const char* kLogTag = "win";
}  // namespace

Win::Win(int cityId, int stageId) : cityId(cityId), stageId(stageId) {}
Win::~Win() = default;

void Win::init() {
    panel = SpriteList::getWinSprite("panel");
    if (panel != nullptr)
        panel->setMotion("s1");
    star = SpriteList::getWinSprite("star");
    title = SpriteList::getWinTexture("title");
    text = SpriteList::getWinTexture("text");
    life = SpriteList::getWinTexture("life");
    newCityText = SpriteList::getWinTexture("new_city_text");
    backMap = PanelDraw::button("back_map", 191, 262, this);
    nextStage = PanelDraw::button("next_stage", 449, 262, this);
    close = PanelDraw::button("close", 539, 726, this);
    // Shares its place with next_stage; saveNewRMS leaves just one of the two visible.
    newCity = PanelDraw::button("new_city", 449, 262, this);
    if (const stageexc* stage = StageEXC::getData(stageId))
        name = stage->name;
    // Must follow the creation of the buttons, since it sets the visibility of nextStage and
    // newCity.
    saveNewRMS();
}

int Win::replayReward(int gold) {
    // The cast drops the fraction, so a small reward can vanish: 4 gives 0.8 and so 0.
    return static_cast<int>(static_cast<float>(gold) * 0.2f);
}

void Win::saveNewRMS() {
    // A stage without a star or reward event earns no stars or gold; both are looked up and
    // checked, never followed blindly.
    auto* starEvent = static_cast<ThreeStarEvent*>(EventControl::getEvent(EVENT_THREE_STAR));
    auto* scoreEvent = static_cast<ScoreEvent*>(EventControl::getEvent(EVENT_SCORE));
    auto* rewardEvent = static_cast<RewardGoldEvent*>(EventControl::getEvent(EVENT_REWARD_GOLD));
    stars = starEvent != nullptr ? starEvent->getStar() : 0;
    score = scoreEvent != nullptr ? scoreEvent->getScore() : 0;
    const int gold = rewardEvent != nullptr ? rewardEvent->getGold() : 0;

    dbstage* record = StageDB::getRmsData(stageId);
    // Read before saveNotFirstRMS below; after it, a first win would be taken for a replay and
    // earn a fifth of the gold and no life.
    if (record->first == "yes") {
        reward = gold;
        LifeDB::saveAddLifeRMS(1);
        lifeAwarded = true;
    } else {
        reward = replayReward(gold);
    }

    const stageexc* stage = StageEXC::getData(stageId);
    if (stage == nullptr)
        engine::logFormat(kLogTag, "stage %d is not in the stage table", stageId);
    nextStageId = stage != nullptr ? stage->nextStage : 0;

    StageDB::saveScoreRMS(stageId, score);
    StageDB::saveStarRMS(stageId, stars);
    StageDB::saveUnlockRMS(stageId);
    StageDB::saveNotFirstRMS(stageId);
    // The last stage of a city has no next stage: no record is made for a stage 0.
    if (nextStageId != 0)
        StageDB::saveUnlockRMS(nextStageId);
    GoldDB::saveAddGoldRMS(reward);

    nextStage->setVisible(false);
    newCity->setVisible(false);
    if (nextStageId != 0)
        nextStage->setVisible(true);
    else
        newCity->setVisible(true);

    const excworldmap* city = WorldMapEXC::getData(cityId);
    // The stage, life and gold are already saved at this point, so an unknown city loses only the
    // city's part.
    if (city == nullptr) {
        engine::logFormat(kLogTag,
                          "city %d is not in the world map table; its stars and the "
                          "next city are not recorded",
                          cityId);
        return;
    }
    // Summed after the stage's stars are saved, so that this win counts towards the city.
    const int s = getCurStar();
    WorldMapDB::saveStarRMS(cityId, s);
    // With a maxStar of 31 the bar is 24.8, so 25 stars pass and 24 do not.
    const bool enoughStars = static_cast<float>(s) >= 0.8f * static_cast<float>(city->maxStar);
    // A nextCity of 0 means there is no further city to unlock.
    if ((enoughStars || nextStageId == 0) && city->nextCity != 0)
        WorldMapDB::saveLockRMS(city->nextCity, "no");
}

int Win::getCurStar() const {
    const excworldmap* city = WorldMapEXC::getData(cityId);
    if (city == nullptr)
        return 0;
    int sum = 0;
    for (int id : city->stageList) sum += StageDB::getRmsData(id)->star;
    return sum;
}

void Win::draw() {
    PanelDraw::veil(128);
    // Drawn without advancing; updata steps the panel's frames, while the star is stepped in draw.
    PanelDraw::sprite(panel, 320, 480);
    backMap->draw();
    nextStage->draw();
    close->draw();
    newCity->draw();
    PanelDraw::stageTitle(title, name, 695);
    PanelDraw::texture(text, 320, 525, GraphicsGL::TOP_CENTER);
    if (star != nullptr) {
        const std::string motion = Util::parseString(stars);
        // The motion is named after the star count, \"2\" for two stars, and is set only when it
        // differs, not anew each frame.
        if (star->getMotion() != motion)
            star->setMotion(motion);
        PanelDraw::spriteAndAdvance(star, 319, 613);
    }
    // The value is too large for a signed int; the cast keeps its 32 bits as a negative number.
    const int yellow = static_cast<int>(0xFFF600FF);
    Util::drawNumber(SpriteList::numList_shop, Util::parseString(score), yellow, 130, 365, 0, -6);
    Util::drawNumber(SpriteList::numList_shop, Util::parseString(reward), yellow, 380, 365, 0, -6);
    if (lifeAwarded)
        PanelDraw::texture(life, 519, 416, GraphicsGL::CENTER);
    if (newCity->isVisible())
        PanelDraw::texture(newCityText, 320, 340, GraphicsGL::TOP_CENTER);
}

void Win::updata(int) {
    if (panel != nullptr)
        panel->nextFrame();
    backMap->updata();
    nextStage->updata();
    close->updata();
    newCity->updata();
}

void Win::touchDown(int x, int y) {
    backMap->touchDown(x, y);
    nextStage->touchDown(x, y);
    close->touchDown(x, y);
    newCity->touchDown(x, y);
}

void Win::touchMove(int x, int y) {
    backMap->touchMove(x, y);
    nextStage->touchMove(x, y);
    close->touchMove(x, y);
    newCity->touchMove(x, y);
}

void Win::touchUp(int x, int y) {
    backMap->touchUp(x, y);
    nextStage->touchUp(x, y);
    close->touchUp(x, y);
    newCity->touchUp(x, y);
}

void Win::callBack(OuiBase* source) {
    // touchUp passes a release to all four buttons, so once the map has been chosen any further
    // callback is dropped and setLayer runs once.
    if (leaving)
        return;
    if (source == nextStage.get()) {
        if (nextStageId != 0)
            Scene::addLayer(new StageInfo(cityId, nextStageId));
        return;
    }
    if (source == close.get() || source == backMap.get() || source == newCity.get()) {
        leaving = true;
        Scene::setLayer(new LoadMap());
    }
}

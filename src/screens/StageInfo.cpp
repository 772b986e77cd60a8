// The stage info panel.
#include "screens/StageInfo.h"

#include "data/ItemDB.h"
#include "data/LifeDB.h"
#include "data/StageDB.h"
#include "data/StageEXC.h"
#include "engine/Log.h"
#include "frame/Language.h"
#include "frame/Scene.h"
#include "frame/Util.h"
#include "game/LoadGame.h"
#include "graphics/GraphicsGL.h"
#include "rules/OpenMission.h"
#include "screens/Item2.h"
#include "screens/PanelDraw.h"
#include "screens/ScreenHooks.h"
#include "sprite/FSprite.h"
#include "sprite/PIMap.h"
#include "sprite/SpriteList.h"
#include "ui/OuiButton.h"

// Presents a stage and turns a tap on play into a stage load. init must run first, since it
// creates the buttons and slots that drawing and touches use. A tap reaches callBack and then
// touchPlay, which spends the life and the items and starts the decLife motion. draw, not updata,
// advances that motion and swaps in LoadGame when it ends. playAccepted and started keep the
// payment and the load to one each.
StageInfo::StageInfo(int cityId, int stageId) : cityId(cityId), stageId(stageId) {}
StageInfo::~StageInfo() = default;

void StageInfo::init() {
    panel = SpriteList::getStageInfoSprite("panel");
    if (panel != nullptr)
        panel->setMotion("s1");
    title = SpriteList::getStageInfoTexture("title");
    mission = SpriteList::getStageInfoSprite("mission");
    missionInfo = SpriteList::getStageInfoSprite("mission_info");
    star = SpriteList::getStageInfoSprite("star");
    decLife = SpriteList::getStageInfoSprite("dec_life");
    // draw advances this sprite on every call and waits for "s1" to end, so it must not be in "s1"
    // before play is accepted.
    if (decLife != nullptr)
        decLife->setMotion("null");
    close = std::make_unique<OuiButton>(SpriteList::getButtonSprite("close"));
    close->setX(565);
    close->setY(776);
    close->addListener(this);
    play = std::make_unique<OuiButton>(SpriteList::getButtonSprite("play"));
    play->setX(320);
    play->setY(225);
    play->addListener(this);

    const stageexc* stage = StageEXC::getData(stageId);
    // An unknown stage is only logged: the name and the missions stay empty, and the panel still
    // opens with its buttons and slots.
    if (stage == nullptr) {
        engine::logFormat("stage info", "stage %d is not in the stage table", stageId);
    } else {
        name = stage->name;
        for (const PIMap* entry :
             OpenMission::loadMissionList(Language::RES(StageEXC::stagePath(stage->file)))) {
            GameTips::Tip tip;
            tip.motion = entry->getString("motion");
            tip.num = entry->getInt("num");
            tip.info = entry->getString("info");
            // Only the first entry with an info text sets this; later ones are kept in the mission
            // list but don't change it.
            if (missionInfoMotion.empty() && !tip.info.empty())
                missionInfoMotion = tip.info;
            missions.push_back(tip);
        }
    }
    // Gives items 100 to 104 at x 105, 213, 321, 429 and 537.
    for (int i = 0; i < kSlotCount; ++i) {
        slots.push_back(std::make_unique<Item2>(kFirstSlotItem + i));
        slots.back()->setX(105 + 108 * i);
        slots.back()->setY(405);
    }
}

void StageInfo::draw() {
    PanelDraw::sprite(panel, 320, 480);
    close->draw();
    play->draw();
    PanelDraw::stageTitle(title, name, 745);
    // Counts the missions drawn, not the entries read, so an entry without a motion leaves no gap:
    // if the second of three is skipped, the third is drawn at x 180.
    int a = 0;
    for (const GameTips::Tip& tip : missions) {
        if (tip.motion.empty())
            continue;
        if (mission != nullptr) {
            // One sprite serves all missions, so its motion must be set just before each drawing.
            mission->setMotion(tip.motion);
            PanelDraw::sprite(mission, a * 100 + 80, 520);
        }
        Util::drawNumber(SpriteList::numList_white, Util::parseString(tip.num), -1, a * 100 + 135,
                         530, 0, -4);
        ++a;
    }
    if (!missionInfoMotion.empty() && missionInfo != nullptr) {
        if (missionInfo->getMotion() != missionInfoMotion)
            missionInfo->setMotion(missionInfoMotion);
        PanelDraw::sprite(missionInfo, 430, 530);
    }
    for (const auto& slot : slots) slot->draw();
    if (star != nullptr) {
        // The motion is named after the star count, so a record with 3 stars shows motion "3". The
        // record is read at each draw, which keeps the display current.
        const std::string stars = Util::parseString(StageDB::getRmsData(stageId)->star);
        if (star->getMotion() != stars)
            star->setMotion(stars);
        PanelDraw::sprite(star, 320, 678);
    }
    if (decLife == nullptr)
        return;
    PanelDraw::spriteAndAdvance(decLife, 320, 280);
    // Without started, each further draw after the motion's end would create another LoadGame.
    if (playAccepted && !started && decLife->getMotion() == "s1" && decLife->isOver()) {
        started = true;
        Scene::setLayer(new LoadGame(cityId, stageId, getUseItemList()));
    }
}

void StageInfo::updata(int) {
    close->updata();
    play->updata();
}

void StageInfo::touchDown(int x, int y) {
    close->touchDown(x, y);
    play->touchDown(x, y);
}

void StageInfo::touchMove(int x, int y) {
    close->touchMove(x, y);
    play->touchMove(x, y);
}

void StageInfo::touchUp(int x, int y) {
    close->touchUp(x, y);
    play->touchUp(x, y);
    // The slots are frozen once play is accepted. getUseItemList is read again when the animation
    // ends and must still name the items that saveItemList has already taken.
    if (playAccepted)
        return;
    for (const auto& slot : slots) slot->touchUp(x, y);
}

void StageInfo::callBack(OuiBase* source) {
    // After play is accepted the life is spent and the stage will load: a second play would
    // spend another life, a close would lose this one with no stage played.
    if (playAccepted)
        return;
    if (source == close.get())
        Scene::removeLayer(this);
    else if (source == play.get())
        touchPlay();
}

void StageInfo::touchPlay() {
    if (playAccepted)
        return;
    // playAccepted is still false here, so play can be tapped again once the player has a life.
    if (LifeDB::getLife() < 1) {
        pushFromHook(screenHooks().createBuyLife);
        return;
    }
    playAccepted = true;
    LifeDB::saveDecLifeRMS(1);
    saveItemList();
    // Without the sprite there is no animation to wait for, and draw returns before its own load
    // step, so the stage has to be loaded from here.
    if (decLife != nullptr)
        decLife->setMotion("s1");
    else
        Scene::setLayer(new LoadGame(cityId, stageId, getUseItemList()));
}

void StageInfo::saveItemList() {
    // Each slot holds a different item, so one play takes at most one of each.
    for (const auto& slot : slots) {
        if (slot->isSelect())
            ItemDB::saveDecItemNumRMS(slot->getID(), 1);
    }
}

std::vector<std::string> StageInfo::getUseItemList() const {
    std::vector<std::string> names;
    for (const auto& slot : slots) {
        if (slot->isSelect())
            names.push_back(slot->getName());
    }
    return names;
}

// The stage tips panel: the sliding mission board and the clock-start animation.
#include "game/GameTips.h"

#include "data/StageEXC.h"
#include "frame/Language.h"
#include "frame/Scene.h"
#include "frame/Util.h"
#include "graphics/GraphicsGL.h"
#include "rules/OpenMission.h"
#include "sprite/FSprite.h"
#include "sprite/PIMap.h"
#include "sprite/SpriteList.h"

// Loads a stage's missions once, in the constructor, after which draw calls alone drive the panel.
// Each board draw advances frame, which picks the board's y from a prepared list. An untimed stage
// then removes the layer, while a timed one first plays the clock sprite to its end. Null sprites
// are skipped, so a missing picture does not hold the panel up.
std::string GameTips::stageFilePath(int stageId) {
    const stageexc* stage = StageEXC::getData(stageId);
    return stage != nullptr ? StageEXC::stagePath(stage->file) : std::string();
}

GameTips::GameTips(int stageId, const std::string& stagePath) {
    tipsBoard = SpriteList::getGameTexture("tips_board");
    missionSprite = SpriteList::getStageInfoSprite("mission");
    missionInfo = SpriteList::getStageInfoSprite("mission_info");
    timeBegin = SpriteList::getGameSprite("time_begin");
    if (timeBegin != nullptr) {
        timeBegin->setX(320);
        timeBegin->setY(540);
        timeBegin->setMotion("s1");
    }
    // A given path bypasses the stage table. If both are empty, no missions are read and the stage
    // counts as untimed, but the board still slides in.
    const std::string path = stagePath.empty() ? stageFilePath(stageId) : stagePath;
    if (!path.empty()) {
        // The list's maps stay owned by the reader; the panel keeps its own copy.
        for (const PIMap* entry : OpenMission::loadMissionList(Language::RES(path))) {
            Tip tip;
            tip.motion = entry->getString("motion");
            tip.num = entry->getInt("num");
            tip.info = entry->getString("info");
            // One entry marked this way makes the whole stage timed.
            if (entry->getString("time") == "yes")
                timeMode = true;
            missions.push_back(tip);
        }
    }
    positions = {960, 870, 780, 690, 600};
    positions.resize(kPositionCount, 580);
}

void GameTips::draw() {
    showingTimeBegin = false;
    if (!timeMode) {
        drawBoard();
        // drawBoard has already advanced frame, so the layer goes on the 46th draw, when frame
        // becomes 46. That draw used index 45, one past the list, and so took the last y, 580.
        if (frame > kPositionCount)
            Scene::removeLayer(this);
        return;
    }
    if (frame < kPositionCount) {
        drawBoard();
        return;
    }
    showingTimeBegin = true;
    if (timeBegin == nullptr) {
        Scene::removeLayer(this);
        return;
    }
    timeBegin->draw();
    timeBegin->nextFrame();
    if (timeBegin->isOver())
        Scene::removeLayer(this);
}

void GameTips::drawBoard() {
    const size_t at = static_cast<size_t>(frame);
    boardY = at < positions.size() ? positions[at] : positions.back();
    if (tipsBoard != nullptr)
        GraphicsGL::drawTexture(tipsBoard, boardX, boardY, GraphicsGL::CENTER);
    // Counts drawn goals rather than entries, so an entry without a motion leaves no gap: goals
    // stand at x 60, 160, 260.
    int k = 0;
    bool infoShown = false;
    for (const Tip& tip : missions) {
        if (!tip.motion.empty()) {
            const int x = 60 + k * 100;
            if (missionSprite != nullptr) {
                // One sprite serves every goal, so it is posed again before each draw.
                missionSprite->setMotion(tip.motion);
                missionSprite->setX(x);
                missionSprite->setY(boardY - 30);
                missionSprite->draw();
            }
            Util::drawNumber(SpriteList::numList_white, std::to_string(tip.num),
                             static_cast<int>(0xFFFFFFFF), x + 55, boardY - 20, 0, -4);
            ++k;
        }
        if (!infoShown && !tip.info.empty()) {
            infoShown = true;
            if (missionInfo != nullptr) {
                missionInfo->setMotion(tip.info);
                missionInfo->setX(420);
                missionInfo->setY(boardY - 20);
                missionInfo->draw();
            }
        }
    }
    ++frame;
}

// Drawing of the game screen: background, board, frame, pause button, the star bar and its
// stars, swaps and time with their label, score, missions, the red warning light, the effects
// drawn above the frame, the hint arrow and the banners. Every number drawn is also kept in the
// head-up display readout.
#include "board/GameControl.h"
#include "board/ObjControl.h"
#include "board/World.h"
#include "frame/Util.h"
#include "game/Game.h"
#include "game/GameItemSlot.h"
#include "graphics/GraphicsGL.h"
#include "pieces/objects/ObjBase.h"
#include "pieces/objects/ObjType.h"
#include "rules/EventControl.h"
#include "rules/MissionEvents.h"
#include "rules/MoveEvents.h"
#include "rules/ScoreEvents.h"
#include "sprite/FSprite.h"
#include "sprite/SpriteList.h"
#include "ui/OuiButton.h"

namespace {

// Paints the screen from back to front and also steps several animations. The no-moves, bonus,
// combo and arrow sprites advance only when draw runs, and Game's stillness count and state
// changes wait for some of them, so skipping draws holds up the stage. drawHud reads the events
// afresh each frame and rebuilds the readout, to which drawMissions adds its entries.
constexpr int kWhite = static_cast<int>(0xFFFFFFFF);

// Draws before stepping, so a motion's first frame is seen.
void drawAndAdvance(FSprite* s) {
    if (s == nullptr)
        return;
    s->draw();
    s->nextFrame();
}

// The mission sprite's motion for a mission event type.
const char* missionMotion(int type) {
    switch (type) {
        case EVENT_MISSION_RED:
            return "red";
        case EVENT_MISSION_GREEN:
            return "green";
        case EVENT_MISSION_BLUE:
            return "blue";
        case EVENT_MISSION_YELLOW:
            return "yellow";
        case EVENT_MISSION_PURPLE:
            return "purple";
        case EVENT_MISSION_TIMBER:
            return "timber";
        case EVENT_MISSION_CHERRY:
            return "cherry";
        case EVENT_MISSION_GRASS:
            return "grass";
        case EVENT_MISSION_SCORE:
            return "score";
        default:
            return "";
    }
}

}  // namespace

void Game::draw() {
    if (bg != nullptr)
        bg->draw();
    // Both states last a single update. Leaving the board out at the start means it is first drawn
    // after the world has been updated once.
    const bool boardShown = state != STATE_START && state != STATE_AFTER_BUYING;
    if (boardShown) {
        if (World* world = GameControl::getWorld())
            world->draw();
    }
    switch (state) {
        case STATE_WIN:
            if (victory != nullptr)
                victory->draw();
            break;
        case STATE_LOST:
            if (failed != nullptr)
                failed->draw();
            break;
        case STATE_NO_MOVES:
            drawAndAdvance(noMoves);
            break;
        default:
            break;
    }
    // The bonus banner plays to its end even when the bonus time is over first (one swap
    // left): a banner left half-played would keep the board from ever counting as still.
    if (bonusTime != nullptr && (state == STATE_BONUS_TIME || !bonusTime->isOver())) {
        bonusTime->draw();
        bonusTime->nextFrame();
        // The bonus state may outlast its banner; changing to "null" takes the finished banner off
        // the screen.
        if (bonusTime->isOver() && bonusTime->getMotion() != "null")
            bonusTime->setMotion("null");
    }
    if (frame != nullptr)
        frame->draw();
    for (auto& slot : itemSlots) slot->draw();
    if (pauseButton)
        pauseButton->draw();
    drawHud();
    // Comes after the frame and the counters, so flying effects pass over them.
    drawTopEffects();
    drawAndAdvance(arrow);
    for (FSprite* banner : {missComplete, good, great}) {
        if (banner != nullptr && !banner->isOver())
            drawAndAdvance(banner);
    }
}

void Game::drawHud() {
    // Starts from an empty readout; otherwise missions would pile up from frame to frame and an
    // absent limit would keep its old text.
    hud = HudReadout();
    const auto* stars = static_cast<ThreeStarEvent*>(EventControl::getEvent(EVENT_THREE_STAR));
    hud.starMotion = std::to_string(stars != nullptr ? stars->getStar() : 0);
    hud.starFill = stars != nullptr ? starBarFill(stars->getTotal(), stars->getThreshold()) : 0;
    if (starBar != nullptr && hud.starFill > 0) {
        // The bar is always drawn whole and the clip shows only the filled part: a fill of 104
        // shows x from 22 to 126. The clip must be cleared afterwards or everything drawn later
        // would be cut to it.
        GraphicsGL::setClip(kStarBarLeft, kStarBarBottom, hud.starFill, kStarBarHeight);
        starBar->draw();
        GraphicsGL::clearClip();
    }
    if (star != nullptr) {
        if (star->getMotion() != hud.starMotion)
            star->setMotion(hud.starMotion);
        star->draw();
    }

    int swapsLeft = 0;
    if (auto* swaps = static_cast<SwapEvent*>(EventControl::getEvent(EVENT_SWAP))) {
        swapsLeft = swaps->getMaxSwap() - swaps->getCurSwap();
        hud.hasSwaps = true;
        hud.swaps = std::to_string(swapsLeft);
        Util::drawNumber(SpriteList::numList_1, hud.swaps, kWhite, 316, 895, 4, -10);
    }
    int timeLeft = 0;
    auto* timer = static_cast<TimerEvent*>(EventControl::getEvent(EVENT_TIMER));
    if (timer != nullptr) {
        timeLeft = timer->getMaxTime() - timer->getCurTime();
        hud.hasTime = true;
        hud.time = timeText(timeLeft);
        Util::drawNumber(SpriteList::numList_2, hud.time, kWhite, 314, 902, 4, -10);
    }
    // One label over the medallion: a stage has moves or a time limit (both draw both
    // numbers over each other, and the moves' label).
    hud.counterLabel = hud.hasSwaps ? "moves" : hud.hasTime ? "time" : "";
    if (counterLabel != nullptr && !hud.counterLabel.empty()) {
        if (counterLabel->getMotion() != hud.counterLabel)
            counterLabel->setMotion(hud.counterLabel);
        counterLabel->draw();
    }
    const auto* score = static_cast<ScoreEvent*>(EventControl::getEvent(EVENT_SCORE));
    hud.score = std::to_string(score != nullptr ? score->getScore() : 0);
    Util::drawNumber(SpriteList::numList_white, hud.score, kWhite, 552, 865, 1, -4);

    drawMissions();

    if (state == STATE_PLAYING) {
        // swapsLeft is also 0 when the stage has no move limit, so hasSwaps is needed to keep the
        // warning off in timed stages.
        if (hud.hasSwaps && swapsLeft <= kRedLightSwaps) {
            drawAndAdvance(redLight);
            ++hud.redLights;
        }
        // When both limits run short the sprite is drawn and stepped twice in one frame.
        if (timer != nullptr && timeLeft <= kRedLightMillis) {
            drawAndAdvance(redLight);
            ++hud.redLights;
        }
    }
}

void Game::drawMissions() {
    int k = 0;
    for (EventBase* event : EventControl::getEventList()) {
        // Set before the type test, so an event that is no mission gets the next mission's place
        // without using it up. Missions stand at x 63, 159, 255 and so on.
        event->x = k * 96 + 63;
        event->y = 863;
        const int type = event->getType();
        if (!Missions::isMission(type))
            continue;
        auto* m = static_cast<MissionEvent*>(event);
        HudReadout::Mission entry;
        entry.type = type;
        entry.x = event->x;
        entry.motion = missionMotion(type);
        entry.remaining = m->getMaxScore() - m->getCurScore();
        if (mission != nullptr) {
            // One sprite serves every mission, so it has to be placed, given its motion and drawn
            // before the loop goes on.
            mission->setX(event->x);
            mission->setY(863);
            if (mission->getMotion() != entry.motion)
                mission->setMotion(entry.motion);
            mission->draw();
        }
        const std::string text = std::to_string(entry.remaining);
        if (type == EVENT_MISSION_SCORE)
            Util::drawNumber(SpriteList::numList_target, text, kWhite, event->x + 145, 865, 1, -6);
        else
            Util::drawNumber(SpriteList::numList_target, text, kWhite, event->x + 55, 865, 4, -8);
        hud.missions.push_back(entry);
        // Counts missions only, which leaves no gaps for the other events in the list.
        ++k;
    }
}

// The board lies beneath the frame, so these two kinds of object are drawn here to appear above
// it, and only in the states where play or the bonus is running.
void Game::drawTopEffects() {
    if (state != STATE_PLAYING && state != STATE_BONUS_TIME && state != STATE_FIRING)
        return;
    for (ObjBase* obj : ObjControl::getList()) {
        const int type = obj->getType();
        if (type == OBJ_OBJ_PARTICLE || type == OBJ_MISS_BULLET)
            obj->draw();
    }
}

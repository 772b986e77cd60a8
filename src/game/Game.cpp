// The game screen's state machine, stillness, hint, bonus time and touches. The drawing of
// the screen and its head-up display is in GameDraw.cpp.
#include "game/Game.h"

#include <cstdio>

#include "audio/MusicControl.h"
#include "board/GameControl.h"
#include "board/MapLayer.h"
#include "board/ObjControl.h"
#include "board/SearchTipsObj.h"
#include "board/World.h"
#include "frame/Scene.h"
#include "frame/SystemTime.h"
#include "frame/Util.h"
#include "game/GameItemSlot.h"
#include "game/GamePanels.h"
#include "game/GameTips.h"
#include "pieces/actions/ActionData.h"
#include "pieces/buffs/Buff.h"
#include "pieces/bullets/Bullet.h"
#include "pieces/items/StormControl.h"
#include "pieces/objects/GameObjBase.h"
#include "pieces/objects/ObjType.h"
#include "pieces/objects/TimeBomb.h"
#include "rules/EventControl.h"
#include "rules/MissionEvents.h"
#include "rules/MoveEvents.h"
#include "rules/ScoreEvents.h"
#include "sprite/FSprite.h"
#include "sprite/SpriteList.h"
#include "ui/OuiButton.h"

namespace {

// Moves a stage from state to state by watching the board settle. An update runs the current
// state's step and then counts stillness, so the hint, the win and loss tests and the result judge
// the count left by the update before. Move and time limits live in events held by EventControl; a
// stage may lack either, so each lookup is tested for null. init loads the sprites and registers
// the screen for combo banners, and the destructor ends that registration.
SwapEvent* swapEvent() {
    return static_cast<SwapEvent*>(EventControl::getEvent(EVENT_SWAP));
}

TimerEvent* timerEvent() {
    return static_cast<TimerEvent*>(EventControl::getEvent(EVENT_TIMER));
}

void updataWorld() {
    if (World* world = GameControl::getWorld())
        world->updata();
}

// The pieces updataFiring sets off one by one before the result.
bool isSpecial(int type) {
    return type == OBJ_BOMB || type == OBJ_ROW_BOMB || type == OBJ_COL_BOMB || type == OBJ_COLORFUL;
}

// The line type that turns a plain piece into each pre-stage special piece.
int lineTypeOfItem(const std::string& name) {
    if (name == "rowBomb")
        return MAGIC_ROW_BOMB;
    if (name == "colBomb")
        return MAGIC_COL_BOMB;
    if (name == "bomb")
        return MAGIC_BOMB;
    if (name == "colorful")
        return MAGIC_COLORFUL;
    // Tells updataItems that the name makes no special piece, which leaves "swap" to be handled
    // there.
    return MAGIC_NONE;
}

// Returns null when the sprite cannot be had, so users of these members test them first. The game
// keeps the plain pointer and never deletes it.
FSprite* gameSprite(const char* name, int x, int y, const char* motion = nullptr) {
    FSprite* s = SpriteList::getGameSprite(name);
    if (s == nullptr)
        return nullptr;
    s->setX(x);
    s->setY(y);
    if (motion != nullptr)
        s->setMotion(motion);
    return s;
}

}  // namespace

Game::Game(int cityId, int stageId, std::vector<std::string> itemNames, std::string stagePath)
    : cityId(cityId),
      stageId(stageId),
      itemNames(std::move(itemNames)),
      stagePath(std::move(stagePath)) {
    // The first state comes from the member's initialiser and not from setState, so it has to be
    // recorded by hand.
    stateHistory.push_back(state);
}

Game::~Game() {
    // init handed ComboEvent a pointer to this object; left in place, it would dangle after
    // destruction.
    ComboEvent::setBanner(nullptr);
}

namespace {

// The game screen's own sprites that init asks for, in its order.
constexpr const char* kScreenSprites[] = {
    "BG",     "frame",      "arrow", "star",  "star_bar", "counter",   "mission",       "victory",
    "failed", "bonus_time", "good",  "great", "no_moves", "red_light", "miss_complete",
};

}  // namespace

// Works from kScreenSprites, a hand-kept copy of the names init passes to gameSprite, so a sprite
// added there needs adding to the list too. The pause button is separate because it comes from the
// button loader.
void Game::prepareSprites() {
    for (const char* name : kScreenSprites) SpriteList::prepareGameSprite(name);
    SpriteList::prepareButtonSprite("pause");
}

void Game::init() {
    bg = gameSprite("BG", 0, 958, "s1");
    frame = gameSprite("frame", 320, 480, "s1");
    arrow = gameSprite("arrow", 0, 0, "null");
    star = gameSprite("star", 430, 930, "0");
    // The sprite sits at the middle of the fill's room, x 22 + 101 = 123 and y 919 + 8 = 927,
    // which lines it up with the clip rectangle drawHud uses.
    starBar = gameSprite("star_bar", kStarBarLeft + kStarBarWidth / 2,
                         kStarBarBottom + kStarBarHeight / 2, "fill");
    counterLabel = gameSprite("counter", 320, 947);
    mission = gameSprite("mission", 0, 863);
    victory = gameSprite("victory", 320, 480);
    failed = gameSprite("failed", 320, 480);
    bonusTime = gameSprite("bonus_time", 320, 480);
    good = gameSprite("good", 320, 480);
    great = gameSprite("great", 320, 480);
    noMoves = gameSprite("no_moves", 320, 480);
    redLight = gameSprite("red_light", 320, 480, "s1");
    missComplete = gameSprite("miss_complete", 140, 895, "null");
    pauseButton = std::make_unique<OuiButton>(SpriteList::getButtonSprite("pause"));
    pauseButton->setX(640);
    pauseButton->setY(143);
    pauseButton->addListener(this);
    if (gamePanels().createItemSlot) {
        for (int k = 0; k < 3; ++k) {
            std::unique_ptr<GameItemSlot> slot = gamePanels().createItemSlot(kItemIds[k]);
            // A refused slot leaves its place empty: positions follow k (70, 180, 290), so the
            // other buttons do not shift.
            if (!slot)
                continue;
            slot->setX(kItemSlotX + k * kItemSlotGap);
            slot->setY(kItemSlotY);
            itemSlots.push_back(std::move(slot));
        }
    }
    ComboEvent::setBanner(this);
    MusicControl::playMusic("game_music.mp3");
}

// Records the state and starts the banner that belongs to it. Only the start happens here: updata
// steps the victory and failed banners, draw steps the others, and the states that wait for a
// banner poll isOver.
void Game::setState(int s) {
    state = s;
    stateHistory.push_back(s);
    switch (s) {
        case STATE_WIN:
            if (missComplete != nullptr)
                missComplete->setMotion("s1");
            if (victory != nullptr)
                victory->setMotion("s1");
            MusicControl::playSound("stage_success.mp3");
            break;
        case STATE_LOST:
            if (failed != nullptr)
                failed->setMotion("s1");
            MusicControl::playSound("stage_lost.mp3");
            break;
        case STATE_BONUS_TIME:
            if (bonusTime != nullptr)
                bonusTime->setMotion("s1");
            break;
        case STATE_NO_MOVES:
            if (noMoves != nullptr)
                noMoves->setMotion("s1");
            break;
        default:
            break;
    }
}

void Game::showGood() {
    if (good != nullptr)
        good->setMotion("s1");
}

void Game::showGreat() {
    if (great != nullptr)
        great->setMotion("s1");
}

bool Game::checkGameWin() {
    return Missions::isAllAccepted();
}

// Any one limit is enough: no swap left, less than 1 ms left, or a time bomb run out. A limit
// whose event is absent is skipped, so a stage with neither can end here only through a bomb.
bool Game::checkGameOver() {
    if (SwapEvent* swaps = swapEvent()) {
        if (swaps->getMaxSwap() - swaps->getCurSwap() < 1)
            return true;
    }
    if (TimerEvent* timer = timerEvent()) {
        if (timer->getMaxTime() - timer->getCurTime() < 1)
            return true;
    }
    return TimeBomb::isAnyRunOut();
}

// Inserts the pieces one by one at random places in a copy, then takes the first that fits, so the
// board's own list keeps its order. Items and bonus shots both choose their piece this way.
GameObjBase* Game::getAbleLevelUpJar() {
    std::vector<GameObjBase*> shuffled;
    for (GameObjBase* piece : ObjControl::getGameList()) {
        const int at = Util::getRandom(static_cast<int>(shuffled.size()));
        shuffled.insert(shuffled.begin() + at, piece);
    }
    for (GameObjBase* piece : shuffled) {
        if (piece->getType() == OBJ_JAR && !piece->isDead() &&
            piece->getActionType() == ACTION_STAND && !piece->isHaveBuff(BUFF_ICE) &&
            !piece->isHaveBuff(BUFF_LOCK)) {
            return piece;
        }
    }
    return nullptr;
}

std::string Game::timeText(int millis) {
    if (millis < 0)
        millis = 0;
    char text[16];
    // Minutes are not wrapped into hours, so 3600000 gives "60:00"; even the largest int gives
    // "35791:23", well within the buffer.
    std::snprintf(text, sizeof text, "%02d:%02d", millis / 60000, (millis / 1000) % 60);
    return text;
}

// The knots are 22, 92, 160 and 224. If the first two stars cost 1000 and 2000, a score of 1500
// lies halfway along the second piece: 92 - 22 + 500 * 68 / 1000 = 104.
int Game::starBarFill(int score, int threshold) {
    // From the bar's left end through the first two markers to the bar's right end, one
    // straight piece per star.
    const int knotX[4] = {kStarBarLeft, kStarMarkerX[0], kStarMarkerX[1],
                          kStarBarLeft + kStarBarWidth};
    if (score < 0)
        score = 0;
    int from = 0;
    for (int stars = 1; stars <= 3; ++stars) {
        const int to = ThreeStarEvent::starScore(threshold, stars);
        if (score < to) {
            // The product is formed in 64 bits because a large score times the piece's width could
            // overflow an int.
            const int64_t part =
                static_cast<int64_t>(score - from) * (knotX[stars] - knotX[stars - 1]);
            return knotX[stars - 1] - kStarBarLeft + static_cast<int>(part / (to - from));
        }
        // from never falls, and a score that gets this far is at least from. When a later score <
        // to holds, to is therefore above from and the division cannot be by zero.
        from = to > from ? to : from;
    }
    return kStarBarWidth;
}

// Each state calls updataWorld itself, because playing must run its hint step first. The pause
// button and the stillness count follow the switch in every state.
void Game::updata(int) {
    switch (state) {
        case STATE_START:
            // The state moves on in the same update as the push, so the tips are added once and
            // the tutorial step runs when this layer is next updated.
            Scene::addLayer(new GameTips(stageId, stagePath), false);
            updataWorld();
            setState(STATE_TUTORIAL);
            break;
        case STATE_TUTORIAL: {
            updataWorld();
            GamePanels& panels = gamePanels();
            if (panels.isNeedTeach && panels.createTeach && panels.isNeedTeach(stageId)) {
                if (LayerBase* teach = panels.createTeach(stageId))
                    Scene::addLayer(teach, false);
            }
            setState(STATE_ITEMS);
            break;
        }
        case STATE_ITEMS:
            updataWorld();
            updataItems();
            break;
        case STATE_PLAYING:
            updataPlaying();
            break;
        case STATE_WIN:
            updataWorld();
            if (victory != nullptr)
                victory->nextFrame();
            // A missing sprite counts as a finished banner, so the stage still moves on.
            if (victory == nullptr || victory->isOver())
                setState(STATE_BONUS_TIME);
            break;
        case STATE_BONUS_TIME:
            updataWorld();
            updataBonusTime();
            break;
        case STATE_FIRING:
            updataWorld();
            updataFiring();
            break;
        case STATE_RESULT:
            updataWorld();
            if (!resultShown) {
                // The state stays at the result, so this flag keeps later updates from adding the
                // panel again. It is set before the panel is requested, so a null panel is not
                // asked for twice either.
                resultShown = true;
                if (gamePanels().createWin) {
                    if (LayerBase* win = gamePanels().createWin(cityId, stageId))
                        Scene::addLayer(win);
                }
            }
            break;
        case STATE_LOST:
            updataWorld();
            if (failed != nullptr)
                failed->nextFrame();
            if ((failed == nullptr || failed->isOver()) && !overShown) {
                overShown = true;
                if (gamePanels().createOver) {
                    if (LayerBase* over = gamePanels().createOver(cityId, stageId))
                        Scene::addLayer(over);
                }
            }
            break;
        case STATE_NO_MOVES:
            updataWorld();
            // This banner is stepped by draw, so the reshuffle waits for frames to be drawn, not
            // just for updates.
            if (noMoves == nullptr || noMoves->isOver()) {
                StormControl::stormBegin();
                setState(STATE_PLAYING);
            }
            break;
        case STATE_AFTER_BUYING:
            updataWorld();
            // Tests the limits afresh after the shop: with something left play resumes, otherwise
            // the stage is lost at once and the shop is not offered again.
            setState(checkGameOver() ? STATE_LOST : STATE_PLAYING);
            break;
        default:
            break;
    }
    if (pauseButton)
        pauseButton->updata();
    updataStill();
}

// Uses up one item per update, and none while no plain piece is free to take it; that wait applies
// to "swap" as well. A name that matches nothing is dropped without effect, and play starts once
// the list is empty.
void Game::updataItems() {
    if (itemNames.empty()) {
        setState(STATE_PLAYING);
        return;
    }
    GameObjBase* piece = getAbleLevelUpJar();
    if (piece == nullptr)
        return;
    const std::string name = itemNames.front();
    const int lineType = lineTypeOfItem(name);
    if (lineType != MAGIC_NONE) {
        piece->getHurt(10, lineType);
    } else if (name == "swap") {
        if (SwapEvent* swaps = swapEvent())
            swaps->addSwap(kItemSwaps);
        if (TimerEvent* timer = timerEvent())
            timer->addTime(kItemMillis);
    }
    itemNames.erase(itemNames.begin());
}

void Game::updataPlaying() {
    updataHint();
    // The board and its events are updated in this frame even when the hint has just moved
    // on to the reshuffle or the loss: skipping it would stop a timed stage's clock for a frame
    // per reshuffle. The win and loss tests belong to play only.
    updataWorld();
    // stillTime grows by 50, so passing 200 takes five still frames in a row (250). Until then
    // falling pieces may still add to the missions.
    if (state != STATE_PLAYING || stillTime <= kDecideStill)
        return;
    // The win is tested first, so a last swap that also completes the missions wins the stage.
    if (checkGameWin()) {
        // Stops the clock so that the time left over is there for the bonus shots to spend.
        if (TimerEvent* timer = timerEvent())
            timer->setStop(true);
        setState(STATE_WIN);
    } else if (checkGameOver()) {
        // A time bomb that ran out cannot be bought back: no swap shop, the stage is lost.
        LayerBase* shop = !TimeBomb::isAnyRunOut() && gamePanels().createBuySwap
                              ? gamePanels().createBuySwap()
                              : nullptr;
        // With the shop open the state remains playing; only a missing shop or a spent bomb leads
        // straight to the loss.
        if (shop != nullptr)
            Scene::addLayer(shop, false);
        else
            setState(STATE_LOST);
    }
}

// Also finds boards without a move: the search that places the arrow is the one that reports there
// is nothing to swap. The arrow is hidden as soon as the board moves again.
void Game::updataHint() {
    if (arrow == nullptr)
        return;
    if (stillTime < kHintStill) {
        if (arrow->getMotion() != "null")
            arrow->setMotion("null");
        return;
    }
    // Lets the arrow finish its current motion before searching again, so the search is not
    // repeated on every still frame.
    if (!arrow->isOver())
        return;
    SearchTipsObj::search();
    GameObjBase* touch = SearchTipsObj::getTouchObj();
    GameObjBase* partner = SearchTipsObj::getSwapObj();
    if (touch == nullptr || partner == nullptr) {
        // The count goes 0, 1, 2, 3 over three reshuffles, and the fourth dead board in a row
        // loses the stage. Finding a move sets it back to 0.
        if (noMovesCount > 2) {
            setState(STATE_LOST);
        } else {
            setState(STATE_NO_MOVES);
            ++noMovesCount;
        }
        return;
    }
    noMovesCount = 0;
    // A piece's position is relative to the map, so the map's offset is added to get the place on
    // the screen.
    arrow->setX(touch->getX() + touch->getMapX());
    arrow->setY(touch->getY() + touch->getMapY());
    // Each motion points the arrow on screen towards the partner: rows grow upwards and
    // columns to the right.
    if (partner->getRow() > touch->getRow())
        arrow->setMotion("up");
    else if (partner->getRow() < touch->getRow())
        arrow->setMotion("down");
    else if (partner->getCol() > touch->getCol())
        arrow->setMotion("right");
    else
        arrow->setMotion("left");
}

// Turns each swap left, or each 5 seconds left, into one shot at a random plain piece. The phase
// ends when the limit is used up or no piece fits; a stage with neither limit shoots until no
// piece fits.
void Game::updataBonusTime() {
    const int64_t now = SystemTime::curSystemTime();
    if (now - lastFireTime < kFireGap)
        return;
    lastFireTime = now;
    if (SwapEvent* swaps = swapEvent()) {
        if (swaps->getMaxSwap() - swaps->getCurSwap() < 1) {
            setState(STATE_FIRING);
            return;
        }
        swaps->decSwap(1);
    }
    if (TimerEvent* timer = timerEvent()) {
        if (timer->getMaxTime() - timer->getCurTime() < 1) {
            setState(STATE_FIRING);
            return;
        }
        // The test above asks only for 1 ms, so a remainder under 5000 still pays for a shot:
        // 12000 ms gives three.
        timer->decTime(kBonusTimeMillis);
    }
    GameObjBase* target = getAbleLevelUpJar();
    MapLayer* map = GameControl::getMap();
    if (target == nullptr || map == nullptr) {
        setState(STATE_FIRING);
        return;
    }
    // The start point is on the screen while the bullet flies in map coordinates, so the offset is
    // subtracted, the reverse of placing the hint arrow.
    Bullet::fire(kShotX - map->getMapX(), kShotY - map->getMapY(), target->getID(), map);
    MusicControl::playSound("star_fly.mp3");
}

// Sets off one special piece per gap and returns, so pieces made or removed by a blast are seen by
// a fresh walk next time. Only a pass that finds none may go on to the result, and then only after
// ten still frames (500 > 499).
void Game::updataFiring() {
    const int64_t now = SystemTime::curSystemTime();
    if (now - lastBlowTime < kBlowGap)
        return;
    lastBlowTime = now;
    for (GameObjBase* piece : ObjControl::getGameList()) {
        if (isSpecial(piece->getType()) && !piece->isDead()) {
            piece->getHurt(10, 0);
            return;
        }
    }
    if (stillTime > kResultStill)
        setState(STATE_RESULT);
}

// An unfinished combo, bonus or reshuffle banner counts as movement, which holds back decisions
// until it has played. An empty board counts as still.
bool Game::isStill() const {
    for (GameObjBase* piece : ObjControl::getGameList()) {
        if (piece->getActionType() != ACTION_STAND)
            return false;
    }
    for (FSprite* banner : {good, great, bonusTime, noMoves}) {
        if (banner != nullptr && !banner->isOver())
            return false;
    }
    return true;
}

void Game::updataStill() {
    // A single moving frame sets the count back to 0, so the thresholds measure unbroken
    // stillness.
    stillTime = isStill() ? stillTime + kStillStep : 0;
}

void Game::touchDown(int x, int y) {
    if (checkGameOver() || checkGameWin()) {
        // The moves of an ignored touch must not reach the piece an earlier touch picked.
        ObjControl::setTargetID(0);
        return;
    }
    if (pauseButton)
        pauseButton->touchDown(x, y);
    // The piece chosen here stays the target for the moves that follow, even when the finger has
    // left it.
    ObjControl::updataTarget(x, y);
    if (GameObjBase* target = ObjControl::getTargetObj())
        target->touchDown(x, y);
}

void Game::touchMove(int x, int y) {
    if (pauseButton)
        pauseButton->touchMove(x, y);
    if (GameObjBase* target = ObjControl::getTargetObj())
        target->touchMove(x, y);
}

void Game::touchUp(int x, int y) {
    if (pauseButton)
        pauseButton->touchUp(x, y);
    // Once the stage is decided the board belongs to the banners and the result: an item
    // used now (a storm shuffling under the win banner) would change a finished stage.
    if (checkGameOver() || checkGameWin())
        return;
    for (auto& slot : itemSlots) slot->touchUp(x, y);
}

void Game::callBack(OuiBase* source) {
    // Other buttons may report to this listener, so the source is compared with the pause button
    // itself.
    if (source != pauseButton.get() || !gamePanels().createPause)
        return;
    if (LayerBase* pause = gamePanels().createPause(cityId, stageId))
        Scene::addLayer(pause);
}

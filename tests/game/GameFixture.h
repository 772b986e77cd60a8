// The game screen over a board built from text (BoardFixture), on the real layer stack: the
// Game layer is pushed as the stage loading screen would, frames draw and update the stack on
// a virtual clock, and touches go through Scene, the path RootLayer hands them to. The screen's
// sprites (banners with short motions, the arrow, digits) come from the runner's fixture tree.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "board/ObjControl.h"
#include "engine/Clock.h"
#include "engine/Services.h"
#include "fixtures/BoardFixtures.h"
#include "frame/Scene.h"
#include "frame/SystemTime.h"
#include "game/Game.h"
#include "game/GamePanels.h"
#include "pieces/actions/ActionData.h"
#include "pieces/objects/GameObjBase.h"
#include "rules/EventControl.h"
#include "rules/MissionEvents.h"
#include "rules/MoveEvents.h"
#include "testkit/FixtureTree.h"

class GameFixture {
public:
    static constexpr int64_t kFrameMicros = 1000000 / 30;

    GameFixture() {
        simtest::putTree(simtest::fixtureTree(), board.files());
        engine::services().clock = &clock;
        gamePanels() = GamePanels();
    }
    ~GameFixture() {
        Scene::destroyAll();
        gamePanels() = GamePanels();
    }
    GameFixture(const GameFixture&) = delete;
    GameFixture& operator=(const GameFixture&) = delete;

    // The board, then the stage's limits and missions, then the game screen on the stack.
    void build(const std::vector<std::string>& rowsTopFirst) { board.build(rowsTopFirst); }
    SwapEvent* addSwaps(int n) {
        SwapEvent* e = EventControl::buildSwap();
        e->init(n);
        return e;
    }
    TimerEvent* addTimer(int millis) {
        TimerEvent* e = EventControl::buildTimer();
        e->init(millis);
        return e;
    }
    MissionRedEvent* addRedMission(int target) {
        MissionRedEvent* e = EventControl::buildMissionRed();
        e->init(target);
        return e;
    }
    Game* start(std::vector<std::string> items = {}) {
        game = new Game(1, 1, std::move(items));
        Scene::addLayer(game);
        return game;
    }

    // One frame of the stack: the clock moves 1/30 s, every layer draws, the stack updates.
    void frame() {
        ++frames;
        clock.setEpochSeconds(0);
        clock.advanceMicros(startMicros + frames * 1000000LL / 30);
        Scene::draw();
        Scene::updata(0);
        states.push_back(game != nullptr ? game->getState() : 0);
    }
    // Frames until the predicate holds after a frame; fails the test after `limit`.
    int runUntil(const std::function<bool()>& done, int limit = 3000) {
        for (int k = 1; k <= limit; ++k) {
            frame();
            if (done())
                return k;
        }
        ADD_FAILURE() << "not reached in " << limit << " frames; state " << game->getState();
        return limit;
    }
    // Until the game is in play (the tips panel gone, the items applied).
    void untilPlaying() {
        runUntil([this] {
            return game->getState() == Game::STATE_PLAYING && Scene::getLayer() == game;
        });
    }

    void touchDown(int x, int y) { Scene::touchDown(x, y); }
    void touchMove(int x, int y) { Scene::touchMove(x, y); }
    void touchUp(int x, int y) { Scene::touchUp(x, y); }
    // A finger's swipe from the piece in (row, col): down, three moves a frame apart, up.
    void swipe(int row, int col, int dir) {
        const int x = board.screenX(col);
        const int y = board.screenY(row);
        const int dx = dir == DIR_LEFT ? -1 : (dir == DIR_RIGHT ? 1 : 0);
        const int dy = dir == DIR_DOWN ? -1 : (dir == DIR_UP ? 1 : 0);
        touchDown(x, y);
        frame();
        for (int k = 0; k < 3; ++k) {
            touchMove(x + dx * 12 * k, y + dy * 12 * k);
            if (k < 2)
                frame();
        }
        touchUp(x + dx * 24, y + dy * 24);
    }

    bool allStanding() const {
        for (GameObjBase* p : ObjControl::getGameList()) {
            if (p->getActionType() != ACTION_STAND)
                return false;
        }
        return true;
    }
    int64_t nowMillis() const { return SystemTime::curSystemTime(); }

    engine::VirtualClock clock;
    BoardFixture board;
    Game* game = nullptr;
    int frames = 0;
    // The game's state after every frame.
    std::vector<int> states;

private:
    int64_t startMicros = clock.epochMicros();
};

// The screen of a stage being played. It runs the stage from its start (tips, tutorial,
// pre-stage items) through play to victory (banner, bonus time, firing the special pieces
// left on the board, result) or defeat, draws the board and the head-up display, hands
// touches to the touched piece, shows the move hint after the board has been still for a
// while, and reshuffles a board that has no move left.
//
// States: 1 start, 10 tutorial, 8 items, 2 playing, 3 win banner, 5 bonus time, 6 firing,
// 7 result, 4 lost, 9 no moves, 11 after buying. A won stage runs 1 10 8 2 3 5 6 7; a lost
// one 1 10 8 2 4. While a panel pushed without penetration is on top, this layer is not
// updated and its state machine waits.
//
// Timers: stillTime counts 50 per still frame; the bonus shots and the firing of special
// pieces are paced by the run clock in milliseconds.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "frame/LayerBase.h"
#include "rules/ComboEvent.h"
#include "ui/OuiListener.h"

class FSprite;
class GameItemSlot;
class GameObjBase;
class OuiButton;

// What the head-up display showed in its last draw, for tests and the simulator.
struct HudReadout {
    struct Mission {
        int type = 0;
        int x = 0;
        std::string motion;
        int remaining = 0;
    };
    bool hasSwaps = false;
    std::string swaps;
    bool hasTime = false;
    std::string time;
    std::string score;
    std::string starMotion;
    // How far the star bar's fill reaches, in units from the bar's left end (0 to 202).
    int starFill = 0;
    // The label drawn over the moves or time counter: "moves", "time" or empty.
    std::string counterLabel;
    std::vector<Mission> missions;
    // How many times "red_light" was drawn (0, 1 or 2).
    int redLights = 0;
};

class Game : public LayerBase, public OuiListener, public ComboBanner {
public:
    enum State {
        STATE_START = 1,
        STATE_PLAYING = 2,
        STATE_WIN = 3,
        STATE_LOST = 4,
        STATE_BONUS_TIME = 5,
        STATE_FIRING = 6,
        STATE_RESULT = 7,
        STATE_ITEMS = 8,
        STATE_NO_MOVES = 9,
        STATE_TUTORIAL = 10,
        STATE_AFTER_BUYING = 11,
    };

    // stillTime needed before a win or loss is decided, before the hint shows (50 frames),
    // and before the result once no special piece is left.
    static constexpr int kStillStep = 50;
    static constexpr int kDecideStill = 200;
    static constexpr int kHintStill = 2500;
    static constexpr int kResultStill = 499;
    // Run-clock pacing of the bonus shots and of the special pieces fired.
    static constexpr int kFireGap = 501;
    static constexpr int kBlowGap = 1001;
    static constexpr int kBonusTimeMillis = 5000;
    static constexpr int kItemSwaps = 5;
    static constexpr int kItemMillis = 60000;
    static constexpr int kRedLightSwaps = 6;
    static constexpr int kRedLightMillis = 10000;
    // Where the bonus shots leave from, on the screen.
    static constexpr int kShotX = 320;
    static constexpr int kShotY = 910;
    // The in-game item buttons: hammer, shovel and storm, left to right along the bottom.
    static constexpr int kItemIds[3] = {105, 106, 107};
    static constexpr int kItemSlotX = 70;
    static constexpr int kItemSlotGap = 110;
    static constexpr int kItemSlotY = 144;

    // stagePath, when given, is the stage file to read for the tips instead of the one the
    // stage table names for stageId.
    Game(int cityId, int stageId, std::vector<std::string> itemNames, std::string stagePath = "");
    ~Game() override;

    void init() override;
    // Reads and parses, quietly and without making any texture, the sprite descriptions init
    // loads (SpriteList::prepareGameSprite), so that init finds them parsed; the loading
    // screen calls it on an update with time to spare.
    static void prepareSprites();
    void draw() override;
    void updata(int arg) override;
    void touchDown(int x, int y) override;
    void touchMove(int x, int y) override;
    void touchUp(int x, int y) override;
    int getType() override { return LAYER_TYPE_GAME; }
    void callBack(OuiBase* source) override;

    void showGood() override;
    void showGreat() override;

    void setState(int s);
    int getState() const { return state; }

    // The win and loss tests.
    static bool checkGameWin();
    static bool checkGameOver();
    // A random plain piece that stands and carries neither ice nor a lock; null when none.
    static GameObjBase* getAbleLevelUpJar();
    // Time left as minutes and seconds, two digits each: 65000 ms is "01:05".
    static std::string timeText(int millis);
    // The star bar: its fill's room on the screen, and the x of the three star markers.
    static constexpr int kStarBarLeft = 22;
    static constexpr int kStarBarBottom = 919;
    static constexpr int kStarBarWidth = 202;
    static constexpr int kStarBarHeight = 16;
    static constexpr int kStarMarkerX[3] = {92, 160, 228};
    // How far the star bar's fill reaches for a score under a three-star threshold: it
    // grows evenly between two stars' scores and reaches each star's marker exactly when that
    // star is won (the last marker stands past the bar's end, which it reaches then).
    static int starBarFill(int score, int threshold);

    int getStillTime() const { return stillTime; }
    int getNoMovesCount() const { return noMovesCount; }
    // Run-clock times of the last bonus shot and of the last firing of a special piece.
    int64_t getLastFireTime() const { return lastFireTime; }
    int64_t getLastBlowTime() const { return lastBlowTime; }
    const std::vector<std::string>& getItemNames() const { return itemNames; }
    // Every state entered, in order, starting with the constructor's 1.
    const std::vector<int>& getStateHistory() const { return stateHistory; }
    const HudReadout& getHud() const { return hud; }
    int getCityId() const { return cityId; }
    int getStageId() const { return stageId; }
    const std::string& getStagePath() const { return stagePath; }
    OuiButton* getPauseButton() const { return pauseButton.get(); }
    // The item buttons (none when no shop is connected).
    const std::vector<std::unique_ptr<GameItemSlot>>& getItemSlots() const { return itemSlots; }
    FSprite* getArrow() const { return arrow; }

private:
    void updataItems();
    void updataPlaying();
    void updataBonusTime();
    void updataFiring();
    void updataHint();
    void updataStill();
    bool isStill() const;
    void drawHud();
    void drawMissions();
    void drawTopEffects();

    int cityId;
    int stageId;
    std::vector<std::string> itemNames;
    std::string stagePath;
    int state = STATE_START;
    int stillTime = 0;
    int noMovesCount = 0;
    int64_t lastFireTime = 0;
    int64_t lastBlowTime = 0;
    // The result and lose panels are pushed once each.
    bool resultShown = false;
    bool overShown = false;
    std::unique_ptr<OuiButton> pauseButton;
    std::vector<std::unique_ptr<GameItemSlot>> itemSlots;
    FSprite* bg = nullptr;
    FSprite* frame = nullptr;
    FSprite* arrow = nullptr;
    FSprite* star = nullptr;
    FSprite* starBar = nullptr;
    FSprite* counterLabel = nullptr;
    FSprite* mission = nullptr;
    FSprite* victory = nullptr;
    FSprite* failed = nullptr;
    FSprite* bonusTime = nullptr;
    FSprite* good = nullptr;
    FSprite* great = nullptr;
    FSprite* noMoves = nullptr;
    FSprite* redLight = nullptr;
    FSprite* missComplete = nullptr;
    std::vector<int> stateHistory;
    HudReadout hud;
};

// The panel pushed at the very start of play: a board slides in from the top showing the
// stage's missions and stays for 40 frames, and on timed stages an animation announcing that
// the clock starts follows. The game beneath waits (it is not updated) until the panel has
// removed itself. Touches are swallowed.
#pragma once

#include <string>
#include <vector>

#include "frame/LayerBase.h"

class FSprite;
class TextureGL;

class GameTips : public LayerBase {
public:
    // The y of the board per draw: 960, 870, 780, 690, 600, then 40 times 580.
    static constexpr int kPositionCount = 45;
    static constexpr int kBoardX = 320;

    // One goal as the mission list describes it.
    struct Tip {
        std::string motion;
        int num = 0;
        std::string info;
    };

    // Reads the mission list of the stage file of stageId (through the stage table), or of
    // stagePath when it is given.
    explicit GameTips(int stageId, const std::string& stagePath = "");

    void draw() override;
    void updata(int) override {}
    void touchDown(int, int) override {}
    void touchUp(int, int) override {}
    void touchMove(int, int) override {}

    bool isTimeMode() const { return timeMode; }
    const std::vector<Tip>& getMissions() const { return missions; }
    int getFrame() const { return frame; }
    // The y the board was drawn at in the last draw (0 before the first).
    int getBoardY() const { return boardY; }
    // Whether the last draw showed the "time_begin" animation instead of the board.
    bool isShowingTimeBegin() const { return showingTimeBegin; }

    // The resource path (before the language prefix) of a stage's file, from the stage
    // table; empty when the table has no such stage.
    static std::string stageFilePath(int stageId);

private:
    void drawBoard();

    std::vector<Tip> missions;
    bool timeMode = false;
    int boardX = kBoardX;
    std::vector<int> positions;
    int frame = 0;
    int boardY = 0;
    bool showingTimeBegin = false;
    TextureGL* tipsBoard = nullptr;
    FSprite* missionSprite = nullptr;
    FSprite* missionInfo = nullptr;
    FSprite* timeBegin = nullptr;
};

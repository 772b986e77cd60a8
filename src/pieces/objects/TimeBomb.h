// A time bomb: a coloured piece that matches, falls and swaps like a plain piece and carries
// a countdown of moves, drawn over it. Every move the player makes (a swap or a combination)
// lowers the countdown; the stage is lost when a time bomb's countdown is used up. Removed in
// a match it scores a bonus and, when its line was long enough, becomes the special piece
// of its colour.
#pragma once

#include "pieces/objects/GameObjBase.h"
#include "pieces/objects/ObjType.h"

class TimeBomb : public GameObjBase {
public:
    TimeBomb();
    // Object sprites by colour: 1049 + colour (1050 .. 1055).
    static constexpr int kSpriteBase = 1049;
    static constexpr int kBonus = 150;
    // Countdown drawing: the time digits, black, centred a little left of the piece.
    static constexpr int kDigitColor = 255;
    static constexpr int kDigitOffsetX = -5;
    static constexpr int kDigitAlign = 4;
    static constexpr int kDigitSpacing = -6;

    void init(INIT_OBJ_DATA& data) override;
    void draw() override;
    int getType() override { return OBJ_TIME_BOMB; }
    // Breaks its ice, else its lock; otherwise asks to die with the bonus, becoming the
    // special piece of `lineType` (the match score itself is not used).
    int getHurt(int score, int lineType) override;
    int getSensor(SensorBase& sensor) override;

    int getTime() const { return countdown; }
    void setTime(int t) { countdown = t; }

    // How far below the piece's centre the countdown is drawn, by colour.
    static int digitDrop(int color);
    // Whether a time bomb on the board has used up its countdown (the stage is lost).
    static bool isAnyRunOut();

private:
    int countdown = 0;
};

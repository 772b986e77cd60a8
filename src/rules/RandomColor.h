// The colour chooser for new pieces: a colour drawn uniformly from the stage's colour event,
// and, for pieces placed when the stage starts, a colour that does not complete a line of
// three with the pieces already there. A stage without a colour event (or with an empty
// one) gets colour 1 everywhere; the stage loader warns about such a stage.
#pragma once

class RandomColor {
public:
    static constexpr int kFallbackColor = 1;
    static constexpr int kTries = 100;

    // A colour from the colour event's list: the entry at Util::getRandom(list size).
    static int getColor();
    static int getRandomColor() { return getColor(); }
    // A colour for a piece about to be placed at (row, col) that makes no line of three
    // there; colour 1 when kTries draws all fail.
    static int getColor(int row, int col);
    // Whether `color` may be placed at (row, col): no two pieces of that colour in a row
    // above, below, left or right of it, nor on both sides of it in a column or a row.
    static bool checkColor(int color, int row, int col);
};

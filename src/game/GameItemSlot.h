// An in-game item button of the game screen (hammer, shovel, storm), as the game screen sees
// it: placed by the screen, drawn with the board's frame, and offered every touch-up. What a
// tap does (aim the item, or open its shop) belongs to the shop, which makes the buttons
// through the game screen's item slot hook.
#pragma once

class GameItemSlot {
public:
    virtual ~GameItemSlot() = default;
    virtual void setX(int v) = 0;
    virtual void setY(int v) = 0;
    virtual void draw() = 0;
    // Answers whether the touch was over the button.
    virtual bool touchUp(int x, int y) = 0;
};

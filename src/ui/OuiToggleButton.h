// A two-state toggle drawn with an animated sprite: the motion "yes" (or its given name) while
// selected, "no" otherwise. One tap calls the listener twice: at touch-down with the old state
// and at touch-up with the new one, so listeners read isSelect() in their callback.
//
// The sprite is the one passed in (usually a pool's shared instance), used as it is.
#pragma once

#include <string>

#include "ui/OuiBase.h"

class FSprite;

class OuiToggleButton : public OuiBase {
public:
    OuiToggleButton(FSprite* sprite, bool select);
    OuiToggleButton(FSprite* sprite, std::string yes, std::string no, bool select);

    // Touches do nothing and answer false while the toggle is not visible.
    bool touchDown(int tx, int ty);
    // Shows the current state's motion when hit; always false.
    bool touchMove(int tx, int ty);
    // When hit: inverts the state, shows it and calls the listener.
    bool touchUp(int tx, int ty);
    // When visible, advances the sprite one frame.
    void updata();
    void draw();
    // Stores the state and shows its motion, without a callback.
    void setSelect(bool s);
    bool isSelect() const { return select; }

    void setX(int v) { x = v; }
    void setY(int v) { y = v; }
    int getX() const { return x; }
    int getY() const { return y; }
    FSprite* getSprite() const { return sprite; }
    void setVisible(bool v) { visible = v; }
    bool isVisible() const { return visible; }

private:
    bool isCollision(int tx, int ty);
    void showState();

    int x = 0;
    int y = 0;
    FSprite* sprite;
    bool visible = true;
    bool select;
    std::string yesName;
    std::string noName;
};

// The screen protocol: every screen, panel and overlay of the game is a LayerBase held by
// the layer stack (Scene). Coordinates are integer logical units, origin bottom-left, y up.
#pragma once

class LayerBase {
public:
    virtual ~LayerBase() = default;
    // Called by the stack right after the layer is pushed.
    virtual void init() {}
    virtual void draw() = 0;
    // The argument is the one Scene::updata received (always 0 in the game).
    virtual void updata(int arg) = 0;
    virtual void touchDown(int x, int y) = 0;
    virtual void touchUp(int x, int y) = 0;
    virtual void touchMove(int x, int y) = 0;
    // Kind of layer, for finding or closing one by kind (6 game, 15 waiting, 17 top lists).
    virtual int getType() { return 0; }
    // Whether a touch this layer handled is also offered to the layer below.
    virtual bool isEnableTouchBack() { return false; }

    void setDead(bool d) { dead = d; }
    bool isDead() const { return dead; }
    void openOneTouch() { oneTouch = true; }
    void closeOneTouch() { oneTouch = false; }
    // True from a touch-down until the first move: at touch-up this tells a tap from a drag.
    bool isOneTouch() const { return oneTouch; }
    void setPenetrate(bool p) { penetrate = p; }
    // When true, the stack update goes on to the layer below after this one.
    bool isPenetrate() const { return penetrate; }

private:
    bool dead = false;
    bool oneTouch = false;
    bool penetrate = false;
};

// Layer type ids that other code looks layers up by.
enum LayerType {
    LAYER_TYPE_NONE = 0,
    LAYER_TYPE_GAME = 6,
    LAYER_TYPE_WAITING = 15,
    LAYER_TYPE_TOP_SCORE = 17,
};

// A push button drawn with an animated sprite whose motions are its states: up (idle,
// looping), press (played at touch-down), down (held), release (played when lifted or dragged
// off), show (entry animation, ends in up) and close (exit animation, ends invisible). The
// listener is called when a touch is lifted over the button, wherever it went down.
//
// The button owns its own FSprite made from the soul of the sprite it is given, so that every
// button animates on its own even when several share one pool sprite.
#pragma once

#include <memory>
#include <string>

#include "ui/OuiBase.h"

class FSprite;

class OuiButton : public OuiBase {
public:
    // Motion names "show", "close", "up", "down", "press", "release".
    explicit OuiButton(FSprite* sprite);
    // show and close are "null", a name no sprite holds, so those motions show nothing.
    OuiButton(FSprite* sprite, std::string up, std::string down, std::string press,
              std::string release);
    OuiButton(FSprite* sprite, std::string show, std::string close, std::string up,
              std::string down, std::string press, std::string release);
    ~OuiButton() override;
    OuiButton(const OuiButton&) = delete;
    OuiButton& operator=(const OuiButton&) = delete;

    void setX(int v) { x = v; }
    void setY(int v) { y = v; }
    int getX() const { return x; }
    int getY() const { return y; }
    FSprite* getSprite() const { return sprite.get(); }
    void setVisible(bool v) { visible = v; }
    bool isVisible() const { return visible; }

    // Each answers whether the touch concerned the button.
    bool touchDown(int tx, int ty);
    bool touchMove(int tx, int ty);
    bool touchUp(int tx, int ty);

    // Advances the animation one frame and moves between states; once per frame.
    void updata();
    // When visible, places the sprite at (x, y) and draws it.
    void draw();
    // Whether the point hits the current frame of the sprite (never for a motion without a
    // collision polygon, or one that shows nothing).
    bool isCollision(int tx, int ty);

    void startShow();
    bool isShow() const;
    bool isOverShow() const { return showOver; }
    void startClose();
    bool isClose() const;
    bool isOverClose() const { return closeOver; }

    // The motion now selected (one of the six names, or "null" after the close motion).
    const std::string& getMotion() const;

    static constexpr const char* kSound = "button.mp3";

private:
    void select(const std::string& motion);

    int x = 0;
    int y = 0;
    std::unique_ptr<FSprite> sprite;
    bool visible = true;
    bool showOver = false;
    bool closeOver = false;
    std::string showName;
    std::string closeName;
    std::string upName;
    std::string downName;
    std::string pressName;
    std::string releaseName;
};

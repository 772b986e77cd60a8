// One state of a piece's behaviour (standing, swapping, falling, dying, ...). A piece owns
// one instance of every action it can perform, in its pool; exactly one is current. A
// request starts an action with a motion and a parameter record; the running action decides
// whether it may be replaced; when it ends it calls over(), which runs overing() (usually a
// request for the next action) and then tells the piece through overAction().
#pragma once

#include <string>

#include "engine/SmallBlocks.h"
#include "pieces/actions/ActionData.h"

class FSprite;
class GameObjBase;

class Action {
public:
    ORCHARD_SMALL_BLOCKS

    explicit Action(GameObjBase* owner) : owner(owner) {}
    virtual ~Action() = default;
    Action(const Action&) = delete;
    Action& operator=(const Action&) = delete;

    virtual void draw() { drawSprite(); }
    virtual void updata() = 0;
    // Marks the action running, then sets it up.
    virtual void start(const std::string& motion, const ACTION_DATA& data);
    // Marks the action finished, runs its ending, then tells the owner.
    virtual void over();
    virtual void starting(const std::string& motion, const ACTION_DATA& data) = 0;
    virtual void overing() = 0;
    virtual int getType() = 0;
    // Whether the action may be started at all.
    virtual bool isEnableActive() { return true; }
    // Whether this action, while running, may be replaced by an action of the given type.
    virtual bool isEnableChange(int type) = 0;
    // Draws the owner's sprite at the owner's position plus the board offset, mirrored when
    // the owner is.
    virtual void drawSprite();
    // Advances the owner's sprite one frame.
    virtual void updataSprite();
    virtual void setSpriteMotion(const std::string& motion);

    bool isStop() const { return stop; }
    void setStop(bool s) { stop = s; }
    GameObjBase* getOwner() const { return owner; }

protected:
    // The owner's sprite (shared by all its actions; null when the piece has none). Read
    // afresh, so an action never keeps a sprite the piece has replaced.
    FSprite* sprite() const;
    // Whether the owner's current motion has played to its end (true without a sprite).
    bool isMotionOver() const;

    GameObjBase* owner;
    // A new action counts as finished.
    bool stop = true;
};

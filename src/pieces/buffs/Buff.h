// A modifier attached to a piece that changes how it reacts: ice and lock hold it in place
// and absorb hits, a delayed detonation makes it flash and then die. The piece's
// BuffListener owns its buffs; a buff asks to end with over() and is deleted once its dead
// flag is set.
#pragma once

#include <memory>

class FSprite;
class GameObjBase;

enum BuffType {
    BUFF_LOCK = 1,
    BUFF_ICE = 2,
    BUFF_TIME_BOMB = 3,
};

class Buff {
public:
    Buff(GameObjBase* body, int id);
    virtual ~Buff();
    Buff(const Buff&) = delete;
    Buff& operator=(const Buff&) = delete;

    virtual void draw() = 0;
    virtual void updata() = 0;
    virtual int getType() = 0;
    // Called when the buff is added to a piece.
    virtual void start() {}
    // Asks the buff to end; the base ends it at once.
    virtual void over() { dead = true; }
    // Draws the sprite at the body's position plus the board offset, mirrored with the body.
    virtual void drawSprite();
    virtual void updataSprite();
    // The object sprite with that number, motion "stand".
    virtual void setSprite(int spriteId);
    virtual FSprite* getSprite() const { return sprite.get(); }
    // A new buff of the same kind for another piece (a plain piece turning into a special
    // piece hands its buffs on). A delayed detonation keeps its delay, counted from now.
    virtual Buff* copyFor(GameObjBase* newBody) const = 0;

    GameObjBase* getBody() const { return body; }
    int getID() const { return id; }
    bool isDead() const { return dead; }
    void setDead(bool d) { dead = d; }

protected:
    GameObjBase* body;
    int id;
    std::unique_ptr<FSprite> sprite;
    bool dead = false;
};

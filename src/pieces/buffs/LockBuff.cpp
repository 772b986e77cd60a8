// The lock: its opening and the score of an opened lock.
#include "pieces/buffs/LockBuff.h"

#include "pieces/actions/ActionEffects.h"
#include "pieces/objects/GameObjBase.h"
#include "rules/SensorBase.h"
#include "rules/SensorControl.h"
#include "sprite/FSprite.h"

LockBuff::LockBuff(GameObjBase* body, int id) : Buff(body, id) {
    setSprite(kSprite);
}

void LockBuff::updata() {
    if (dead)
        return;
    updataSprite();
    // Both tests are needed: a finished "stand" must not open the lock, and "dead" must play out
    // before the score is given.
    if (sprite->getMotion() == "dead" && sprite->isOver()) {
        dead = true;
        ActionEffects::particle(kOpenParticle, body->getX(), body->getY(), kParticleDepth,
                                body->getMap());
        ScoreSensor points(0, kScore, body);
        SensorControl::activeSencor(points);
        ActionEffects::sound("unlock.mp3");
    }
}

void LockBuff::over() {
    // Unlike the base, this does not set dead; the lock stays in the list until updata() does.
    sprite->setMotion("dead");
}

Buff* LockBuff::copyFor(GameObjBase* newBody) const {
    return new LockBuff(newBody, id);
}

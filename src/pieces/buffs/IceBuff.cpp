// Ice: its birth, its breaking and the score of broken ice.
#include "pieces/buffs/IceBuff.h"

#include "pieces/actions/ActionEffects.h"
#include "pieces/objects/GameObjBase.h"
#include "rules/SensorBase.h"
#include "rules/SensorControl.h"
#include "sprite/FSprite.h"

IceBuff::IceBuff(GameObjBase* body, int id) : Buff(body, id) {
    setSprite(kSprite);
}

void IceBuff::start() {
    // Replaces the "stand" set by the constructor; updata() returns to it once the birth has
    // played.
    sprite->setMotion("birth");
    ActionEffects::particle(kBirthParticle, body->getX(), body->getY() + kBirthParticleRise,
                            kParticleDepth, body->getMap());
    ActionEffects::sound("ice_create.mp3");
}

void IceBuff::updata() {
    // A dead buff stays listed until the next clearBuff(), so this keeps the score and effects
    // from coming twice.
    if (dead)
        return;
    updataSprite();
    if (!sprite->isOver())
        return;
    if (sprite->getMotion() == "dead") {
        dead = true;
        ActionEffects::particle(kBreakParticle, body->getX(), body->getY(), kParticleDepth,
                                body->getMap());
        ScoreSensor points(0, kScore, body);
        SensorControl::activeSencor(points);
        ActionEffects::sound("ice_dead.mp3");
    } else if (sprite->getMotion() == "birth") {
        sprite->setMotion("stand");
    }
}

void IceBuff::over() {
    // Leaves dead false, so getBuff() still finds the ice until updata() sees this motion finish.
    sprite->setMotion("dead");
}

Buff* IceBuff::copyFor(GameObjBase* newBody) const {
    // The copy is built afresh, so breaking already under way is not carried over.
    return new IceBuff(newBody, id);
}

// A lock over a piece: like ice it holds the piece in place and absorbs one hit, playing its
// "dead" motion before it goes with its score. A piece under ice and a lock loses the ice
// first.
#pragma once

#include "pieces/buffs/Buff.h"

class LockBuff : public Buff {
public:
    static constexpr int kSprite = 2003;
    static constexpr int kScore = 120;
    static constexpr int kOpenParticle = 9;
    static constexpr int kParticleDepth = 2000;

    LockBuff(GameObjBase* body, int id);

    void draw() override { drawSprite(); }
    void updata() override;
    int getType() override { return BUFF_LOCK; }
    // Plays the opening from its first frame, also when it is already playing.
    void over() override;
    Buff* copyFor(GameObjBase* newBody) const override;
};

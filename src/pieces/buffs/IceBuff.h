// Ice over a piece: the piece cannot fall or be swapped, and the next hit breaks the ice
// instead of reaching the piece (or its lock). The ice appears with its "birth" motion and,
// once asked to end, plays "dead" and only then goes, with its score; a hit that arrives
// while it is breaking starts the breaking again, so the piece stays protected until the ice
// has really gone.
#pragma once

#include "pieces/buffs/Buff.h"

class IceBuff : public Buff {
public:
    static constexpr int kSprite = 2004;
    static constexpr int kScore = 150;
    static constexpr int kBirthParticle = 23;
    static constexpr int kBreakParticle = 6;
    static constexpr int kParticleDepth = 2000;
    // The birth particles rise from a little above the piece's centre.
    static constexpr int kBirthParticleRise = 15;

    IceBuff(GameObjBase* body, int id);

    void draw() override { drawSprite(); }
    void updata() override;
    int getType() override { return BUFF_ICE; }
    void start() override;
    // Plays the breaking from its first frame, also when it is already playing.
    void over() override;
    Buff* copyFor(GameObjBase* newBody) const override;
};

// A delayed detonation: the piece keeps flashing (its touch action) and, once `delay`
// milliseconds of the run clock have passed since the buff was made, is asked to die (no
// score, no special piece). A piece that is busy when the time comes keeps what it does if
// its action refuses the request; the buff is used up either way.
#pragma once

#include <cstdint>
#include <vector>

#include "pieces/buffs/Buff.h"

class TimeBombBuff : public Buff {
public:
    TimeBombBuff(GameObjBase* body, int id, int delay);

    void draw() override {}
    void updata() override;
    int getType() override { return BUFF_TIME_BOMB; }
    void start() override {}
    // It cannot be ended early.
    void over() override {}
    Buff* copyFor(GameObjBase* newBody) const override;

    int getTime() const { return delay; }
    int64_t getStartTime() const { return startTime; }

    // Gives every piece of the list, in order, a delayed detonation of k * 100 ms (k = 0, 1,
    // 2, ...): pieces cleared one after another.
    static void detonateInTurn(const std::vector<GameObjBase*>& pieces);
    static constexpr int kStepMillis = 100;

private:
    int delay;
    int64_t startTime;
};

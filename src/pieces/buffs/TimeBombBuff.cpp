// Delayed detonation.
#include "pieces/buffs/TimeBombBuff.h"

#include "frame/SystemTime.h"
#include "pieces/objects/GameObjBase.h"

TimeBombBuff::TimeBombBuff(GameObjBase* body, int id, int delay)
    : Buff(body, id), delay(delay), startTime(SystemTime::curSystemTime()) {}

void TimeBombBuff::updata() {
    if (dead)
        return;
    // Asked again on each update, so the flash resumes after another action once that action
    // accepts the change.
    body->changeAction(&body->touchMsg);
    // Unsigned, as the run clock is: a clock that went backwards fires at once.
    const auto elapsed = static_cast<uint64_t>(SystemTime::curSystemTime() - startTime);
    // A delay of 0 passes on the first update, since an elapsed time of 0 already satisfies the
    // comparison.
    if (elapsed >= static_cast<uint64_t>(static_cast<uint32_t>(delay))) {
        dead = true;
        body->changeAction(&body->deadMsg);
    }
}

Buff* TimeBombBuff::copyFor(GameObjBase* newBody) const {
    return new TimeBombBuff(newBody, id, delay);
}

void TimeBombBuff::detonateInTurn(const std::vector<GameObjBase*>& pieces) {
    int k = 0;
    for (GameObjBase* piece : pieces) {
        // The piece takes ownership of the new buff; the list must hold no null entries.
        piece->addBuff(new TimeBombBuff(piece, 0, k * kStepMillis));
        ++k;
    }
}

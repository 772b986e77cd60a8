// Board and event state as JSON, and its hash.
#include "sim/BoardDump.h"

#include <cstdio>

#include "board/ObjControl.h"
#include "pieces/buffs/Buff.h"
#include "pieces/objects/GameObjBase.h"
#include "pieces/objects/ObjType.h"
#include "pieces/objects/TimeBomb.h"
#include "rules/ColorEvent.h"
#include "rules/ComboEvent.h"
#include "rules/EventControl.h"
#include "rules/GoldEvents.h"
#include "rules/MissionEvents.h"
#include "rules/MoveEvents.h"
#include "rules/OneJarScoreEvent.h"
#include "rules/ScoreEvents.h"
#include "sim/Json.h"

namespace sim {

// Turns the running game's pieces and events into JSON text and reduces that text to one hash.
// stateJson() joins the output of boardJson() and eventsJson(), and boardHash() hashes exactly
// that text, so a changed key, name or order changes the hash even when the board is the same. The
// state comes from the ObjControl and EventControl lists. Fields that belong to one class are read
// through a static_cast picked by the type number, so each type number must keep matching its
// class.
const char* objKindName(int type) {
    switch (type) {
        case OBJ_JAR:
            return "jar";
        case OBJ_BOMB:
            return "bomb";
        case OBJ_ROW_BOMB:
            return "row_bomb";
        case OBJ_COL_BOMB:
            return "col_bomb";
        case OBJ_COLORFUL:
            return "colorful";
        case OBJ_CHERRY:
            return "cherry";
        case OBJ_GRASS:
            return "grass";
        case OBJ_STONE:
            return "stone";
        case OBJ_TIMBER1:
            return "timber";
        case OBJ_TIME_BOMB:
            return "time_bomb";
        case OBJ_BLACK_SPRITE:
            return "black_sprite";
        default:
            return "other";
    }
}

// Some names differ from their constants, such as "line_scores" for EVENT_ONE_JAR_SCORE and
// "stars" for EVENT_THREE_STAR. Types without a case share "other", and eventsJson() writes the
// number beside the name to keep them apart.
const char* eventName(int type) {
    switch (type) {
        case EVENT_TIMER:
            return "timer";
        case EVENT_EXP:
            return "exp";
        case EVENT_MISSION_RED:
            return "mission_red";
        case EVENT_MISSION_GREEN:
            return "mission_green";
        case EVENT_MISSION_BLUE:
            return "mission_blue";
        case EVENT_MISSION_YELLOW:
            return "mission_yellow";
        case EVENT_MISSION_PURPLE:
            return "mission_purple";
        case EVENT_MISSION_TIMBER:
            return "mission_timber";
        case EVENT_MISSION_CHERRY:
            return "mission_cherry";
        case EVENT_MISSION_GRASS:
            return "mission_grass";
        case EVENT_ONE_JAR_SCORE:
            return "line_scores";
        case EVENT_COMBO:
            return "combo";
        case EVENT_SCORE:
            return "score";
        case EVENT_GOLD:
            return "gold";
        case EVENT_SWAP:
            return "swap";
        case EVENT_THREE_STAR:
            return "stars";
        case EVENT_MISSION_SCORE:
            return "mission_score";
        case EVENT_ICE:
            return "ice";
        case EVENT_REWARD_GOLD:
            return "reward_gold";
        case EVENT_COLOR:
            return "colors";
        default:
            return "other";
    }
}

std::string boardJson() {
    Json j;
    j.beginArray();
    // The list is taken as it stands, without sorting, so the same pieces registered in another
    // order give another hash. Dead pieces still in the list are written too, with their flag set.
    for (GameObjBase* p : ObjControl::getGameList()) {
        j.beginObject();
        j.key("id").value(p->getID());
        j.key("kind").value(objKindName(p->getType()));
        j.key("type").value(p->getType());
        j.key("color").value(p->getColor());
        j.key("row").value(p->getRow());
        j.key("col").value(p->getCol());
        j.key("x").value(p->getX());
        j.key("y").value(p->getY());
        j.key("action").value(p->getActionType());
        j.key("dead").value(p->isDead());
        j.key("buffs").beginArray();
        // Buffs keep the order of the piece's own list, so that order also counts in the hash.
        for (Buff* b : p->getBuffList()) j.value(b->getType());
        j.endArray();
        // The cast holds only for this type, so the test must come first; other pieces have no
        // countdown key at all.
        if (p->getType() == OBJ_TIME_BOMB)
            j.key("countdown").value(static_cast<TimeBomb*>(p)->getTime());
        j.endObject();
    }
    j.endArray();
    return j.str();
}

std::string eventsJson() {
    Json j;
    j.beginArray();
    for (EventBase* e : EventControl::getEventList()) {
        const int type = e->getType();
        j.beginObject();
        j.key("type").value(type);
        j.key("name").value(eventName(type));
        // Mission types have no case in the switch below, so the counters they share are written
        // here and the switch then falls through to its default.
        if (Missions::isMission(type)) {
            auto* m = static_cast<MissionEvent*>(e);
            j.key("count").value(m->getCurScore());
            j.key("target").value(m->getMaxScore());
        }
        switch (type) {
            case EVENT_TIMER: {
                auto* t = static_cast<TimerEvent*>(e);
                j.key("used").value(t->getCurTime());
                j.key("max").value(t->getMaxTime());
                j.key("stopped").value(t->isStop());
                break;
            }
            case EVENT_SWAP: {
                auto* s = static_cast<SwapEvent*>(e);
                j.key("used").value(s->getCurSwap());
                j.key("max").value(s->getMaxSwap());
                break;
            }
            case EVENT_SCORE:
                j.key("score").value(static_cast<ScoreEvent*>(e)->getScore());
                break;
            case EVENT_THREE_STAR: {
                auto* s = static_cast<ThreeStarEvent*>(e);
                j.key("total").value(s->getTotal());
                j.key("threshold").value(s->getThreshold());
                j.key("stars").value(s->getStar());
                break;
            }
            case EVENT_COMBO:
                j.key("combo").value(static_cast<ComboEvent*>(e)->getComboNumber());
                break;
            case EVENT_GOLD:
                j.key("gold").value(static_cast<GoldEvent*>(e)->getGold());
                break;
            case EVENT_REWARD_GOLD:
                j.key("gold").value(static_cast<RewardGoldEvent*>(e)->getGold());
                break;
            case EVENT_EXP:
                j.key("exp").value(static_cast<ExpEvent*>(e)->getMaxExp());
                break;
            case EVENT_ONE_JAR_SCORE: {
                auto* s = static_cast<OneJarScoreEvent*>(e);
                j.key("scores").beginArray();
                // Scores are asked for by the numbers 1 to 6, so array position 0 holds the score
                // for 1.
                for (int n = 1; n <= 6; ++n) j.value(s->getScore(n));
                j.endArray();
                break;
            }
            case EVENT_COLOR: {
                j.key("colors").beginArray();
                for (int c : static_cast<ColorEvent*>(e)->getColorList()) j.value(c);
                j.endArray();
                break;
            }
            default:
                break;
        }
        j.endObject();
    }
    j.endArray();
    return j.str();
}

std::string stateJson() {
    Json j;
    j.beginObject();
    j.key("pieces").raw(boardJson());
    // The other objects are only counted: 90 objects of which 64 are pieces gives 26. A change
    // inside one of them that leaves the count alone does not by itself change the hash.
    j.key("objects").value(ObjControl::getObjCount() - ObjControl::getGameObjCount());
    j.key("events").raw(eventsJson());
    j.endObject();
    return j.str();
}

uint64_t fnv1a64(const std::string& text) {
    uint64_t h = 1469598103934665603ULL;
    // The unsigned type matters: a plain char may be negative for bytes above 127, and its sign
    // bits would then spread over the upper half of the hash.
    for (unsigned char c : text) {
        h ^= c;
        // The product wraps modulo 2^64, which is well defined for unsigned numbers. Multiplying
        // before the XOR would give different hashes.
        h *= 1099511628211ULL;
    }
    return h;
}

std::string boardHash() {
    char buf[20];
    // Leading zeros are kept, so a hash of 0x1f prints as 000000000000001f. Sixteen digits and the
    // ending zero need 17 of the 20 bytes. The cast fits the ll format on platforms where uint64_t
    // is unsigned long.
    std::snprintf(buf, sizeof buf, "%016llx",
                  static_cast<unsigned long long>(fnv1a64(stateJson())));
    return buf;
}

}  // namespace sim

// Legal swaps, their values, and the two bots.
#include "sim/Bots.h"

#include "board/GameControl.h"
#include "board/ObjControl.h"
#include "pieces/objects/GameObjBase.h"
#include "pieces/objects/ObjType.h"
#include "rules/EventControl.h"
#include "rules/MissionEvents.h"
#include "sim/LookaheadBot.h"

namespace sim {

namespace {

// Finds the swaps the board allows now, gives each a score, and lets a bot pick one. legalMoves
// walks the live pieces and their four neighbours, scoring a combining pair by comboValue and a
// line-making swap by listValue on both searches. The random and greedy bots build on that list
// alone, so its order decides which swap an index or a tie means. makeBot turns a name into a bot
// that the caller owns.
constexpr int kDirRow[4] = {1, -1, 0, 0};
// Indexed together with kDirRow by Move::dir: 0 goes one row up (+1), 1 one down, 2 one column
// left, 3 one right.
constexpr int kDirCol[4] = {0, 0, -1, 1};

bool isSpecial(int type) {
    return type == OBJ_BOMB || type == OBJ_ROW_BOMB || type == OBJ_COL_BOMB || type == OBJ_COLORFUL;
}

// Whether an unfinished mission counts this piece when it is removed.
bool missionWants(GameObjBase* p) {
    // The mission event types from red to purple must stay consecutive and in the order of the
    // piece colours, because the colour is computed from the distance: EVENT_MISSION_RED gives 1,
    // the next type 2. A colourful piece matches no colour mission here.
    const int type = p->getType();
    for (EventBase* e : EventControl::getEventList()) {
        const int et = e->getType();
        if (et < EVENT_MISSION_RED || et > EVENT_MISSION_PURPLE || e->acceptEvent())
            continue;
        const int color = et - EVENT_MISSION_RED + 1;
        if (p->getColor() == color &&
            (type == OBJ_JAR || type == OBJ_BOMB || type == OBJ_ROW_BOMB || type == OBJ_COL_BOMB))
            return true;
    }
    return false;
}

// Ten points a piece plus a bonus for length: four plain pieces give 40 + 30 = 70, five give 50 +
// 50 = 100. A list shorter than kMinLine is worth 0, even if it holds special pieces.
int listValue(const std::vector<GameObjBase*>& items) {
    if (items.size() < static_cast<size_t>(GameControl::kMinLine))
        return 0;
    int v = static_cast<int>(items.size()) * 10;
    // Four entries make a line bomb; five or more a bomb or a colourful piece.
    if (items.size() >= 5)
        v += 50;
    else if (items.size() == 4)
        v += 30;
    for (GameObjBase* p : items) {
        if (isSpecial(p->getType()))
            v += 20;
        if (missionWants(p))
            v += 15;
    }
    return v;
}

// The base of 100 equals a plain line of five; two special pieces bring it to 140.
int comboValue(GameObjBase* a, GameObjBase* b) {
    int v = 100;
    for (GameObjBase* p : {a, b}) {
        if (isSpecial(p->getType()))
            v += 20;
    }
    return v;
}

}  // namespace

int moveValue(GameObjBase* a, GameObjBase* b, bool combines) {
    if (combines)
        return comboValue(a, b);
    // One search for each end of the swap, each with its own GameControl so that the two item
    // lists stay apart.
    GameControl first;
    first.swapAndSearch(a, b);
    GameControl second;
    second.swapAndSearch(b, a);
    return listValue(first.items) + listValue(second.items);
}

std::vector<Move> legalMoves() {
    std::vector<Move> moves;
    for (GameObjBase* a : ObjControl::getGameList()) {
        if (a->isDead())
            continue;
        for (int dir = 0; dir < 4; ++dir) {
            GameObjBase* b =
                ObjControl::getGameObj(a->getRow() + kDirRow[dir], a->getCol() + kDirCol[dir]);
            if (!GameObjBase::checkTwoObj(a, b))
                continue;
            // Tested before the line searches, since a combining pair is legal without making a
            // line.
            if (GameObjBase::checkBombComboSkill(a, b)) {
                moves.push_back({a->getRow(), a->getCol(), dir, comboValue(a, b)});
                continue;
            }
            // The searches that tell a legal swap also give its value (what moveValue works
            // out from the same two searches).
            GameControl first;
            first.swapAndSearch(a, b);
            GameControl second;
            second.swapAndSearch(b, a);
            if (!GameObjBase::checkSwapList(first.items, second.items))
                continue;
            moves.push_back(
                {a->getRow(), a->getCol(), dir, listValue(first.items) + listValue(second.items)});
        }
    }
    return moves;
}

// The state advances by a fixed odd step and wraps modulo 2^64; the shifts and multiplications mix
// only the returned copy.
uint64_t BotRandom::next() {
    uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// For n <= 0 nothing is drawn, so the sequence does not advance.
int BotRandom::below(int n) {
    return n <= 0 ? 0 : static_cast<int>(next() % static_cast<uint64_t>(n));
}

namespace {

class RandomBot : public Bot {
public:
    explicit RandomBot(uint64_t seed) : random(seed) {}
    const char* name() const override { return "random"; }
    bool choose(Move& out) override {
        // An empty list returns before the draw, leaving both out and the generator untouched.
        const std::vector<Move> moves = legalMoves();
        if (moves.empty())
            return false;
        out = moves[static_cast<size_t>(random.below(static_cast<int>(moves.size())))];
        return true;
    }

private:
    BotRandom random;
};

// Ties go to the first such move, so the choice is a function of the board alone.
class GreedyBot : public Bot {
public:
    const char* name() const override { return "greedy"; }
    bool choose(Move& out) override {
        const std::vector<Move> moves = legalMoves();
        if (moves.empty())
            return false;
        out = moves.front();
        for (const Move& m : moves) {
            // Strictly greater keeps the earliest of equals: values 30, 70, 70 pick the second
            // move.
            if (m.value > out.value)
                out = m;
        }
        return true;
    }
};

}  // namespace

// The seed matters only to the random bot.
std::unique_ptr<Bot> makeBot(const std::string& name, uint64_t seed) {
    if (name == "random")
        return std::make_unique<RandomBot>(seed);
    if (name == "greedy")
        return std::make_unique<GreedyBot>();
    if (name == "lookahead")
        return std::make_unique<LookaheadBot>();
    return nullptr;
}

}  // namespace sim

// Players for the runner that play only through the touch path: they look at the board, pick
// a swap and swipe it with the same touches a finger makes. "random" picks one of the legal
// swaps uniformly; "greedy" takes the swap with the best immediate value (pieces its lines
// remove, special pieces they make or set off, pieces the unfinished missions count);
// "lookahead" plays each swap two moves deep on a model of the board (sim/LookaheadBot.h).
//
// A legal swap is one the game would carry out: both pieces can be swapped and either they
// combine, or one of them makes a line in the other's cell. Bots draw their random numbers
// from a generator of their own, seeded from the run's seed, so that the game's random
// sequence is the same whether a bot or a replayed log plays.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GameObjBase;

namespace sim {

struct Move {
    int row = 0;
    int col = 0;
    int dir = 0;  // 0 up, 1 down, 2 left, 3 right
    int value = 0;
};

// Every legal swap on the board now, in registry order of the touched piece and then up,
// down, left, right; each with its greedy value.
std::vector<Move> legalMoves();
// The greedy value of swiping `a` onto its neighbour `b`.
int moveValue(GameObjBase* a, GameObjBase* b, bool combines);

class Bot {
public:
    virtual ~Bot() = default;
    virtual const char* name() const = 0;
    // The swap to make now; false when the board offers none.
    virtual bool choose(Move& out) = 0;
};

// "random", "greedy" or "lookahead" (sim/LookaheadBot.h); null for any other name.
std::unique_ptr<Bot> makeBot(const std::string& name, uint64_t seed);

// splitmix64: the bots' own random numbers.
class BotRandom {
public:
    explicit BotRandom(uint64_t seed) : state(seed) {}
    uint64_t next();
    // 0 .. n-1 (0 when n is 0).
    int below(int n);

private:
    uint64_t state;
};

}  // namespace sim

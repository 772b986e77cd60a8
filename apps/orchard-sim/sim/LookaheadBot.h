// "lookahead": a bot that plays every legal swap on a copy of the board (the board model),
// with the cascade that follows, and then the best reply swap on each of the most promising
// results, two moves deep. It values what the stage asks for: the unfinished missions
// (capped at what they still need), special pieces made and set off, cherries brought down,
// obstacles broken, time bombs defused or about to run out, and a finished stage above all.
//
// It plays through the touch path like the other bots: it only chooses the swap, among the
// game's own legal swaps, and the runner swipes it.
#pragma once

#include "sim/BoardModel.h"
#include "sim/Bots.h"

namespace sim {

class LookaheadBot : public Bot {
public:
    // First moves whose reply is searched as well.
    static constexpr int kSecondPly = 8;
    // The weight of the best reply's value against the first move's own.
    static constexpr double kReplyWeight = 0.8;

    const char* name() const override { return "lookahead"; }
    bool choose(Move& out) override;

    // The value of a move's outcome, for a board whose missions were `before`.
    static double value(const ModelOutcome& o, const BoardModel& before);
    // The best move on a model board and its total value (first move plus weighted reply).
    // `candidates` are the moves to consider; `replies` whether to search a reply.
    static int best(const BoardModel& board, const std::vector<ModelMove>& candidates, bool replies,
                    double& total);
};

}  // namespace sim

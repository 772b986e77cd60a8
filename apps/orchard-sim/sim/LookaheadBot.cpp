// The lookahead bot's search and its value of a move.
#include "sim/LookaheadBot.h"

#include <algorithm>
#include <numeric>

namespace sim {

// Scores a move as one number and picks the move with the highest total. The bot turns the game's
// legal swaps into model moves in the same order, so the index the search returns also picks the
// real swap. The search plays each candidate on its own copy of the board, then calls itself once
// on the most promising results with replies off, which stops it at two moves.
double LookaheadBot::value(const ModelOutcome& o, const BoardModel& before) {
    double v = 12.0 * o.useful + o.removed + o.specialValue + 3.0 * o.blasts + 2.0 * o.shields +
               25.0 * o.timeBombsRemoved + o.scoreGain / 20.0;
    if (before.needCherry > 0)
        v += 4.0 * o.cherryDrop;
    if (o.missionsDone)
        v += 10000.0;
    // The penalty for a countdown below 1 outweighs the finish bonus: a move that does both nets
    // -10000 before its smaller terms.
    if (o.minCountdown < 1)
        v -= 20000.0;
    else if (o.minCountdown == 1)
        v -= 300.0;
    else if (o.minCountdown == 2)
        v -= 60.0;
    return v;
}

int LookaheadBot::best(const BoardModel& board, const std::vector<ModelMove>& candidates,
                       bool replies, double& total) {
    if (candidates.empty()) {
        total = 0;
        return -1;
    }
    std::vector<double> first(candidates.size());
    std::vector<BoardModel> after;
    std::vector<ModelOutcome> outcomes;
    after.reserve(candidates.size());
    for (size_t k = 0; k < candidates.size(); ++k) {
        after.push_back(board);
        outcomes.push_back(after.back().play(candidates[k]));
        first[k] = value(outcomes.back(), board);
    }
    std::vector<double> totals = first;
    if (replies) {
        std::vector<size_t> order(candidates.size());
        std::iota(order.begin(), order.end(), 0);
        // Ranks the candidates by their own value; equal ones stay in candidate order, so the
        // choice is repeatable.
        std::stable_sort(order.begin(), order.end(),
                         [&](size_t a, size_t b) { return first[a] > first[b]; });
        const size_t searched = std::min<size_t>(order.size(), kSecondPly);
        for (size_t n = 0; n < searched; ++n) {
            const size_t k = order[n];
            const ModelOutcome& o = outcomes[k];
            // A finished stage, a lost one or the last move has no reply worth searching.
            if (o.missionsDone || o.minCountdown < 1 || after[k].movesLeft == 0)
                continue;
            // With no legal reply this stays 0 and adds nothing. Otherwise a first move worth 50
            // with a best reply of 40 totals 50 + 0.8 * 40 = 82.
            double reply = 0;
            best(after[k], after[k].legalMoves(), false, reply);
            totals[k] += kReplyWeight * reply;
        }
        // Moves not searched keep only their own value; a searched one must beat them with it.
        for (size_t n = searched; n < order.size(); ++n) totals[order[n]] = first[order[n]];
    }
    size_t chosen = 0;
    for (size_t k = 1; k < totals.size(); ++k) {
        // The strict comparison leaves a tie with the earlier candidate.
        if (totals[k] > totals[chosen])
            chosen = k;
    }
    total = totals[chosen];
    return static_cast<int>(chosen);
}

bool LookaheadBot::choose(Move& out) {
    const std::vector<Move> moves = legalMoves();
    if (moves.empty())
        return false;
    const BoardModel board = BoardModel::fromGame();
    std::vector<ModelMove> candidates;
    candidates.reserve(moves.size());
    for (const Move& m : moves) candidates.push_back({m.row, m.col, m.dir});
    double total = 0;
    const int chosen = best(board, candidates, true, total);
    out = moves[static_cast<size_t>(std::max(chosen, 0))];
    return true;
}

}  // namespace sim

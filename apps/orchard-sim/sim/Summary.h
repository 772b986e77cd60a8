// The summary of a batch of games: win rate with its 95 % (Wilson score) interval, the star
// distribution, moves used and frames per game.
#pragma once

#include <string>
#include <vector>

namespace sim {

// One finished game of a batch.
struct BatchGame {
    long seed = 0;
    bool won = false;
    bool finished = true;
    int stars = 0;
    int moves = 0;
    long frames = 0;
};

struct BatchSummary {
    int games = 0;
    int wins = 0;
    int unfinished = 0;
    double winRate = 0;
    // The Wilson score interval of the win rate at 95 %.
    double low = 0;
    double high = 0;
    int stars[4] = {0, 0, 0, 0};
    double meanMoves = 0;
    int minMoves = 0;
    int maxMoves = 0;
    double meanFrames = 0;
};

BatchSummary summarise(const std::vector<BatchGame>& games);
std::string summaryText(const BatchSummary& s);
std::string summaryJson(const BatchSummary& s);

}  // namespace sim

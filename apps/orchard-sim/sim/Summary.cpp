// Batch summaries.
#include "sim/Summary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "sim/Json.h"

namespace sim {

// Reduces a batch of game records to counts, extremes, means and a win-rate interval, then formats
// that summary as text or JSON. One pass over the games gathers the totals, and the rates are
// derived from them afterwards. The summary keeps rates as fractions from 0 to 1: the text form
// multiplies them by 100, while the JSON form writes them unchanged. An empty batch gives an
// all-zero summary, which both writers can still print.
BatchSummary summarise(const std::vector<BatchGame>& games) {
    BatchSummary s;
    s.games = static_cast<int>(games.size());
    if (games.empty())
        return s;
    long moves = 0;
    long frames = 0;
    // Both extremes start from a real game, because the default of 0 would hold the minimum at 0
    // whatever the games used.
    s.minMoves = games.front().moves;
    s.maxMoves = games.front().moves;
    for (const BatchGame& g : games) {
        s.wins += g.won ? 1 : 0;
        s.unfinished += g.finished ? 0 : 1;
        // The clamp keeps the index inside the four counters, so a rating of 5 counts as 3.
        s.stars[std::clamp(g.stars, 0, 3)] += 1;
        moves += g.moves;
        frames += g.frames;
        s.minMoves = std::min(s.minMoves, g.moves);
        s.maxMoves = std::max(s.maxMoves, g.moves);
    }
    // As a double, n makes the divisions below fractional; 3 wins in 4 games gives 0.75, not 0.
    const double n = s.games;
    const double p = s.wins / n;
    const double z = 1.96;
    const double centre = (p + z * z / (2 * n)) / (1 + z * z / n);
    // With 8 wins in 10 games, p is 0.8, centre about 0.717 and half about 0.227, so the interval
    // is about 0.490 to 0.943.
    const double half = z * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n)) / (1 + z * z / n);
    s.winRate = p;
    // At 0 or n wins a bound lies exactly on 0 or 1, and rounding could push it just outside.
    s.low = std::max(0.0, centre - half);
    s.high = std::min(1.0, centre + half);
    s.meanMoves = moves / n;
    s.meanFrames = frames / n;
    return s;
}

std::string summaryText(const BatchSummary& s) {
    char buf[512];
    std::snprintf(buf, sizeof buf,
                  "games %d, won %d, unfinished %d\n"
                  "win rate %.1f%% (95%% interval %.1f%% to %.1f%%)\n"
                  "stars 0: %d, 1: %d, 2: %d, 3: %d\n"
                  "moves used mean %.2f, min %d, max %d\n"
                  "frames per game mean %.1f (%.1f s of play)\n",
                  s.games, s.wins, s.unfinished, 100 * s.winRate, 100 * s.low, 100 * s.high,
                  s.stars[0], s.stars[1], s.stars[2], s.stars[3], s.meanMoves, s.minMoves,
                  s.maxMoves, s.meanFrames, s.meanFrames / 30.0);
    return buf;
}

std::string summaryJson(const BatchSummary& s) {
    Json j;
    j.beginObject();
    j.key("games").value(s.games);
    j.key("wins").value(s.wins);
    j.key("unfinished").value(s.unfinished);
    j.key("win_rate").value(s.winRate);
    j.key("win_rate_low").value(s.low);
    j.key("win_rate_high").value(s.high);
    j.key("stars").beginArray();
    for (int k = 0; k < 4; ++k) j.value(s.stars[k]);
    j.endArray();
    j.key("moves_mean").value(s.meanMoves);
    j.key("moves_min").value(s.minMoves);
    j.key("moves_max").value(s.maxMoves);
    j.key("frames_mean").value(s.meanFrames);
    j.endObject();
    return j.str();
}

}  // namespace sim

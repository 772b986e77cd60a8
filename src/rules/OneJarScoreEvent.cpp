// The stage's score table for matches of 1 to 6 entries.
#include "rules/OneJarScoreEvent.h"

#include <cstddef>

void OneJarScoreEvent::init(int a, int b, int c, int d, int e, int f) {
    scores = {a, b, c, d, e, f};
}

int OneJarScoreEvent::getScore(int n) const {
    if (n < 1 || n > static_cast<int>(scores.size())) {
        return 0;
    }
    return scores[static_cast<std::size_t>(n - 1)];
}

// The stage's scores for a match by its number of entries: getScore(n) for n = 1..6, 0 for
// any other count (so a match list of seven or more entries scores nothing from it). The
// removal of a match reads it.
#pragma once

#include <array>

#include "rules/EventBase.h"

class OneJarScoreEvent : public EventBase {
public:
    void init(int a, int b, int c, int d, int e, int f);
    int getScore(int n) const;
    int getType() override { return EVENT_ONE_JAR_SCORE; }

private:
    std::array<int, 6> scores{};
};

// The gold leaderboard: posts the player's gold (request 2) and shows the gold list.
#pragma once

#include "screens/TopScore.h"

class TopGold : public TopScore {
public:
    TopGold();
    static const Kind kKind;
};

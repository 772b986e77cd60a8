// The star leaderboard: posts the player's total stars (request 3) and shows the star list.
#pragma once

#include "screens/TopScore.h"

class TopStar : public TopScore {
public:
    TopStar();
    static const Kind kKind;
};

// The star board's request and list.
#include "screens/TopStar.h"

#include "data/WorldMapEXC.h"
#include "net/CmdTop.h"

// Feeds TopScore the star board's data; the two lambdas read the star count and list afresh on
// each call.
const TopScore::Kind TopStar::kKind = {
    3,
    "top_star",
    "star_text",
    &TOP_DATA::stars,
    [] { return WorldMapEXC::getStarCount(); },
    []() -> const std::vector<TOP_DATA>& { return CmdTop::getInstance()->getStarList(); }};

TopStar::TopStar() : TopScore(kKind) {}

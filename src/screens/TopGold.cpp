// The gold board's request and list.
#include "screens/TopGold.h"

#include "data/GoldDB.h"
#include "net/CmdTop.h"

// Describes the gold board to TopScore as data; the two functions read the gold and the list when
// called.
const TopScore::Kind TopGold::kKind = {
    2,
    "top_gold",
    "gold_text",
    &TOP_DATA::gold,
    [] { return static_cast<long long>(GoldDB::getGold()); },
    []() -> const std::vector<TOP_DATA>& { return CmdTop::getInstance()->getGoldList(); }};

TopGold::TopGold() : TopScore(kKind) {}

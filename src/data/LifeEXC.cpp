// The fixed life prices.
#include "data/LifeEXC.h"

int LifeEXC::gold_x1 = 0;
int LifeEXC::gold_full = 0;

void LifeEXC::load(const std::string& /*path*/) {
    gold_x1 = kGoldX1;
    gold_full = kGoldFull;
}

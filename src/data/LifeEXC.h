// The two life prices in gold. They are fixed values, set by load like the other tables so
// the loading screen treats every table alike.
#pragma once

#include <string>

class LifeEXC {
public:
    static constexpr int kGoldX1 = 1500;    // one life
    static constexpr int kGoldFull = 4000;  // a full set of lives

    // Sets the two prices; the path is not read.
    static void load(const std::string& path);
    static int getGoldX1() { return gold_x1; }
    static int getGoldFull() { return gold_full; }

private:
    static int gold_x1;
    static int gold_full;
};

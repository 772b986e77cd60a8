// The player's lives and the time stamp their regeneration counts from, kept in the record
// "l_db" (int life, int lifeTime) and saved after every change.
#pragma once

class LifeDB {
public:
    static constexpr int kMaxLife = 5;
    static constexpr unsigned kSecondsPerLife = 600;
    static constexpr int kSecondsPerYear = 366 * 86400;  // the stamp's range, leap years included

    // Loads the record, writing the default (5 lives, stamped now) when there is none or it is
    // damaged (too short, lives outside 0..5, a stamp outside the year); an unreadable record
    // gets the default in memory only.
    static void loadRMS();
    static int getLife() { return life; }
    // Seconds since the start of the local year when lives were last granted.
    static int getLifeTime() { return lifeTime; }
    static void saveAddLifeRMS(int n);  // adds; a result above 4 becomes 5
    static void saveDecLifeRMS(int n);  // no lower bound: callers check first
    static void saveSetLifeTimeRMS(int t);
    static void saveRMS();
    static void oneSaveRMS();  // the default record

    // Grants the lives that wall-clock time has earned since the stamp: one per 600 seconds
    // in unsigned arithmetic, so a clock that went backwards (a new year) refills to 5.
    static void regenerate();

private:
    static int life;
    static int lifeTime;
};

// The run clock in milliseconds and the local calendar, read from the engine clock.
#pragma once

#include <cstdint>

class SystemTime {
public:
    SystemTime();  // starts the run clock if it has not started yet

    // Milliseconds since the run clock started (at the first call).
    static int64_t curSystemTime();
    static int64_t curSystemTime_S();  // wall-clock seconds since the epoch
    // Seconds since 1 January 00:00:00 local time of the current year.
    static int curSystemYearSec();
    static int curSystemYear();
    static int curSystemMon();      // 0..11
    static int curSystemMonDay();   // 1..31
    static int curSystemWeek();     // 0 = Sunday
    static int curSystemYearDay();  // 0..365
    static int curSystemHour();
    static int curSystemMin();
    static int curSystemSec();

    static void setOneFrameTime(int ms) { oneFrameTime = ms; }
    static int getOneFrameTime() { return oneFrameTime; }

    // Forgets the start of the run clock, so the next call starts it again. A new run (the
    // simulator between games, a test) calls this; the game itself never does.
    static void restartRunClock() { startRunTime = 0; }

private:
    static int64_t startRunTime;
    static int oneFrameTime;
};

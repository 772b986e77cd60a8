// Run clock and calendar over the engine clock.
#include "frame/SystemTime.h"

#include "engine/Services.h"

// Run time is measured from the first second the clock reported, kept in startRunTime, where 0
// means not started. The calendar getters keep no state and ask the engine clock each time.
int64_t SystemTime::startRunTime = 0;
int SystemTime::oneFrameTime = 33;

SystemTime::SystemTime() { curSystemTime(); }

int64_t SystemTime::curSystemTime() {
    const engine::Clock& c = engine::clock();
    int64_t now = c.seconds();
    if (startRunTime == 0) startRunTime = now;
    // Only whole seconds are subtracted, so the first call gives 0 to 999. Started in second 100,
    // a call at 102 s and 250000 microseconds gives 2250.
    return (now - startRunTime) * 1000 + c.microseconds() / 1000;
}

int64_t SystemTime::curSystemTime_S() { return engine::clock().seconds(); }

int SystemTime::curSystemYearSec() {
    engine::LocalTime t = engine::clock().localTime();
    // yday counts from 0: 2 January 01:00:05 gives 86400 + 3600 + 5 = 90005.
    return t.yday * 86400 + t.hour * 3600 + t.min * 60 + t.sec;
}

int SystemTime::curSystemYear() { return engine::clock().localTime().year; }
int SystemTime::curSystemMon() { return engine::clock().localTime().mon; }
int SystemTime::curSystemMonDay() { return engine::clock().localTime().mday; }
int SystemTime::curSystemWeek() { return engine::clock().localTime().wday; }
int SystemTime::curSystemYearDay() { return engine::clock().localTime().yday; }
int SystemTime::curSystemHour() { return engine::clock().localTime().hour; }
int SystemTime::curSystemMin() { return engine::clock().localTime().min; }
int SystemTime::curSystemSec() { return engine::clock().localTime().sec; }

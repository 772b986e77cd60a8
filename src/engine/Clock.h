// Wall clock and local calendar. The game reads time only through this interface:
// SystemClock on the desktop, VirtualClock in every headless run, so that a run is a pure
// function of its inputs.
#pragma once

#include <cstdint>

namespace engine {

struct LocalTime {
    int year = 1970;  // e.g. 2026
    int mon = 0;      // 0..11
    int mday = 1;     // 1..31
    int wday = 4;     // 0 = Sunday
    int yday = 0;     // 0..365
    int hour = 0, min = 0, sec = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual int64_t seconds() const = 0;    // whole seconds since the epoch
    virtual int microseconds() const = 0;   // 0..999999 within the current second
    virtual LocalTime localTime() const = 0;
};

class SystemClock : public Clock {
public:
    int64_t seconds() const override;
    int microseconds() const override;
    LocalTime localTime() const override;
};

// A clock that moves only when told to. Its calendar is the epoch time read as UTC (no time
// zone, no daylight saving), so the same virtual instant is the same date on every machine.
class VirtualClock : public Clock {
public:
    // Starts at 2026-01-01 00:00:00 unless told otherwise.
    VirtualClock();

    int64_t seconds() const override { return micros_ / 1000000; }
    int microseconds() const override { return static_cast<int>(micros_ % 1000000); }
    LocalTime localTime() const override;

    void advanceMicros(int64_t us) { micros_ += us; }
    void advanceMillis(int64_t ms) { micros_ += ms * 1000; }
    void advanceSeconds(int64_t s) { micros_ += s * 1000000; }
    void setEpochSeconds(int64_t s) { micros_ = s * 1000000; }
    int64_t epochMicros() const { return micros_; }
    // Sets the calendar: month 1..12, day 1..31.
    void setLocalDate(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

private:
    int64_t micros_;
};

// Days since 1970-01-01 of a proleptic Gregorian date (month 1..12).
int64_t daysFromCivil(int year, int month, int day);

}  // namespace engine

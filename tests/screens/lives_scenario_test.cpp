// Lives coming back between two runs of the game on the same records: the first frame after a
// restart grants what the time away earned, never above 5; a new year or a clock set back
// refills to 5.
#include "screens/AppFixture.h"

#include "data/LifeDB.h"
#include "fixtures/TempDir.h"
#include "frame/SystemTime.h"
#include "screens/Cover.h"
#include "screens/Splash.h"

namespace {

struct Moment {
    int year, month, day, hour, minute;
};

// Plays until the records are loaded at `before` with `lives` left, then restarts at `after`
// and answers the lives after the restart's first frame.
int livesAfterRestart(int lives, Moment before, Moment after) {
    TempDir dir;
    const std::string settings = dir.file("settings.db");
    {
        AppFixture f(settings, false);
        f.host->clock().setLocalDate(before.year, before.month, before.day, before.hour,
                                     before.minute);
        f.launch();
        f.untilTop<Cover>();
        LifeDB::saveDecLifeRMS(LifeDB::getLife() - lives);
        LifeDB::saveSetLifeTimeRMS(SystemTime::curSystemYearSec());
    }
    AppFixture f(settings, false);
    f.host->clock().setLocalDate(after.year, after.month, after.day, after.hour, after.minute);
    f.launch();
    EXPECT_NE(AppFixture::top<Splash>(), nullptr);
    f.frame();
    return LifeDB::getLife();
}

TEST(LivesAcrossRestarts, TimeAwayEarnsLivesUpToFive) {
    struct Case {
        const char* name;
        int lives;
        Moment before, after;
        int expected;
    };
    const Case cases[] = {
        {"25 minutes away gives 2", 1, {2026, 3, 2, 10, 0}, {2026, 3, 2, 10, 25}, 3},
        {"never above 5", 4, {2026, 3, 2, 10, 0}, {2026, 3, 2, 10, 25}, 5},
        {"9 minutes gives none", 2, {2026, 3, 2, 10, 0}, {2026, 3, 2, 10, 9}, 2},
        {"a new year refills", 0, {2026, 12, 31, 23, 55}, {2027, 1, 1, 0, 1}, 5},
        {"a clock set back an hour refills", 1, {2026, 3, 2, 10, 0}, {2026, 3, 2, 9, 0}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(livesAfterRestart(c.lives, c.before, c.after), c.expected);
    }
}

}  // namespace

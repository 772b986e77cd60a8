// Music and sound control over the recording audio back end on a virtual clock: the paths,
// the two switches, what a switch turns off and on, background and foreground, and the
// dropping of an effect repeated within 300 ms.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/MusicControl.h"
#include "engine/Audio.h"
#include "engine/Clock.h"
#include "engine/Services.h"
#include "frame/SystemTime.h"

namespace {

using Texts = std::vector<std::string>;
using State = engine::RecordingAudio::MusicState;

// Installs a virtual clock and a recording back end for each test. MusicControl and SystemTime
// keep static state that outlives a test, so both are put back to a known start here.
class MusicTest : public ::testing::Test {
protected:
    // The services are installed in the initialiser, before the body runs, so the run clock
    // restarted there already reads the virtual clock.
    MusicTest() : use_(makeServices()) {
        SystemTime::restartRunClock();
        SystemTime::curSystemTime();  // the run clock starts at 0 here
        MusicControl::reset();
    }
    // Runs before the members are destroyed, so the reset still finds the recording back end
    // installed.
    ~MusicTest() override { MusicControl::reset(); }

    engine::Services makeServices() {
        engine::Services s;
        s.clock = &clock_;
        s.audio = &audio_;
        return s;
    }
    // Moves the virtual clock to `ms` milliseconds of the run clock.
    void at(int64_t ms) { clock_.advanceMillis(ms - SystemTime::curSystemTime()); }
    // Whether playSound reached the back end.
    bool played(const std::string& name) {
        // Empties the log first, so that what is found afterwards comes from this one call. A
        // dropped effect leaves no call at all, not even the volume one.
        audio_.clear();
        MusicControl::playSound(name);
        return !audio_.calls().empty();
    }

    // Order matters: use_ is built from the addresses of the two members above it, so it must be
    // declared after them. It is then also destroyed first, while both still exist.
    engine::VirtualClock clock_;
    engine::RecordingAudio audio_;
    engine::ScopedServices use_;
};

TEST_F(MusicTest, StartsWithBothSwitchesOnAndNoTrack) {
    EXPECT_TRUE(MusicControl::isMusicOpen());
    EXPECT_TRUE(MusicControl::isSoundOpen());
    EXPECT_EQ(MusicControl::getMusicName(), "");
    MusicControl::init();
    MusicControl::pauseAll();
    EXPECT_TRUE(audio_.calls().empty());
    EXPECT_FALSE(MusicControl::checkMusic("game_music.mp3"));
    EXPECT_FALSE(MusicControl::checkSound("bomb.mp3"));
}

TEST_F(MusicTest, PlayMusicReleasesTheOldTrackAndLoopsTheNewOneFromTheMusicFolder) {
    MusicControl::playMusic("world_music.mp3");
    MusicControl::playMusic("game_music.mp3");
    // The release is sent before each start, even the first one, when there is no old track.
    EXPECT_EQ(audio_.texts(),
              (Texts{"stopMusic release", "playMusic base/music/world_music.mp3 loop",
                     "stopMusic release", "playMusic base/music/game_music.mp3 loop"}));
    EXPECT_EQ(MusicControl::getMusicName(), "game_music.mp3");
    EXPECT_EQ(audio_.music(), "base/music/game_music.mp3");
    EXPECT_TRUE(audio_.musicLooping());
}

TEST_F(MusicTest, SwitchingMusicOffStopsItAndOnRestartsTheRememberedTrack) {
    MusicControl::playMusic("world_music.mp3");
    // Clears the log but not the music slot or the count of starts, which is why musicStarts below
    // reaches 2.
    audio_.clear();
    MusicControl::setMusicOpen(false);
    EXPECT_FALSE(MusicControl::isMusicOpen());
    EXPECT_EQ(audio_.texts(), (Texts{"stopMusic release"}));
    EXPECT_EQ(audio_.musicState(), State::Empty);
    EXPECT_EQ(MusicControl::getMusicName(), "world_music.mp3");  // still remembered

    audio_.clear();
    MusicControl::setMusicOpen(true);
    EXPECT_EQ(audio_.texts(),
              (Texts{"stopMusic release", "playMusic base/music/world_music.mp3 loop"}));
    EXPECT_EQ(audio_.musicState(), State::Playing);
    EXPECT_EQ(audio_.musicStarts(), 2);  // from its beginning, not resumed
}

TEST_F(MusicTest, TrackAskedForWhileMusicIsOffStartsWhenMusicComesOn) {
    MusicControl::setMusicOpen(false);
    audio_.clear();
    MusicControl::playMusic("game_music.mp3");
    // With music off, playMusic still releases and remembers the name; just the start is skipped.
    EXPECT_EQ(audio_.texts(), (Texts{"stopMusic release"}));
    EXPECT_EQ(MusicControl::getMusicName(), "game_music.mp3");

    audio_.clear();
    MusicControl::setMusicOpen(true);
    EXPECT_EQ(audio_.texts(),
              (Texts{"stopMusic release", "playMusic base/music/game_music.mp3 loop"}));
}

TEST_F(MusicTest, SwitchingMusicOnWithNoTrackAskedForPlaysNothing) {
    MusicControl::setMusicOpen(false);
    MusicControl::setMusicOpen(true);
    // One release comes from each switch call. Switching on takes the same release-then-play path,
    // but with no remembered name it ends after the release.
    EXPECT_EQ(audio_.texts(), (Texts{"stopMusic release", "stopMusic release"}));
    EXPECT_EQ(audio_.musicState(), State::Empty);
}

TEST_F(MusicTest, BackgroundStopsTheMusicAndForegroundResumesIt) {
    MusicControl::playMusic("world_music.mp3");
    audio_.clear();
    MusicControl::stopAll();
    EXPECT_EQ(audio_.musicState(), State::Stopped);
    MusicControl::resumeAll();
    // The stop carries no release, so the back end keeps the track and a bare resume can bring it
    // back.
    EXPECT_EQ(audio_.texts(), (Texts{"stopMusic", "resumeMusic"}));
    EXPECT_EQ(audio_.musicState(), State::Playing);
    EXPECT_EQ(audio_.music(), "base/music/world_music.mp3");
}

TEST_F(MusicTest, NothingComesBackInTheForegroundAfterTheMusicWasSwitchedOffOrReleased) {
    struct Case {
        const char* name;
        void (*silence)();
    };
    const std::vector<Case> cases = {
        {"music switched off", [] { MusicControl::setMusicOpen(false); }},
        {"music released", [] { MusicControl::pauseMusic(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases share one fixture. Without the reset, music would still be switched off from
        // the first case, and the second would pass without its track ever having started.
        MusicControl::reset();
        MusicControl::playMusic("world_music.mp3");
        c.silence();
        MusicControl::stopAll();
        MusicControl::resumeAll();
        EXPECT_EQ(audio_.musicState(), State::Empty);
    }
}

TEST_F(MusicTest, PlaySoundPlaysOnceFromTheSoundsFolderThenSetsTheVolume) {
    MusicControl::playSound("bomb.mp3");
    EXPECT_EQ(audio_.texts(), (Texts{"playEffect base/sounds/bomb.mp3", "setEffectsVolume 10"}));
    EXPECT_FLOAT_EQ(audio_.effectsVolume(), 1.0f);  // above the maximum counts as full
}

TEST_F(MusicTest, SameEffectWithin300MillisecondsIsDropped) {
    struct Step {
        int64_t ms;
        const char* name;
        bool plays;
    };
    // Times are on the run clock and must not decrease. An effect that plays sets a new stamp:
    // bomb plays at 300, so at 400 it is just 100 ms old and is dropped. Crash played at 100, so
    // it is dropped at 399 (299 ms) and plays at 400 (300 ms).
    const std::vector<Step> steps = {
        {0, "bomb.mp3", true},
        {100, "bomb.mp3", false},
        {100, "crash.mp3", true},  // another name is not held back
        {200, "bomb.mp3", false},  // a dropped call does not restart the 300 ms
        {299, "bomb.mp3", false},
        {300, "bomb.mp3", true},
        {399, "crash.mp3", false},
        {400, "crash.mp3", true},
        {400, "bomb.mp3", false},
        {1000, "bomb.mp3", true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::to_string(s.ms) + " ms " + s.name);
        at(s.ms);
        EXPECT_EQ(played(s.name), s.plays);
    }
}

TEST_F(MusicTest, RecentEffectsAreForgottenOnceOld) {
    at(0);
    MusicControl::playSound("bomb.mp3");
    at(100);
    MusicControl::playSound("crash.mp3");
    ASSERT_EQ(MusicControl::getPlayList().size(), 2u);
    // Old entries are cleared out by the next playSound: bomb is 350 ms old by then and goes,
    // crash is 250 ms old and stays, and grass is added at the end.
    at(350);
    MusicControl::playSound("grass.mp3");
    ASSERT_EQ(MusicControl::getPlayList().size(), 2u);  // bomb went; crash still recent
    EXPECT_EQ(MusicControl::getPlayList()[0].name, "crash.mp3");
    EXPECT_EQ(MusicControl::getPlayList()[1].name, "grass.mp3");
    EXPECT_EQ(MusicControl::getPlayList()[1].time, 350);
}

TEST_F(MusicTest, SoundOffPlaysNothingAndLeavesTheRecentListAlone) {
    MusicControl::setSoundOpen(false);
    EXPECT_FALSE(MusicControl::isSoundOpen());
    EXPECT_FALSE(played("bomb.mp3"));
    EXPECT_TRUE(MusicControl::getPlayList().empty());
    MusicControl::setSoundOpen(true);
    EXPECT_TRUE(played("bomb.mp3"));  // not held back by the call made while off
}

TEST_F(MusicTest, EffectStampedBeforeTheRunClockRestartedDoesNotHoldTheNextOneBack) {
    at(5000);
    // The first play must really happen, or there would be no old stamp to test against.
    ASSERT_TRUE(played("bomb.mp3"));
    SystemTime::restartRunClock();  // a new run: the clock reads near 0 again
    // The stamp of 5000 now lies ahead of the clock. Its age comes out near -5000, which is below
    // 300, so a plain age test would hold the effect back.
    EXPECT_TRUE(played("bomb.mp3"));
}

TEST_F(MusicTest, SwitchesDoNotTouchEachOther) {
    MusicControl::playMusic("world_music.mp3");
    MusicControl::setSoundOpen(false);
    EXPECT_EQ(audio_.musicState(), State::Playing);
    MusicControl::setSoundOpen(true);
    MusicControl::setMusicOpen(false);
    EXPECT_TRUE(played("button.mp3"));
}

TEST_F(MusicTest, PreloadsUseTheSameFolders) {
    MusicControl::loadMusic("game_music.mp3");
    MusicControl::loadSound("star_fly.mp3");
    EXPECT_EQ(audio_.texts(), (Texts{"preloadMusic base/music/game_music.mp3",
                                     "preloadEffect base/sounds/star_fly.mp3"}));
}

}  // namespace

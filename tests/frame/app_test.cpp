// Start-up, the order of one frame, touches and the lifecycle, driven through the headless host.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/MusicControl.h"
#include "data/LifeDB.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Services.h"
#include "engine/headless/HeadlessHost.h"
#include "frame/Language.h"
#include "frame/Scene.h"
#include "frame/SystemTime.h"
#include "frame/app/GameApp.h"
#include "frame/app/RootLayer.h"
#include "frame/app/Seams.h"

namespace {

// Launches the game on a headless host and checks what the first screen sees of start-up, frames,
// touches and trips to the background. The probe screen and the test seams append to one shared
// list of events, so comparing that list checks the order of calls as well as their content. The
// fixture moves a settable clock and writes a stored lives record, then a step of the host lets
// the game turn elapsed time into lives. Seams, scenes and music are global state, so they are put
// back around each test.
std::vector<std::string> events;

class ScreenProbe : public LayerBase {
public:
    // The life count is recorded during drawing, so the event shows whether lives were granted
    // before the frame was drawn.
    void draw() override { events.push_back("draw lives=" + std::to_string(LifeDB::getLife())); }
    void updata(int) override { events.push_back("updata"); }
    void touchDown(int x, int y) override { events.push_back(at("down", x, y)); }
    void touchMove(int x, int y) override { events.push_back(at("move", x, y)); }
    void touchUp(int x, int y) override { events.push_back(at("up", x, y)); }

private:
    static std::string at(const char* what, int x, int y) {
        return std::string(what) + "(" + std::to_string(x) + "," + std::to_string(y) + ")";
    }
};

class AppTest : public ::testing::Test {
protected:
    // Noon on 1 June leaves room to subtract hours without the year seconds going below zero. The
    // case table also calls this directly, so it has to work more than once in a test.
    void SetUp() override {
        events.clear();
        frameSeams() = FrameSeams{};
        MusicControl::reset();
        audio_.clear();
        SystemTime::restartRunClock();
        host_.clock().setLocalDate(2026, 6, 1, 12, 0, 0);
    }
    void TearDown() override {
        Scene::destroyAll();
        frameSeams() = FrameSeams{};
    }
    // Starts the game with a probe as its first screen.
    void launch() {
        // The seam must be set before the launch, which calls it. Events are cleared afterwards so
        // that tests compare only what follows start-up.
        frameSeams().createFirstScreen = [] { return new ScreenProbe; };
        ASSERT_TRUE(host_.launch(app_));
        events.clear();
    }
    // Stores a lives record as if the game had last run `secondsAgo` earlier with `lives`.
    void storeLives(int lives, int secondsAgo) {
        // Lives can only be lowered by an amount here, so the difference from the loaded count is
        // passed: 5 held and 3 wanted gives 2. The stamp is in seconds of the year, so the clock
        // must be set first.
        LifeDB::loadRMS();
        LifeDB::saveDecLifeRMS(LifeDB::getLife() - lives);
        LifeDB::saveSetLifeTimeRMS(SystemTime::curSystemYearSec() - secondsAgo);
    }

    // The host's services with a recording audio back end added.
    static engine::Services withAudio(engine::Audio* audio) {
        engine::Services s = engine::services();
        s.audio = audio;
        return s;
    }

    // Member order matters: the host comes first so that its services can be copied, and the
    // recorder exists before its address is installed. Destruction runs in reverse, so the audio
    // override is removed before the recorder and the host go.
    engine::HeadlessHost host_;
    GameApp app_;
    engine::RecordingAudio audio_;
    engine::ScopedServices audioInstalled_{withAudio(&audio_)};
};

TEST_F(AppTest, LaunchConfiguresTheDirectorAndStartsSubsystemsInOrder) {
    auto seam = [](const char* name) { return [name] { events.push_back(name); }; };
    FrameSeams& s = frameSeams();
    s.configureNetwork = seam("network");
    s.registerStoreBridge = seam("store");
    s.initGraphics = seam("graphics");
    s.loadStartupFont = seam("font");
    s.createFirstScreen = [] {
        // The life record (default 5) and the text-entry layer exist before the first screen.
        events.push_back("first screen lives=" + std::to_string(LifeDB::getLife()) +
                         (RootLayer::getKeyBoard() != nullptr ? " keyboard" : ""));
        return new ScreenProbe;
    };
    // A language other than the expected one, so the last check proves that launching sets it to
    // "en".
    Language::setLanguage("ru");
    ASSERT_TRUE(host_.launch(app_));

    // The first screen is built before the graphics and font steps, so its constructor runs
    // without either having happened.
    EXPECT_EQ(events, (std::vector<std::string>{"network", "store", "first screen lives=5 keyboard",
                                                "graphics", "font"}));
    EXPECT_TRUE(audio_.calls().empty());  // nothing sounds until a screen asks
    engine::Director& d = engine::Director::shared();
    ASSERT_NE(d.openGLView(), nullptr);
    EXPECT_EQ(d.openGLView()->designWidth(), 640);
    EXPECT_EQ(d.openGLView()->designHeight(), 960);
    EXPECT_EQ(d.openGLView()->policy(), engine::GLView::ExactFit);
    EXPECT_DOUBLE_EQ(d.animationInterval(), 1.0 / 30.0);
    ASSERT_NE(d.runningScene(), nullptr);
    EXPECT_EQ(Scene::size(), 1);
    EXPECT_NE(RootLayer::getKeyBoard(), nullptr);
    EXPECT_EQ(Language::getLanguage(), "en");
}

// 600 seconds are worth one life, so 3 becomes 4, and the draw event already shows 4.
TEST_F(AppTest, FrameGrantsLivesThenDrawsThenUpdatesThenPumpsReplies) {
    storeLives(3, 600);
    launch();
    frameSeams().pumpReplies = [] { events.push_back("replies"); };
    host_.step();
    EXPECT_EQ(events, (std::vector<std::string>{"draw lives=4", "updata", "replies"}));
}

// A life is worth 600 seconds: 1500 seconds give 2, while 540 give none and leave the stamp alone,
// so a short wait keeps counting. A negative elapsed time refills to 5.
TEST_F(AppTest, LivesComeBackWithWallClockTime) {
    struct Case {
        const char* name;
        int lives, secondsAgo;
        int expectedLives;
        bool stampMovesToNow;
    };
    const std::vector<Case> cases = {
        {"25 minutes away gives 2 lives", 1, 25 * 60, 3, true},
        {"9 minutes gives nothing", 1, 9 * 60, 1, false},
        {"never more than 5", 4, 3 * 3600, 5, true},
        {"full lives still move the stamp", 5, 700, 5, true},
        {"a clock set back an hour refills", 1, -3600, 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets a fresh fixture. The framework runs its own set-up before the loop and its
        // own tear-down after it, so both must bear repeating.
        SetUp();
        storeLives(c.lives, c.secondsAgo);
        // Read before the launch, because a frame may move the stamp.
        const int stamp = LifeDB::getLifeTime();
        launch();
        host_.step();
        EXPECT_EQ(LifeDB::getLife(), c.expectedLives);
        EXPECT_EQ(LifeDB::getLifeTime(), c.stampMovesToNow ? SystemTime::curSystemYearSec() : stamp);
        TearDown();
    }
}

// 1500 seconds hold two lives and 300 seconds over. Were those 300 kept, the next life would come
// after 300 more seconds; instead none has come at 599.
TEST_F(AppTest, TheRemainderIsDroppedSoTheNextLifeNeedsAFull600Seconds) {
    storeLives(1, 25 * 60);
    launch();
    host_.step();
    ASSERT_EQ(LifeDB::getLife(), 3);
    host_.clock().advanceSeconds(599);  // 24 minutes 59 after the 25-minute frame
    host_.step();
    EXPECT_EQ(LifeDB::getLife(), 3);
    host_.clock().advanceSeconds(1);
    host_.step();
    EXPECT_EQ(LifeDB::getLife(), 4);
}

// Year seconds drop from 31535400 to 300, so elapsed time is negative and lives refill. The real
// 15 minutes would have given one life.
TEST_F(AppTest, NewYearRefillsLivesAndResetsTheStamp) {
    host_.clock().setLocalDate(2026, 12, 31, 23, 50, 0);
    storeLives(1, 0);
    launch();
    host_.clock().setLocalDate(2027, 1, 1, 0, 5, 0);  // year seconds fall back to 300
    host_.step();
    EXPECT_EQ(LifeDB::getLife(), 5);
    EXPECT_EQ(LifeDB::getLifeTime(), 300);
}

// Truncation goes toward zero, so -3.7 becomes -3 and not -4.
TEST_F(AppTest, TouchesAreTruncatedAndOnlyOneFingerCounts) {
    launch();
    host_.touchDown(123.9f, 456.2f);
    host_.touchDown(10, 10, 1);  // a second finger while the first is down
    host_.touchMove(-3.7f, 20.9f);
    host_.touchMove(11, 11, 1);
    host_.touchUp(10, 10, 1);
    host_.touchUp(130.5f, 460.5f);
    EXPECT_EQ(events, (std::vector<std::string>{"down(123,456)", "move(-3,20)", "up(130,460)"}));

    events.clear();
    host_.touchDown(5, 5);
    host_.touchCancel(5, 5);  // the layers see no touch-up
    EXPECT_EQ(events, (std::vector<std::string>{"down(5,5)"}));
}

TEST_F(AppTest, BackgroundStopsFramesAndSoundAndTheFirstFrameBackCatchesUp) {
    storeLives(2, 0);
    launch();
    MusicControl::playMusic("world_music.mp3");
    audio_.clear();
    host_.enterBackground();
    EXPECT_EQ(audio_.texts(), (std::vector<std::string>{"stopMusic"}));  // kept loaded
    EXPECT_EQ(audio_.musicState(), engine::RecordingAudio::MusicState::Stopped);
    EXPECT_FALSE(host_.step());  // no frames while in the background
    // 30 minutes are worth 3 lives, taking 2 to 5, but nothing is granted until a frame runs.
    host_.clock().advanceSeconds(30 * 60);
    EXPECT_FALSE(host_.step());
    EXPECT_EQ(LifeDB::getLife(), 2);
    host_.enterForeground();
    EXPECT_TRUE(host_.step());
    EXPECT_EQ(LifeDB::getLife(), 5);
    EXPECT_EQ(events, (std::vector<std::string>{"draw lives=5", "updata"}));
    EXPECT_EQ(audio_.texts(), (std::vector<std::string>{"stopMusic", "resumeMusic"}));
    EXPECT_EQ(audio_.musicState(), engine::RecordingAudio::MusicState::Playing);
    EXPECT_EQ(audio_.music(), "base/music/world_music.mp3");
}

TEST_F(AppTest, HeadlessFramesAdvanceTheClockByAThirtiethOfASecond) {
    launch();
    const int64_t start = host_.clock().epochMicros();
    host_.stepFrames(30);
    // A frame is 33333.33 microseconds. Adding a rounded 33333 thirty times would give 999990, so
    // the exact total shows that fractions are not lost.
    EXPECT_EQ(host_.clock().epochMicros() - start, 1000000);
    host_.stepFrames(3);
    EXPECT_EQ(host_.clock().epochMicros() - start, 1100000);
}

}  // namespace

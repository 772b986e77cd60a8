// The recording audio back end: its music slot follows play, stop, pause and resume as a real
// back end would, and the effects volume is limited to 0..1. The null default takes every call.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Services.h"

namespace {

using State = engine::RecordingAudio::MusicState;

TEST(RecordingAudioTest, MusicSlotFollowsTheCalls) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; each gets its
        // back end as an argument.
        void (*calls)(engine::Audio&);
        State state;
        int starts;  // times the track began from its start
    };
    // The count of starts tells a restart from a continuation, which the state alone cannot: stop
    // then resume ends in Playing with 2 starts, pause then resume ends in Playing with 1.
    const std::vector<Case> cases = {
        {"nothing loaded: resume plays nothing", [](engine::Audio& a) { a.resumeMusic(); },
         State::Empty, 0},
        {"stop keeps the track",
         [](engine::Audio& a) {
             a.playMusic("m", true);
             a.stopMusic(false);
         },
         State::Stopped, 1},
        {"resume after stop starts again",
         [](engine::Audio& a) {
             a.playMusic("m", true);
             a.stopMusic(false);
             a.resumeMusic();
         },
         State::Playing, 2},
        {"resume after pause continues",
         [](engine::Audio& a) {
             a.playMusic("m", true);
             a.pauseMusic();
             a.resumeMusic();
         },
         State::Playing, 1},
        {"resume while playing changes nothing",
         [](engine::Audio& a) {
             a.playMusic("m", true);
             a.resumeMusic();
         },
         State::Playing, 1},
        {"release empties the slot",
         [](engine::Audio& a) {
             a.playMusic("m", true);
             a.stopMusic(true);
             // After a release there is no track left to resume, so the count stays at 1 and the
             // slot stays empty.
             a.resumeMusic();
         },
         State::Empty, 1},
        {"pause of a stopped track keeps it stopped",
         [](engine::Audio& a) {
             a.playMusic("m", true);
             a.stopMusic(false);
             // The pause must not turn Stopped into a paused state, since a later resume would
             // then continue the track instead of starting it again.
             a.pauseMusic();
         },
         State::Stopped, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh back end for each case, so the starts count from zero and no track is carried
        // over.
        engine::RecordingAudio audio;
        c.calls(audio);
        EXPECT_EQ(audio.musicState(), c.state);
        EXPECT_EQ(audio.musicStarts(), c.starts);
        EXPECT_EQ(audio.music(), c.state == State::Empty ? "" : "m");
    }
}

TEST(RecordingAudioTest, KeepsEveryCallInOrderWithItsArguments) {
    engine::RecordingAudio audio;
    audio.preloadMusic("a.mp3");
    audio.playMusic("a.mp3", false);
    audio.pauseMusic();
    audio.resumeMusic();
    audio.stopMusic(false);
    audio.stopMusic(true);
    audio.preloadEffect("b.mp3");
    audio.playEffect("b.mp3");
    audio.setEffectsVolume(0.25f);
    EXPECT_EQ(audio.texts(),
              (std::vector<std::string>{"preloadMusic a.mp3", "playMusic a.mp3 once", "pauseMusic",
                                        "resumeMusic", "stopMusic", "stopMusic release",
                                        "preloadEffect b.mp3", "playEffect b.mp3",
                                        "setEffectsVolume 0.25"}));
    // The log is in call order, so index 1 is the playMusic call and index 8 the volume call. The
    // last field is the loop flag, which the text shows as "once" or "loop".
    EXPECT_EQ(audio.calls()[1], (engine::AudioCall{engine::AudioCall::PlayMusic, "a.mp3", false}));
    EXPECT_FLOAT_EQ(audio.calls()[8].volume, 0.25f);
    audio.clear();
    EXPECT_TRUE(audio.calls().empty());
    // The slot is empty because of the stopMusic(true) above, not because of clear, which just
    // empties the log.
    EXPECT_EQ(audio.musicState(), State::Empty);
}

TEST(RecordingAudioTest, EffectsVolumeIsLimitedToZeroToOne) {
    // Values outside the range go to the nearer end, 10 to 1 and -2 to 0. Not-a-number fails every
    // ordered comparison, so its result depends on how the limit is written; here it has to count
    // as silence.
    const struct {
        float set, heard;
    } cases[] = {{10.0f, 1.0f}, {1.0f, 1.0f},  {0.5f, 0.5f},
                 {0.0f, 0.0f},  {-2.0f, 0.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    engine::RecordingAudio audio;
    EXPECT_FLOAT_EQ(audio.effectsVolume(), 1.0f);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        audio.setEffectsVolume(c.set);
        EXPECT_FLOAT_EQ(audio.effectsVolume(), c.heard);
    }
}

TEST(RecordingAudioTest, ServicesFallBackToSilenceAndUseTheInstalledBackEnd) {
    engine::audio().playMusic("base/music/x.mp3", true);  // the null default takes it
    engine::RecordingAudio audio;
    {
        // Starts from a copy of the current services, so swapping the audio leaves the others as
        // they were.
        engine::Services s = engine::services();
        s.audio = &audio;
        // Installed until the closing brace, after which the earlier services are back. The
        // recorder is declared outside the block so that it outlives this and can be read at the
        // end.
        engine::ScopedServices use(s);
        engine::audio().playEffect("base/sounds/y.mp3");
    }
    engine::audio().playEffect("base/sounds/z.mp3");
    // Just y is recorded: x came before the recorder was installed, and z after it was taken out
    // again.
    EXPECT_EQ(audio.texts(), (std::vector<std::string>{"playEffect base/sounds/y.mp3"}));
}

}  // namespace

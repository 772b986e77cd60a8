// The SDL_mixer audio back end on SDL's disk driver (the mix is written to a file as a sound
// card would play it): music plays and loops, stops, pauses and resumes; effects mix over it
// on channels of their own; a missing or undecodable file is logged once and stops nothing.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "SdlTestSupport.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Services.h"
#include "engine/sdl/MixerAudio.h"
#include "fixtures/TempDir.h"

namespace {

constexpr const char* kSong = "base/music/song.wav";
constexpr double kSongSeconds = 0.15;

class MixerAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", output_.c_str(), 1);
        files_.put(kSong, desktoptest::toneWav(kSongSeconds, 440));
        files_.put("base/sounds/a.wav", desktoptest::toneWav(0.5, 660));
        files_.put("base/sounds/b.wav", desktoptest::toneWav(0.5, 880));
        files_.put("base/sounds/broken.mp3", std::vector<uint8_t>(300, 0x5A));
        std::string error;
        audio_ = sdl::MixerAudio::open(error);
        ASSERT_NE(audio_, nullptr) << error;
    }
    void TearDown() override {
        audio_.reset();
        unsetenv("SDL_DISKAUDIOFILE");
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }

    // Bytes the device has played so far (stereo 16-bit at 44.1 kHz: 176400 a second).
    std::uintmax_t played() const {
        std::error_code ec;
        const auto n = std::filesystem::file_size(output_, ec);
        return ec ? 0 : n;
    }
    // Waits (on the device, which plays in real time) until `seconds` more have been played.
    void playFor(double seconds) {
        const auto target = played() + static_cast<std::uintmax_t>(seconds * 176400);
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (played() < target && std::chrono::steady_clock::now() < giveUp) SDL_Delay(5);
        ASSERT_GE(played(), target) << "the disk audio device stopped playing";
    }
    // The loudest sample among the last `seconds` the device played.
    int loudestOfTheLast(double seconds) const {
        std::ifstream in(output_, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
        const size_t span = static_cast<size_t>(seconds * 176400) & ~size_t{3};
        const size_t from = bytes.size() > span ? bytes.size() - span : 0;
        int loudest = 0;
        for (size_t i = from; i + 1 < bytes.size(); i += 2) {
            const int v = static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) |
                                               (static_cast<uint8_t>(bytes[i + 1]) << 8));
            loudest = std::max(loudest, std::abs(v));
        }
        return loudest;
    }

    TempDir dir_;
    std::string output_ = dir_.file("mix.raw");
    engine::MemoryFiles files_;
    engine::Services services_ = [this] {
        engine::Services s = engine::services();
        s.files = &files_;
        return s;
    }();
    engine::ScopedServices installed_{services_};
    engine::ScopedLogCapture log_;
    std::unique_ptr<sdl::MixerAudio> audio_;
};

TEST_F(MixerAudioTest, MusicLoopsUntilStoppedAndAOnceTrackEnds) {
    audio_->playMusic(kSong, true);
    EXPECT_TRUE(audio_->isMusicPlaying());
    playFor(4 * kSongSeconds);  // four times the track's length
    EXPECT_TRUE(audio_->isMusicPlaying());
    EXPECT_GT(loudestOfTheLast(0.05), 8000) << "the looping track is not heard any more";

    audio_->stopMusic(false);  // halted, kept loaded
    EXPECT_FALSE(audio_->isMusicPlaying());
    EXPECT_EQ(audio_->musicPath(), kSong);
    playFor(0.1);
    EXPECT_LT(loudestOfTheLast(0.04), 100);
    audio_->resumeMusic();  // a stopped track starts again
    EXPECT_TRUE(audio_->isMusicPlaying());
    audio_->pauseMusic();
    EXPECT_TRUE(audio_->isMusicPaused());
    audio_->resumeMusic();
    EXPECT_TRUE(audio_->isMusicPlaying());
    audio_->stopMusic(true);  // released: nothing left to resume
    EXPECT_EQ(audio_->musicPath(), "");
    audio_->resumeMusic();
    EXPECT_FALSE(audio_->isMusicPlaying());

    audio_->playMusic(kSong, false);
    playFor(3 * kSongSeconds);
    EXPECT_FALSE(audio_->isMusicPlaying()) << "a track played once is over after its length";
}

TEST_F(MixerAudioTest, EffectsMixOverTheMusicOnTheirOwnChannels) {
    audio_->playMusic(kSong, true);
    audio_->preloadEffect("base/sounds/a.wav");
    audio_->playEffect("base/sounds/a.wav");
    audio_->playEffect("base/sounds/b.wav");
    audio_->playEffect("base/sounds/a.wav");  // the same effect again, on another channel
    EXPECT_EQ(audio_->effectsPlaying(), 3);
    EXPECT_TRUE(audio_->isMusicPlaying());
    // A cascade of more effects than there are channels: the newest is still heard.
    for (int i = 0; i < sdl::MixerAudio::kChannels + 5; ++i)
        audio_->playEffect("base/sounds/b.wav");
    EXPECT_EQ(audio_->effectsPlaying(), sdl::MixerAudio::kChannels);
    playFor(0.1);
    // Music (0.5) and many effects (0.5 each) together: the mix is louder than the music.
    EXPECT_GT(loudestOfTheLast(0.05), 20000);

    struct Volume {
        float asked;
        int heard;  // SDL_mixer's 0..128
    };
    for (const Volume& v : {Volume{10.0f, 128}, Volume{0.5f, 64}, Volume{0.0f, 0}, Volume{-3.0f, 0},
                            Volume{1.0f, 128}}) {
        audio_->setEffectsVolume(v.asked);
        EXPECT_EQ(audio_->effectsVolume(), v.heard) << v.asked;
    }
}

TEST_F(MixerAudioTest, AMissingOrBrokenFileIsLoggedOnceAndStopsNothing) {
    audio_->playMusic(kSong, true);
    for (int i = 0; i < 3; ++i) {
        audio_->playEffect("base/sounds/missing.mp3");
        audio_->playEffect("base/sounds/broken.mp3");
        audio_->preloadEffect("base/sounds/missing.mp3");
    }
    audio_->playEffect("base/sounds/a.wav");
    EXPECT_TRUE(audio_->isMusicPlaying());
    EXPECT_EQ(audio_->effectsPlaying(), 1);
    const std::vector<std::string> lines = log_.log().lines();
    ASSERT_EQ(lines.size(), 2u) << ::testing::PrintToString(lines);
    EXPECT_EQ(lines[0], "audio: cannot play base/sounds/missing.mp3: no such file");
    EXPECT_EQ(lines[1].rfind("audio: cannot play base/sounds/broken.mp3: ", 0), 0u) << lines[1];

    // A missing track leaves the slot empty and the game going.
    audio_->playMusic("base/music/none.mp3", true);
    audio_->playMusic("base/music/none.mp3", true);
    EXPECT_FALSE(audio_->isMusicPlaying());
    EXPECT_EQ(log_.log().lines().size(), 3u);
}

}  // namespace

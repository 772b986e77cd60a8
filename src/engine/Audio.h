// The audio service: one background music track and fire-and-forget sound effects. Paths are
// resource paths such as "base/music/world_music.mp3"; a back end that plays real files
// resolves them through engine::files(). NullAudio plays nothing; RecordingAudio keeps every
// call in order, for headless runs and tests.
//
// Music has one slot. playMusic loads a track into it and starts it; stopMusic(false) halts
// it but keeps it loaded, so resumeMusic can start it again from its beginning; pauseMusic
// holds it where it is, and resumeMusic continues from there; stopMusic(true) halts it and
// empties the slot, after which resumeMusic has nothing to play.
#pragma once

#include <string>
#include <vector>

namespace engine {

class Audio {
public:
    virtual ~Audio() = default;

    // Loads a track ahead of its first playMusic; it does not start it.
    virtual void preloadMusic(const std::string& path) = 0;
    // Replaces whatever is in the music slot by this track and starts it.
    virtual void playMusic(const std::string& path, bool loop) = 0;
    // Halts the music; with release the track is also unloaded.
    virtual void stopMusic(bool release) = 0;
    virtual void pauseMusic() = 0;
    // Continues a paused track, or restarts a stopped one that is still loaded. Does nothing
    // while the music plays or when the slot is empty.
    virtual void resumeMusic() = 0;

    // Loads an effect ahead of its first playEffect.
    virtual void preloadEffect(const std::string& path) = 0;
    // Plays an effect once, over the music and over other effects.
    virtual void playEffect(const std::string& path) = 0;
    // Volume of effects: 0 silent, 1 full; values outside 0..1 count as the nearest end.
    virtual void setEffectsVolume(float volume) = 0;
};

// Plays nothing: the service used when no back end was installed.
class NullAudio : public Audio {
public:
    void preloadMusic(const std::string&) override {}
    void playMusic(const std::string&, bool) override {}
    void stopMusic(bool) override {}
    void pauseMusic() override {}
    void resumeMusic() override {}
    void preloadEffect(const std::string&) override {}
    void playEffect(const std::string&) override {}
    void setEffectsVolume(float) override {}
};

// One call made on the audio service, with its arguments.
struct AudioCall {
    enum Kind {
        PreloadMusic,
        PlayMusic,
        StopMusic,
        PauseMusic,
        ResumeMusic,
        PreloadEffect,
        PlayEffect,
        SetEffectsVolume,
    };
    Kind kind;
    std::string path{};   // PreloadMusic, PlayMusic, PreloadEffect, PlayEffect
    bool flag = false;    // PlayMusic: loop; StopMusic: release
    float volume = 0.0f;  // SetEffectsVolume, as given

    // Readable form, e.g. "playMusic base/music/world_music.mp3 loop", "stopMusic release",
    // "setEffectsVolume 10".
    std::string text() const;
    bool operator==(const AudioCall&) const = default;
};

// Records every call and follows the music slot as a real back end would, so a test can ask
// both what was called and what would be heard.
class RecordingAudio : public Audio {
public:
    enum class MusicState { Empty, Playing, Paused, Stopped };

    void preloadMusic(const std::string& path) override;
    void playMusic(const std::string& path, bool loop) override;
    void stopMusic(bool release) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void preloadEffect(const std::string& path) override;
    void playEffect(const std::string& path) override;
    void setEffectsVolume(float volume) override;

    const std::vector<AudioCall>& calls() const { return calls_; }
    std::vector<std::string> texts() const;  // calls() in readable form
    void clear() { calls_.clear(); }         // forgets the calls, keeps the music slot

    // The track in the music slot (empty when none) and what it is doing.
    const std::string& music() const { return music_; }
    MusicState musicState() const { return state_; }
    bool musicLooping() const { return loop_; }
    // Times playMusic or resumeMusic started the track from its beginning.
    int musicStarts() const { return starts_; }
    // The effects volume as heard: the last value set, limited to 0..1 (1 at start).
    float effectsVolume() const { return volume_; }

private:
    std::vector<AudioCall> calls_;
    std::string music_;
    MusicState state_ = MusicState::Empty;
    bool loop_ = false;
    int starts_ = 0;
    float volume_ = 1.0f;
};

}  // namespace engine

// The desktop audio back end: engine::Audio over SDL_mixer. One music slot (play looping or
// once, stop with or without unloading, pause, resume, preload) and effects mixed over it on
// enough channels that a cascade is heard whole. Files are read through engine::files(), so
// resource paths resolve in the asset tree as everywhere else. A file that is missing or
// cannot be decoded is logged once by name and plays nothing; nothing else stops.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Audio.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace sdl {

class MixerAudio : public engine::Audio {
public:
    static constexpr int kChannels = 32;
    static constexpr int kRate = 44100;

    // Opens the audio device (SDL's audio driver: the sound card, or "dummy" / "disk" for
    // tests). Null, with the reason in error, when no device can be opened; the game then runs
    // silent with engine::NullAudio.
    static std::unique_ptr<MixerAudio> open(std::string& error);
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    void preloadMusic(const std::string& path) override;
    void playMusic(const std::string& path, bool loop) override;
    void stopMusic(bool release) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void preloadEffect(const std::string& path) override;
    void playEffect(const std::string& path) override;
    void setEffectsVolume(float volume) override;

    // What is heard now, for tests and the log.
    bool isMusicPlaying() const;  // playing and not paused
    bool isMusicPaused() const;
    const std::string& musicPath() const { return musicPath_; }
    int effectsPlaying() const;
    int effectsVolume() const;  // 0..128 (SDL_mixer's scale)
    // Every file refused so far (each logged once).
    const std::set<std::string>& refused() const { return refused_; }

private:
    MixerAudio() = default;
    // The file's bytes, or nothing (logged once) when it cannot be read.
    bool read(const std::string& path, std::vector<uint8_t>& bytes);
    void refuse(const std::string& path, const std::string& why);
    Mix_Chunk* effect(const std::string& path);
    bool loadMusic(const std::string& path);
    void freeMusic();

    // Music streams from its bytes, so they are kept while the track is loaded.
    std::vector<uint8_t> musicBytes_;
    Mix_Music* music_ = nullptr;
    std::string musicPath_;
    bool musicLoop_ = false;
    std::map<std::string, Mix_Chunk*> effects_;
    std::set<std::string> refused_;
    int volume_ = 128;
};

}  // namespace sdl

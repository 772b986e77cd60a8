// Music and effects with SDL_mixer.
#include "engine/sdl/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "engine/Log.h"
#include "engine/Services.h"

namespace sdl {

// Returns null with error filled on failure, after undoing the steps that had already succeeded.
std::unique_ptr<MixerAudio> MixerAudio::open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("cannot start SDL audio: ") + SDL_GetError();
        return nullptr;
    }
    // MP3 is what the game's sounds are; OGG and WAV also decode.
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(kRate, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = std::string("cannot open the audio device: ") + Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    return std::unique_ptr<MixerAudio>(new MixerAudio);
}

// Playback stops before the sounds are freed, and they are freed while the mixer is still open;
// the device and the subsystem go last.
MixerAudio::~MixerAudio() {
    Mix_HaltChannel(-1);
    freeMusic();
    for (auto& [path, chunk] : effects_) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// A path refused once fails here at once, without another file access or log line, for the life of
// this object. An empty file counts as missing, and bytes is left alone on failure.
bool MixerAudio::read(const std::string& path, std::vector<uint8_t>& bytes) {
    if (refused_.count(path) != 0)
        return false;
    engine::Files& files = engine::files();
    auto data = files.readFile(files.fullPath(path));
    if (!data || data->empty()) {
        refuse(path, "no such file");
        return false;
    }
    bytes = std::move(*data);
    return true;
}

void MixerAudio::refuse(const std::string& path, const std::string& why) {
    // insert reports false for a path already in the set, so each path is logged once.
    if (!refused_.insert(path).second)
        return;
    engine::logLine("audio", "cannot play " + path + ": " + why);
}

// Decodes on first use and then answers from effects_, which owns the chunk; callers must not free
// it. Null means the path was refused.
Mix_Chunk* MixerAudio::effect(const std::string& path) {
    if (auto it = effects_.find(path); it != effects_.end())
        return it->second;
    std::vector<uint8_t> bytes;
    if (!read(path, bytes))
        return nullptr;
    // Effects are decoded whole, so the bytes may go at once.
    Mix_Chunk* chunk =
        Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (chunk == nullptr) {
        refuse(path, Mix_GetError());
        return nullptr;
    }
    effects_[path] = chunk;
    return chunk;
}

// The track already in the slot is kept as it is, neither read again nor restarted. Any other path
// empties the slot first, so a failed load leaves no music at all rather than the previous track.
bool MixerAudio::loadMusic(const std::string& path) {
    if (music_ != nullptr && musicPath_ == path)
        return true;
    freeMusic();
    std::vector<uint8_t> bytes;
    if (!read(path, bytes))
        return false;
    // Music is decoded while it plays, unlike effects, so its bytes move into a member that must
    // stay unchanged until music_ is freed.
    musicBytes_ = std::move(bytes);
    music_ = Mix_LoadMUS_RW(
        SDL_RWFromConstMem(musicBytes_.data(), static_cast<int>(musicBytes_.size())), 1);
    if (music_ == nullptr) {
        refuse(path, Mix_GetError());
        musicBytes_.clear();
        return false;
    }
    musicPath_ = path;
    return true;
}

// The order matters: the track is halted and freed before the bytes it reads from are cleared.
void MixerAudio::freeMusic() {
    if (music_ != nullptr) {
        Mix_HaltMusic();
        Mix_FreeMusic(music_);
    }
    music_ = nullptr;
    musicBytes_.clear();
    musicPath_.clear();
}

void MixerAudio::preloadMusic(const std::string& path) {
    // The slot holds one track: a preload of another replaces an idle one only.
    if (music_ != nullptr && Mix_PlayingMusic())
        return;
    loadMusic(path);
}

void MixerAudio::playMusic(const std::string& path, bool loop) {
    // Halting first makes a repeated call with the same path start the track from its beginning.
    // If the load fails, silence remains.
    Mix_HaltMusic();
    if (!loadMusic(path))
        return;
    // Kept for resumeMusic, which may have to start the track anew. A count of -1 repeats until
    // halted, 1 plays once.
    musicLoop_ = loop;
    Mix_PlayMusic(music_, loop ? -1 : 1);
}

// Without release the track stays loaded, so a later resumeMusic plays it from the start.
void MixerAudio::stopMusic(bool release) {
    Mix_HaltMusic();
    if (release)
        freeMusic();
}

void MixerAudio::pauseMusic() {
    if (music_ != nullptr && Mix_PlayingMusic())
        Mix_PauseMusic();
}

void MixerAudio::resumeMusic() {
    if (music_ == nullptr)
        return;
    // A paused track continues where it was; a loaded one that is stopped or finished starts over
    // with its last loop setting; one already playing is left alone.
    if (Mix_PausedMusic()) {
        Mix_ResumeMusic();
    } else if (!Mix_PlayingMusic()) {
        Mix_PlayMusic(music_, musicLoop_ ? -1 : 1);
    }
}

void MixerAudio::preloadEffect(const std::string& path) {
    effect(path);
}

void MixerAudio::playEffect(const std::string& path) {
    Mix_Chunk* chunk = effect(path);
    if (chunk == nullptr)
        return;
    // With every channel busy the oldest effect gives way, so the newest is always heard.
    if (Mix_PlayChannel(-1, chunk, 0) < 0) {
        Mix_HaltChannel(Mix_GroupOldest(-1));
        Mix_PlayChannel(-1, chunk, 0);
    }
}

void MixerAudio::setEffectsVolume(float volume) {
    const float v = std::clamp(volume, 0.0f, 1.0f);
    // Adding 0.5 rounds to the nearest step of MIX_MAX_VOLUME, which is 128: a volume of 0.7 gives
    // 89.6, stored as 90. Only the effect channels change, not the music.
    volume_ = static_cast<int>(v * MIX_MAX_VOLUME + 0.5f);
    Mix_Volume(-1, volume_);
}

bool MixerAudio::isMusicPlaying() const {
    // A paused track still counts as playing for the mixer, so the pause is tested separately.
    return music_ != nullptr && Mix_PlayingMusic() && !Mix_PausedMusic();
}

bool MixerAudio::isMusicPaused() const {
    return music_ != nullptr && Mix_PausedMusic();
}

int MixerAudio::effectsPlaying() const {
    return Mix_Playing(-1);
}

int MixerAudio::effectsVolume() const {
    return volume_;
}

}  // namespace sdl

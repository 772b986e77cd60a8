// The recording audio back end and the readable form of its calls.
#include "engine/Audio.h"

#include <algorithm>
#include <cstdio>

namespace engine {

// Stores each audio call with its arguments and then applies it to a small model of the music
// slot, whose states are Empty, Playing, Paused and Stopped. The log and the model are separate: a
// call that changes nothing in the slot is still recorded, and the text form is built from the
// recorded arguments alone.
std::string AudioCall::text() const {
    switch (kind) {
        case PreloadMusic:
            return "preloadMusic " + path;
        case PlayMusic:
            return "playMusic " + path + (flag ? " loop" : " once");
        case StopMusic:
            return flag ? "stopMusic release" : "stopMusic";
        case PauseMusic:
            return "pauseMusic";
        case ResumeMusic:
            return "resumeMusic";
        case PreloadEffect:
            return "preloadEffect " + path;
        case PlayEffect:
            return "playEffect " + path;
        case SetEffectsVolume: {
            char number[32];
            std::snprintf(number, sizeof number, "%g", static_cast<double>(volume));
            return std::string("setEffectsVolume ") + number;
        }
    }
    return "unknown";
}

void RecordingAudio::preloadMusic(const std::string& path) {
    calls_.push_back({AudioCall::PreloadMusic, path});
}

void RecordingAudio::playMusic(const std::string& path, bool loop) {
    calls_.push_back({AudioCall::PlayMusic, path, loop});
    music_ = path;
    loop_ = loop;
    state_ = MusicState::Playing;
    // Counts as a start even when the same track was already playing.
    ++starts_;
}

void RecordingAudio::stopMusic(bool release) {
    calls_.push_back({AudioCall::StopMusic, "", release});
    // A plain stop keeps the path and loop flag for resumeMusic. An empty slot stays Empty, since
    // marking it Stopped would let a later resume count a start with no track loaded.
    if (release) {
        music_.clear();
        loop_ = false;
        state_ = MusicState::Empty;
    } else if (state_ != MusicState::Empty) {
        state_ = MusicState::Stopped;
    }
}

void RecordingAudio::pauseMusic() {
    calls_.push_back({AudioCall::PauseMusic});
    // A stopped track stays Stopped here, so the next resume still restarts it from the beginning.
    if (state_ == MusicState::Playing) state_ = MusicState::Paused;
}

void RecordingAudio::resumeMusic() {
    calls_.push_back({AudioCall::ResumeMusic});
    // Has to run before the state becomes Playing, because only the old state tells a restart from
    // a continue. Play, plain stop, resume makes 2 starts; play, pause, resume makes 1.
    if (state_ == MusicState::Stopped) ++starts_;
    if (state_ == MusicState::Stopped || state_ == MusicState::Paused) {
        state_ = MusicState::Playing;
    }
}

void RecordingAudio::preloadEffect(const std::string& path) {
    calls_.push_back({AudioCall::PreloadEffect, path});
}

void RecordingAudio::playEffect(const std::string& path) {
    calls_.push_back({AudioCall::PlayEffect, path});
}

void RecordingAudio::setEffectsVolume(float volume) {
    // The log keeps the volume as given and volume_ the limited one: 10 is recorded as 10 but
    // heard as 1, and -2 is heard as 0.
    calls_.push_back({AudioCall::SetEffectsVolume, "", false, volume});
    // NaN counts as silence rather than poisoning the mix.
    volume_ = volume >= 0.0f ? std::min(volume, 1.0f) : 0.0f;
}

std::vector<std::string> RecordingAudio::texts() const {
    std::vector<std::string> out;
    out.reserve(calls_.size());
    for (const AudioCall& c : calls_) out.push_back(c.text());
    return out;
}

}  // namespace engine

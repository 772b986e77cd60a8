// Music and sound effects through the engine's audio service.
#include "audio/MusicControl.h"

#include <algorithm>

#include "engine/Services.h"
#include "frame/SystemTime.h"

bool MusicControl::musicOpen = true;
bool MusicControl::soundOpen = true;
std::string MusicControl::musicName;
std::vector<sounddata> MusicControl::playList;

void MusicControl::init() {}

void MusicControl::playMusic(const std::string& name) {
    musicName = name;
    engine::Audio& audio = engine::audio();
    audio.stopMusic(true);
    // With no track asked for there is nothing to play; the folder itself is no file.
    if (musicOpen && !name.empty()) audio.playMusic(kMusicFolder + name, true);
}

void MusicControl::setMusicOpen(bool on) {
    musicOpen = on;
    playMusic(musicName);
}

void MusicControl::playSound(const std::string& name) {
    if (!soundOpen || checkPlayList(name)) return;
    engine::Audio& audio = engine::audio();
    audio.playEffect(kSoundFolder + name);
    audio.setEffectsVolume(kEffectsVolume);
}

void MusicControl::loadMusic(const std::string& name) {
    engine::audio().preloadMusic(kMusicFolder + name);
}

void MusicControl::loadSound(const std::string& name) {
    engine::audio().preloadEffect(kSoundFolder + name);
}

void MusicControl::pauseMusic() { engine::audio().stopMusic(true); }

void MusicControl::stopAll() { engine::audio().stopMusic(false); }

void MusicControl::resumeAll() { engine::audio().resumeMusic(); }

void MusicControl::reset() {
    musicOpen = true;
    soundOpen = true;
    musicName.clear();
    playList.clear();
}

bool MusicControl::checkPlayList(const std::string& name) {
    const int64_t now = SystemTime::curSystemTime();
    // The age is compared as unsigned: an entry stamped after "now" (the run clock was
    // restarted for a new run) counts as old and goes.
    std::erase_if(playList, [now](const sounddata& s) {
        return static_cast<uint64_t>(now - s.time) >= static_cast<uint64_t>(kRepeatMillis);
    });
    const bool recent = std::any_of(playList.begin(), playList.end(),
                                    [&name](const sounddata& s) { return s.name == name; });
    if (!recent) playList.push_back({name, now});
    return recent;
}

// The game's single front to the audio service: background music and sound effects by short
// file name, the player's two switches (music on, sound on), the remembered background track,
// and suppression of the same effect started again within 300 ms, so that a cascade that
// removes many pieces at once plays each sound once.
//
// Music files are "base/music/" + name, effect files "base/sounds/" + name (no language
// prefix). GL thread only; the lifecycle hooks run on the same thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One effect recently started: its name and the run-clock time it started at.
struct sounddata {
    std::string name;
    int64_t time = 0;  // milliseconds of SystemTime::curSystemTime()
};

class MusicControl {
public:
    static constexpr const char* kMusicFolder = "base/music/";
    static constexpr const char* kSoundFolder = "base/sounds/";
    // An effect started again sooner than this after the last start of the same name is
    // dropped.
    static constexpr int64_t kRepeatMillis = 300;
    // Set after every effect; the audio service counts anything above 1 as full volume.
    static constexpr float kEffectsVolume = 10.0f;

    // Called at start-up; nothing needs setting up.
    static void init();

    // Remembers name as the current track, stops and releases the music, then plays
    // "base/music/" + name looping if music is on. An empty name only stops the music.
    static void playMusic(const std::string& name);
    // Stores the switch and plays the current track again: off stops it, on restarts the
    // remembered track from its beginning.
    static void setMusicOpen(bool on);
    static bool isMusicOpen() { return musicOpen; }
    static void setSoundOpen(bool on) { soundOpen = on; }
    static bool isSoundOpen() { return soundOpen; }

    // Plays "base/sounds/" + name once when sound is on and the same name was not started in
    // the last 300 ms, then sets the effects volume.
    static void playSound(const std::string& name);

    // Preload "base/music/" + name or "base/sounds/" + name.
    static void loadMusic(const std::string& name);
    static void loadSound(const std::string& name);

    // Stops the music and releases it.
    static void pauseMusic();
    // Stops the music but keeps it loaded (the application goes to the background).
    static void stopAll();
    // Resumes the music stopped by stopAll (the application is back in the foreground).
    static void resumeAll();
    static void pauseAll() {}
    static bool checkMusic(const std::string&) { return false; }
    static bool checkSound(const std::string&) { return false; }

    // The track last asked for, whether or not it plays.
    static const std::string& getMusicName() { return musicName; }
    // Effects started within the last 300 ms (and older ones not pruned yet).
    static const std::vector<sounddata>& getPlayList() { return playList; }

    // Back to the start-up state: both switches on, no track, no recent effects. A new run
    // (the simulator between games, a test) calls this; the game itself never does.
    static void reset();

private:
    // Prunes effects 300 ms old or older; answers true when name is still among the recent
    // ones, otherwise records it as started now and answers false.
    static bool checkPlayList(const std::string& name);

    static bool musicOpen;
    static bool soundOpen;
    static std::string musicName;
    static std::vector<sounddata> playList;
};

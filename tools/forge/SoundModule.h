// Sound sources (content/sounds/*.txt): synthesis descriptions rendered to PCM and encoded to
// MP3 with LAME, for every sound and music file the game plays.
//
//   output sounds/bomb.mp3 | music/game_music.mp3   where the file goes, under base/
//   length MS                          the whole sound (music: its loop)
//   bpm N                              beats per minute for `melody` lines
//   tone AT MS freq F[..F2] [wave W] [volume V] [attack MS] [release MS]
//   noise AT MS [volume V] [attack MS] [release MS] [lowpass HZ] [seed N]
//   melody BEAT STEP [wave W] [volume V] : NOTE NOTE - NOTE ...
//                                      notes (C4, F#5, Bb3; '-' a rest) STEP beats apart
//                                      from beat BEAT, each held nine tenths of a step
// Waves: sine, square, triangle, saw. Volumes are percentages of full scale; tones slide
// from F to F2. Noise is white noise from a seeded generator, so renders repeat exactly.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "forge/BuildContext.h"

namespace forge {

enum class Wave { Sine, Square, Triangle, Saw };

struct SoundVoice {
    bool noise = false;
    double atMs = 0, lengthMs = 0;
    double freq = 440, freqEnd = 440;
    Wave wave = Wave::Sine;
    double volume = 50;  // percent
    double attackMs = 5, releaseMs = 30;
    double lowpassHz = 0;  // 0: none
    uint32_t seed = 1;
};

struct SoundSource {
    std::string file;
    std::string output;  // e.g. "sounds/bomb.mp3"
    int lengthMs = 0;
    std::vector<SoundVoice> voices;
};

class SoundSynth {
public:
    static constexpr int kSampleRate = 44100;

    // Mono 16-bit samples of the whole length, voices mixed and clipped.
    static std::vector<int16_t> render(const SoundSource& source);
    // A note name ("A4", "C#5", "Bb3") as a frequency in Hz; none when it is not one.
    static std::optional<double> noteFrequency(const std::string& name);
};

class SoundEncoder {
public:
    static constexpr int kBitrate = 96;  // kbit/s, constant

    // One MP3 stream of mono samples at `rate`: constant bit rate, no ID3 or VBR header, so
    // the bytes depend on the samples alone. Empty, with the reason, on failure.
    static std::vector<uint8_t> encode(const std::vector<int16_t>& samples, int rate,
                                       std::string* error);
    // The encoding itself, without the result cache.
    static std::vector<uint8_t> encodeUncached(const std::vector<int16_t>& samples, int rate,
                                       std::string* error);
};

std::optional<SoundSource> readSoundSource(BuildContext& ctx, const std::filesystem::path& file);

void buildSounds(BuildContext& ctx);

}  // namespace forge

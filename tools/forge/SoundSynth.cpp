// Additive synthesis of the sound sources: oscillators and seeded noise under linear attack
// and release envelopes.
#include <algorithm>
#include <cmath>

#include "forge/SoundModule.h"

namespace forge {

namespace {

// Turns a list of voices into 16-bit samples. `render` adds each voice into one buffer of doubles,
// sample by sample: an oscillator or the noise generator gives the raw value, and `envelope` and
// the volume scale it. Clipping comes after the last voice, so voices may exceed full scale in
// between. `noteFrequency` stands apart and turns note names into the frequencies a voice needs.
constexpr double kPi = 3.14159265358979323846;

// Phase counts whole cycles; taking off its floor leaves t in [0, 1). Square and saw are scaled
// below full level, unlike sine and triangle.
double oscillator(Wave wave, double phase) {
    const double t = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine:
            return std::sin(2 * kPi * t);
        case Wave::Square:
            return t < 0.5 ? 0.6 : -0.6;
        case Wave::Triangle:
            return t < 0.5 ? 4 * t - 1 : 3 - 4 * t;
        case Wave::Saw:
            return (2 * t - 1) * 0.7;
    }
    return 0;
}

double envelope(const SoundVoice& v, double ms) {
    if (ms < 0 || ms > v.lengthMs)
        return 0;
    double e = 1;
    if (v.attackMs > 0 && ms < v.attackMs)
        e = ms / v.attackMs;
    // Taking the smaller ramp lets attack and release overlap in a short voice: length 20, attack
    // 15, release 15 at 8 ms gives min(8/15, 12/15) = 0.53.
    const double left = v.lengthMs - ms;
    if (v.releaseMs > 0 && left < v.releaseMs)
        e = std::min(e, left / v.releaseMs);
    return e;
}

// A 32-bit xorshift generator: the same seed gives the same noise on every machine.
struct Noise {
    // Must not be zero, since xorshift would then stay at zero for ever.
    uint32_t state;
    double next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<double>(state) / 2147483648.0 - 1.0;
    }
};

}  // namespace

std::optional<double> SoundSynth::noteFrequency(const std::string& name) {
    static const int semitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G')
        return std::nullopt;
    int semitone = semitones[name[0] - 'A'];
    size_t i = 1;
    if (name[i] == '#') {
        ++semitone;
        ++i;
    } else if (name[i] == 'b') {
        --semitone;
        ++i;
    }
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '8')
        return std::nullopt;
    const int octave = name[i] - '0';
    // Semitones from A4, which is 9 above C4. Bb3 gives -12 + 10 - 9 = -11, about 233.1 Hz.
    const int fromA4 = (octave - 4) * 12 + semitone - 9;
    return 440.0 * std::pow(2.0, fromA4 / 12.0);
}

std::vector<int16_t> SoundSynth::render(const SoundSource& source) {
    // The cast comes first because 60000 ms * 44100 would overflow an int.
    const size_t n = static_cast<size_t>(source.lengthMs) * kSampleRate / 1000;
    std::vector<double> mix(n, 0.0);
    for (const SoundVoice& v : source.voices) {
        const auto first = static_cast<size_t>(std::max(0.0, v.atMs) * kSampleRate / 1000);
        const auto last =
            std::min(n, static_cast<size_t>((v.atMs + v.lengthMs) * kSampleRate / 1000));
        double phase = 0;
        double low = 0;
        Noise noise{v.seed == 0 ? 1u : v.seed};
        // One-pole low-pass coefficient for the noise.
        const double alpha =
            v.lowpassHz > 0 ? 1 - std::exp(-2 * kPi * v.lowpassHz / kSampleRate) : 1.0;
        for (size_t s = first; s < last; ++s) {
            const double ms = static_cast<double>(s) * 1000 / kSampleRate - v.atMs;
            double value;
            if (v.noise) {
                low += alpha * (noise.next() - low);
                value = low;
            } else {
                const double progress = v.lengthMs > 0 ? ms / v.lengthMs : 0;
                const double f = v.freq + (v.freqEnd - v.freq) * progress;
                // Adding up the phase keeps the wave continuous while the frequency slides.
                phase += f / kSampleRate;
                value = oscillator(v.wave, phase);
            }
            mix[s] += value * envelope(v, ms) * v.volume / 100.0;
        }
    }
    std::vector<int16_t> out(n);
    for (size_t s = 0; s < n; ++s) {
        const double c = std::clamp(mix[s], -1.0, 1.0);
        out[s] = static_cast<int16_t>(std::lround(c * 32767));
    }
    return out;
}

}  // namespace forge

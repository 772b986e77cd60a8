// Helpers of the desktop tests: SDL's dummy drivers for tests that need no display, a short
// tone as WAV bytes, and an SDL event queue round trip.
#pragma once

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace desktoptest {

// Video with no display and audio with no sound card, for tests of the back ends alone.
inline void useDummyDrivers() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (std::getenv("SDL_AUDIODRIVER") == nullptr)
        setenv("SDL_AUDIODRIVER", "dummy", 1);
}

// A mono 16-bit 44.1 kHz WAV file of a sine tone. The bytes are written into a buffer of
// the file's final size (the header is 44 bytes), not appended piece by piece.
inline std::vector<uint8_t> toneWav(double seconds, double hz, double amplitude = 0.5) {
    const int rate = 44100;
    const int samples = static_cast<int>(seconds * rate);
    std::vector<uint8_t> out(44 + static_cast<size_t>(samples) * 2);
    size_t at = 0;
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out[at++] = static_cast<uint8_t>(v >> (8 * i));
    };
    auto u16 = [&](uint16_t v) {
        out[at++] = static_cast<uint8_t>(v);
        out[at++] = static_cast<uint8_t>(v >> 8);
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) out[at++] = static_cast<uint8_t>(t[i]);
    };
    tag("RIFF");
    u32(36 + samples * 2);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    tag("data");
    u32(samples * 2);
    for (int i = 0; i < samples; ++i) {
        const double v = amplitude * std::sin(2 * M_PI * hz * i / rate);
        u16(static_cast<uint16_t>(static_cast<int16_t>(v * 32767)));
    }
    return out;
}

// Sends an event through SDL's queue and answers it as it comes out (the events of a real
// window take the same road).
inline SDL_Event roundTrip(SDL_Event e) {
    SDL_PushEvent(&e);
    // A poll stops at the mark SDL puts at the end of the queue when it last pumped, which
    // may stand before the event just pushed: poll until it has come out.
    for (int round = 0; round < 4; ++round) {
        SDL_Event out{};
        bool found = false;
        SDL_Event match{};
        while (SDL_PollEvent(&out)) {
            if (out.type == e.type) {
                match = out;
                found = true;
            }
        }
        if (found)
            return match;
    }
    return SDL_Event{};
}

}  // namespace desktoptest

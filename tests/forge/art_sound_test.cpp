// Sounds: a synthesis source renders to an MP3 stream whose frames are MPEG-1 layer III,
// 44.1 kHz mono at the fixed bit rate, that LAME's own decoder reads back to the source's
// length, with no tag or header frame; sources' mistakes are reported
// with the file and line.
#include <gtest/gtest.h>
#include <lame.h>

#include <cmath>

#include "art_testkit.h"
#include "forge/ArtModules.h"
#include "forge/SoundModule.h"

namespace {

// When valid is false the other fields keep their zeros. bytes is the length of the whole frame,
// header included, and so the distance to the next header.
struct FrameHeader {
    bool valid = false;
    int bitrate = 0, rate = 0, bytes = 0;
    bool mono = false;
};

// An MPEG-1 layer III frame header at p.
FrameHeader header(const uint8_t* p) {
    // Indexed by the header's four-bit field, in kbit/s. Index 0 means a free-format stream and 15
    // is forbidden, so the table stops at 14.
    static const int bitrates[] = {0,   32,  40,  48,  56,  64,  80, 96,
                                   112, 128, 160, 192, 224, 256, 320};
    static const int rates[] = {44100, 48000, 32000};
    FrameHeader h;
    // Eleven set bits mark a header: the whole first byte and the top three bits of the second.
    const bool sync = p[0] == 0xFF && (p[1] & 0xE0) == 0xE0;
    const bool mpeg1 = ((p[1] >> 3) & 3) == 3;
    // The layer field counts backwards: 1 is layer III and 3 is layer I.
    const bool layer3 = ((p[1] >> 1) & 3) == 1;
    const int b = p[2] >> 4, r = (p[2] >> 2) & 3;
    // This has to come before the lookups below: b of 15 or r of 3 would read past the end of its
    // table.
    if (!sync || !mpeg1 || !layer3 || b == 0 || b == 15 || r == 3)
        return h;
    h.valid = true;
    h.bitrate = bitrates[b];
    h.rate = rates[r];
    // A frame holds 1152 samples, so its bytes are 1152 / 8 * 1000 * kbit/s / rate, rounded down,
    // plus one if the padding bit is set. For example, 128 kbit/s at 44100 Hz gives 417 bytes, or
    // 418 with padding.
    h.bytes = 144000 * h.bitrate / h.rate + ((p[2] >> 1) & 1);
    h.mono = (p[3] >> 6) == 3;
    return h;
}

// One voice that fills the whole sound. Start and end frequency are equal, so the pitch stays at
// 440 Hz.
forge::SoundSource toneSource(int lengthMs) {
    forge::SoundSource s;
    s.output = "sounds/test.mp3";
    s.lengthMs = lengthMs;
    forge::SoundVoice v;
    v.atMs = 0;
    v.lengthMs = lengthMs;
    v.freq = v.freqEnd = 440;
    v.volume = 60;
    s.voices.push_back(v);
    return s;
}

TEST(ArtSound, ToneEncodesToDecodableFramesOfItsLength) {
    for (int lengthMs : {250, 1000}) {
        SCOPED_TRACE(lengthMs);
        const forge::SoundSource source = toneSource(lengthMs);
        const std::vector<int16_t> pcm = forge::SoundSynth::render(source);
        // 44.1 samples a millisecond, in whole numbers: 250 ms gives 11025. Multiplying before
        // dividing keeps the fraction.
        ASSERT_EQ(pcm.size(), static_cast<size_t>(lengthMs) * 441 / 10);
        std::string error;
        std::vector<uint8_t> mp3 =
            forge::SoundEncoder::encode(pcm, forge::SoundSynth::kSampleRate, &error);
        ASSERT_FALSE(mp3.empty()) << error;

        // The stream is nothing but frames, from the first byte to the last.
        size_t at = 0;
        int frames = 0;
        // Each header gives the step to the next one, so a wrong length lands off a sync mark and
        // fails there. The bound keeps the four header bytes inside the stream. The check on
        // h.valid must be an ASSERT: an invalid header has a length of 0, and the loop would never
        // move on.
        while (at + 4 <= mp3.size()) {
            const FrameHeader h = header(&mp3[at]);
            ASSERT_TRUE(h.valid) << "frame " << frames << " at byte " << at;
            EXPECT_EQ(h.bitrate, forge::SoundEncoder::kBitrate);
            EXPECT_EQ(h.rate, 44100);
            EXPECT_TRUE(h.mono);
            at += static_cast<size_t>(h.bytes);
            ++frames;
        }
        // Left-over bytes and a last frame cut short would both make these differ.
        EXPECT_EQ(at, mp3.size());
        // No ID3 tags at either end and no Xing/Info header frame. (LAME still fills spare
        // ancillary bits with its name and version; that follows the library's version,
        // which the package pins, like the encoding itself.)
        const std::string text(mp3.begin(), mp3.end());
        EXPECT_NE(text.substr(0, 3), "ID3");
        // An ID3v1 tag is the last 128 bytes of a file and begins with "TAG". The stream must be
        // at least that long for this substr.
        EXPECT_NE(text.substr(text.size() - 128, 3), "TAG");
        for (const char* tag : {"Xing", "Info"})
            EXPECT_EQ(text.find(tag), std::string::npos) << tag;

        // LAME's decoder reads it back: the samples cover the length (plus the encoder's
        // delay and padding, under three frames) and carry the tone.
        hip_t hip = hip_decode_init();
        // Room for eight frames in each channel, as one call can return more than one frame. The
        // stream is mono, so only the left buffer is read.
        std::vector<short> left(1152 * 8), right(1152 * 8);
        size_t decoded = 0;
        double energy = 0;
        // The 512-byte slices ignore frame borders; the decoder keeps an unfinished frame until
        // the next slice.
        for (size_t off = 0; off < mp3.size(); off += 512) {
            const size_t n = std::min<size_t>(512, mp3.size() - off);
            int got = hip_decode(hip, &mp3[off], n, left.data(), right.data());
            while (got > 0) {
                for (int i = 0; i < got; ++i) energy += static_cast<double>(left[i]) * left[i];
                decoded += static_cast<size_t>(got);
                // Passing no new bytes fetches what is still buffered. Both 0 (more data needed)
                // and -1 (an error) end the loop, which leaves the sample counts below to judge
                // the result.
                got = hip_decode(hip, nullptr, 0, left.data(), right.data());
            }
        }
        hip_decode_exit(hip);
        // For 250 ms these limits are 9873 and 14481 samples, and whole frames only, so 9 to 12
        // frames pass.
        EXPECT_GE(decoded + 1152, pcm.size());
        EXPECT_LE(decoded, pcm.size() + 3 * 1152);
        EXPECT_EQ(decoded % 1152, 0u);
        // The counts alone would accept silence; the root mean square of the samples shows that
        // the tone is there.
        EXPECT_GT(std::sqrt(energy / static_cast<double>(decoded)), 3000.0);
    }
}

// The noise has to come from its seed alone: the same source gives the same samples and the same
// MP3 bytes, and changing nothing but the seed gives others.
TEST(ArtSound, RendersRepeatExactly) {
    forge::SoundSource noisy = toneSource(300);
    forge::SoundVoice noise;
    noise.noise = true;
    noise.lengthMs = 300;
    noise.seed = 5;
    noisy.voices.push_back(noise);
    const auto first = forge::SoundSynth::render(noisy);
    EXPECT_EQ(first, forge::SoundSynth::render(noisy));
    std::string error;
    EXPECT_EQ(forge::SoundEncoder::encode(first, 44100, &error),
              forge::SoundEncoder::encode(first, 44100, &error));
    noisy.voices.back().seed = 6;
    EXPECT_NE(first, forge::SoundSynth::render(noisy));
}

TEST(ArtSound, NoteNames) {
    // Equal temperament around A4 = 440 Hz. C4 is nine semitones lower, 440 * 2^(-9/12) = 261.626,
    // and A0 four octaves lower, 440 / 16 = 27.5.
    const std::vector<std::pair<std::string, double>> cases = {
        {"A4", 440.0}, {"C4", 261.626}, {"F#5", 739.989}, {"Bb3", 233.082}, {"A0", 27.5}};
    for (const auto& [name, hz] : cases) {
        const auto f = forge::SoundSynth::noteFrequency(name);
        ASSERT_TRUE(f.has_value()) << name;
        EXPECT_NEAR(*f, hz, 0.01) << name;
    }
    // A name is a capital letter, an optional accidental and a single octave digit. H is not a
    // note here, and octave 9 is refused.
    for (const char* bad : {"H4", "C9", "C", "c4", "C#", "C44", ""})
        EXPECT_FALSE(forge::SoundSynth::noteFrequency(bad).has_value()) << bad;
}

TEST(ArtSound, SourceBuildsToItsOutputFolder) {
    ArtBuild build;
    build.write("sounds/pip.txt",
                "output sounds/pip.mp3\nlength 200\ntone 0 150 freq 880..440 wave square\n");
    // The output line, not the folder of the source, decides where the file goes. At 120 beats a
    // minute a step of half a beat is 250 ms, so the four melody entries span the length of 1000
    // ms.
    build.write("sounds/tune.txt",
                "output music/tune.mp3\nlength 1000\nbpm 120\n"
                "melody 0 0.5 wave triangle volume 30 : C4 - E4 G4\n");
    build.run(forge::buildSounds);
    ASSERT_TRUE(build.diag.ok()) << build.messages();
    EXPECT_TRUE(build.tree.has("base/sounds/pip.mp3"));
    EXPECT_TRUE(build.tree.has("base/music/tune.mp3"));
    EXPECT_EQ(build.tree.files().size(), 2u);
}

TEST(ArtSound, MistakesAreReportedWithFileAndLine) {
    const std::string ok = "output sounds/x.mp3\nlength 100\n";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {ok + "tone 0 50 wave noise\n", "sounds/x.txt:3: wave:"},
        {ok + "tone 0 50 freq 0\n", "sounds/x.txt:3: freq:"},
        {ok + "tone 0 50 volume 150\n", "sounds/x.txt:3: unknown or out-of-range setting"},
        {ok + "melody 0 1 : C4\n", "sounds/x.txt:3: melody: expected BEAT STEP"},
        {ok + "bpm 120\nmelody 0 1 : C4 X9\n", "sounds/x.txt:4: melody: 'X9' is not a note"},
        {"output sounds/../x.mp3\nlength 100\n", "sounds/x.txt:1: output:"},
        {"output data/x.mp3\nlength 100\n", "sounds/x.txt:1: output:"},
        {"output sounds/x.mp3\n", "sounds/x.txt: no length line"},
        {ok + "chord C E G\n", "sounds/x.txt:3: unknown declaration 'chord'"},
    };
    for (const auto& [source, expected] : cases) {
        SCOPED_TRACE(source);
        ArtBuild build;
        build.write("sounds/x.txt", source);
        build.run(forge::buildSounds);
        EXPECT_FALSE(build.diag.ok());
        EXPECT_NE(build.messages().find(expected), std::string::npos) << build.messages();
        EXPECT_TRUE(build.tree.files().empty());
    }
}

}  // namespace

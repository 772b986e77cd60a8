// The sounds module: sound sources read, synthesised and encoded to base/sounds/ and
// base/music/.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "forge/ArtPicture.h"
#include "forge/SoundModule.h"
#include "forge/SourceText.h"

namespace forge {

namespace {

// Reads sound descriptions line by line into a list of voices, then renders, encodes and emits
// each as an MP3. readSoundSource does the parsing, with settings handling the key and value pairs
// shared by tones, noises and melodies; a melody is unrolled into one voice per note. Errors are
// reported as they are found and reading goes on, so one run can show several, and a source with
// any error is refused as a whole. buildSounds then carries the good ones through SoundSynth and
// SoundEncoder.
constexpr int kMaxLengthMs = 120000;

// The whole word must be a finite number: "12.5" passes, while "12ms", "nan" and an empty word
// give none.
std::optional<double> number(const std::string& word) {
    char* end = nullptr;
    const double v = std::strtod(word.c_str(), &end);
    if (word.empty() || end != word.c_str() + word.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::optional<Wave> waveOf(const std::string& word) {
    if (word == "sine")
        return Wave::Sine;
    if (word == "square")
        return Wave::Square;
    if (word == "triangle")
        return Wave::Triangle;
    if (word == "saw")
        return Wave::Saw;
    return std::nullopt;
}

// The settings after a voice's fixed words: wave, volume, attack, release, lowpass, seed,
// freq. Answers false after reporting.
bool settings(const SourceText& src, const SourceLine& line, size_t from, size_t to, SoundVoice& v,
              Diagnostics& diag) {
    // Reads pairs from word from up to but not including to; for a melody, to is the position of
    // the colon, so the notes are left alone.
    for (size_t i = from; i < to; i += 2) {
        const std::string& key = line.words[i];
        if (i + 1 >= to) {
            diag.error(src.name(), line.number, "'" + key + "' needs a value");
            return false;
        }
        const std::string& value = line.words[i + 1];
        if (key == "wave") {
            const auto w = waveOf(value);
            if (!w) {
                diag.error(src.name(), line.number, "wave: sine, square, triangle or saw");
                return false;
            }
            v.wave = *w;
            continue;
        }
        if (key == "freq") {
            // "440..880" splits into a start of 440 and an end of 880; a single "440" is used for
            // both, which gives a steady pitch. Each end must be above 0 and at most 20000.
            const size_t dots = value.find("..");
            const auto a = number(value.substr(0, dots));
            const auto b = dots == std::string::npos ? a : number(value.substr(dots + 2));
            if (!a || !b || *a <= 0 || *b <= 0 || *a > 20000 || *b > 20000) {
                diag.error(src.name(), line.number, "freq: F or F..F2 in Hz, 0 to 20000");
                return false;
            }
            v.freq = *a;
            v.freqEnd = *b;
            continue;
        }
        const auto n = number(value);
        if (!n || *n < 0) {
            diag.error(src.name(), line.number, key + ": expected a number of 0 or more");
            return false;
        }
        // A value out of range fails its own test and falls through to the final else, so "volume
        // 120" and an unknown key share one message. The seed limit of 2^32 keeps the cast to
        // uint32_t defined.
        if (key == "volume" && *n <= 100)
            v.volume = *n;
        else if (key == "attack")
            v.attackMs = *n;
        else if (key == "release")
            v.releaseMs = *n;
        else if (key == "lowpass")
            v.lowpassHz = *n;
        else if (key == "seed" && *n < 4294967296.0)
            v.seed = static_cast<uint32_t>(*n);
        else {
            diag.error(src.name(), line.number, "unknown or out-of-range setting '" + key + "'");
            return false;
        }
    }
    return true;
}

}  // namespace

std::optional<SoundSource> readSoundSource(BuildContext& ctx, const std::filesystem::path& file) {
    SoundSource out;
    out.file = ctx.displayName(file);
    const auto text = ctx.readSource(file);
    if (!text)
        return std::nullopt;
    Diagnostics& diag = ctx.diag;
    // Errors are compared with this count at the end, so those of sources read earlier do not
    // refuse this one.
    const int before = diag.errorCount();
    const SourceText src = SourceText::parse(out.file, *text, &diag);
    // Holds the latest bpm line, so the tempo has to come before the melodies that use it and can
    // change between them.
    double bpm = 0;
    for (const SourceLine& line : src.lines()) {
        const std::string& key = line.key();
        // With a wrong word count the condition fails and the line runs on to the last branch,
        // which leaves out the known keys so that they are not also called unknown.
        if (key == "output" && expectWords(src, line, 2, "output sounds/NAME.mp3", diag)) {
            const std::string& o = line.words[1];
            const bool placed = o.rfind("sounds/", 0) == 0 || o.rfind("music/", 0) == 0;
            // Exactly one slash is allowed, so "sounds/a.mp3" passes and "sounds/x/a.mp3" does
            // not.
            if (!placed || !isPlainRelativePath(o) || std::count(o.begin(), o.end(), '/') != 1 ||
                o.size() < 5 || o.substr(o.size() - 4) != ".mp3")
                diag.error(out.file, line.number,
                           "output: expected sounds/NAME.mp3 or music/NAME.mp3");
            else
                out.output = o;
        } else if (key == "length" && expectWords(src, line, 2, "length MS", diag)) {
            out.lengthMs = wordInt(src, line, 1, "length", 1, kMaxLengthMs, diag).value_or(0);
        } else if (key == "bpm" && expectWords(src, line, 2, "bpm N", diag)) {
            bpm = wordInt(src, line, 1, "bpm", 20, 400, diag).value_or(0);
        } else if (key == "tone" || key == "noise") {
            SoundVoice v;
            v.noise = key == "noise";
            const auto at = line.size() > 2 ? number(line.words[1]) : std::nullopt;
            const auto len = line.size() > 2 ? number(line.words[2]) : std::nullopt;
            if (!at || !len || *at < 0 || *len <= 0) {
                diag.error(out.file, line.number, key + ": expected AT MS and then settings");
                continue;
            }
            v.atMs = *at;
            v.lengthMs = *len;
            if (settings(src, line, 3, line.size(), v, diag))
                out.voices.push_back(v);
        } else if (key == "melody") {
            // 0 stands for no colon, as word 0 is the key. The colon must be a word of its own,
            // and at least at position 3 to leave room for the beat and the step.
            size_t colon = 0;
            for (size_t i = 0; i < line.size(); ++i) {
                if (line.words[i] == ":")
                    colon = i;
            }
            // The first beat and the beat step, as plain values once checked.
            double firstBeat = -1, beatStep = 0;
            if (line.size() > 3) {
                firstBeat = number(line.words[1]).value_or(-1);
                beatStep = number(line.words[2]).value_or(0);
            }
            if (bpm <= 0 || colon < 3 || firstBeat < 0 || beatStep <= 0) {
                diag.error(out.file, line.number,
                           "melody: expected BEAT STEP [settings] : NOTES, after a bpm line");
                continue;
            }
            SoundVoice base;
            if (!settings(src, line, 3, colon, base, diag))
                continue;
            const double msPerBeat = 60000.0 / bpm;
            for (size_t i = colon + 1; i < line.size(); ++i) {
                // The start comes from the position in the list, so a rest "-" takes up its step
                // without making a voice. At 120 bpm a beat is 500 ms; in "melody 0 0.5 : C4 - E4"
                // the E4 starts at beat 1, or 500 ms.
                const double startBeat = firstBeat + beatStep * static_cast<double>(i - colon - 1);
                if (line.words[i] == "-")
                    continue;
                const auto f = SoundSynth::noteFrequency(line.words[i]);
                if (!f) {
                    diag.error(out.file, line.number,
                               "melody: '" + line.words[i] + "' is not a note like C4, F#5 or Bb3");
                    break;
                }
                SoundVoice v = base;
                v.atMs = startBeat * msPerBeat;
                // Nine tenths of the step, so a step of 250 ms gives a note of 225 ms and repeated
                // notes stay apart.
                v.lengthMs = beatStep * msPerBeat * 0.9;
                v.freq = v.freqEnd = *f;
                out.voices.push_back(v);
            }
        } else if (key != "output" && key != "length" && key != "bpm") {
            diag.error(out.file, line.number, "unknown declaration '" + key + "'");
        }
    }
    if (out.output.empty())
        diag.error(out.file, 0, "no output line");
    if (out.lengthMs <= 0)
        diag.error(out.file, 0, "no length line");
    // Voices gathered before an error are dropped with the rest, so a half-read sound never
    // reaches the encoder.
    if (diag.errorCount() != before)
        return std::nullopt;
    return out;
}

// A source that fails to read or encode is skipped after its error is reported, and the others are
// still built. The count covers the files that emit accepted.
void buildSounds(BuildContext& ctx) {
    int files = 0;
    for (const auto& file : ctx.listSources("sounds", ".txt")) {
        const auto source = readSoundSource(ctx, file);
        if (!source)
            continue;
        std::string error;
        std::vector<uint8_t> mp3 =
            SoundEncoder::encode(SoundSynth::render(*source), SoundSynth::kSampleRate, &error);
        if (mp3.empty()) {
            ctx.diag.error(source->file, 0, error);
            continue;
        }
        if (ctx.emit("base/" + source->output, std::move(mp3), source->file))
            ++files;
    }
    ctx.progress.report("sounds", std::to_string(files) + " sound and music files");
}

}  // namespace forge

// The particles module: sources to ".opt" files.
#include "forge/ParticleModule.h"

#include "forge/ArtPicture.h"
#include "forge/SourceText.h"

namespace forge {

namespace {

// OpenGL's own numbers for these blend factors, stored in the spec as plain integers by the blend
// declaration.
constexpr int kGlSrcAlpha = 0x0302;
constexpr int kGlOne = 0x0001;
constexpr int kGlOneMinusSrcAlpha = 0x0303;
// Upper limit for every value and spread except colours and picture sizes; its negative is the
// lower limit where a value may be below zero.
constexpr int kBig = 1000000;

// Reads "A [SPREAD]" at words[i..]: advances i past what it took.
bool valueAndSpread(const SourceText& src, const SourceLine& line, size_t& i, const char* what,
                    int min, int* value, int* spread, Diagnostics& diag) {
    const auto v = wordInt(src, line, i, what, min, kBig, diag);
    if (!v)
        return false;
    *value = *v;
    ++i;
    *spread = 0;
    // The spread is optional: at the end of the line or before "to" it stays 0. A spread may not
    // be negative, even where the value may.
    if (i < line.size() && line.words[i] != "to") {
        const auto s = wordInt(src, line, i, what, 0, kBig, diag);
        if (!s)
            return false;
        *spread = *s;
        ++i;
    }
    return true;
}

// The number starts at word 1, after the key. Both outputs may already be set when this returns
// false, which does no harm because readParticleSource drops the whole source once an error is
// counted.
bool pair(const SourceText& src, const SourceLine& line, const char* what, int min, int* a, int* b,
          Diagnostics& diag) {
    size_t i = 1;
    bool ok = valueAndSpread(src, line, i, what, min, a, b, diag);
    if (ok && i != line.size()) {
        diag.error(src.name(), line.number, std::string(what) + ": too many values");
        return false;
    }
    return ok;
}

// "START [SPREAD] to END [SPREAD]".
bool range(const SourceText& src, const SourceLine& line, const char* what, int min, int* a,
           int* as, int* b, int* bs, Diagnostics& diag) {
    // For "size 20 5 to 0" the index goes from 1 to 3 over 20 and 5, finds "to" there, moves to 4,
    // reads 0 and ends at 5, the word count. The start is then 20 with spread 5, the end 0 with
    // spread 0.
    size_t i = 1;
    if (!valueAndSpread(src, line, i, what, min, a, as, diag))
        return false;
    if (i >= line.size() || line.words[i] != "to") {
        diag.error(src.name(), line.number,
                   std::string(what) + ": expected START [SPREAD] to END [SPREAD]");
        return false;
    }
    ++i;
    if (!valueAndSpread(src, line, i, what, min, b, bs, diag))
        return false;
    if (i != line.size()) {
        diag.error(src.name(), line.number, std::string(what) + ": too many values");
        return false;
    }
    return true;
}

bool colours(const SourceText& src, const SourceLine& line, int* start[4], int* finish[4],
             Diagnostics& diag) {
    // The key is word 0, the first colour words 1 to 4, "to" word 5 and the second colour words 6
    // to 9, which makes 5 or 10 words in all. In the short form the finish values are not written
    // and keep what the spec held.
    const bool both = line.size() == 10 && line.words[5] == "to";
    if (line.size() != 5 && !both) {
        diag.error(src.name(), line.number, line.key() + ": expected R G B A [to R G B A]");
        return false;
    }
    bool ok = true;
    // Goes on after a bad channel, so that one run checks all the numbers on the line.
    for (int k = 0; k < 4; ++k) {
        const auto v = wordInt(src, line, 1 + k, "colour", 0, 255, diag);
        ok = ok && v;
        if (v)
            *start[k] = *v;
        if (both) {
            const auto f = wordInt(src, line, 6 + k, "colour", 0, 255, diag);
            ok = ok && f;
            if (f)
                *finish[k] = *f;
        }
    }
    return ok;
}

}  // namespace

std::optional<ParticleSource> readParticleSource(BuildContext& ctx,
                                                 const std::filesystem::path& file) {
    ParticleSource out;
    out.file = ctx.displayName(file);
    const std::string stem = file.stem().string();
    const auto number = parseInt(stem);
    Diagnostics& diag = ctx.diag;
    // The diagnostics are shared by the whole build, so this source is judged by the errors added
    // from here on and not by the total.
    const int before = diag.errorCount();
    // Turning the number back into text rejects other spellings: "023" parses to 23, which prints
    // as "23" and does not match. Two sources can therefore not claim the same output file.
    if (!number || *number < 0 || std::to_string(*number) != stem) {
        diag.error(out.file, 0, "a particle source is named after its number, e.g. 23.txt");
        return std::nullopt;
    }
    out.number = *number;
    const auto text = ctx.readSource(file);
    if (!text)
        return std::nullopt;
    const SourceText src = SourceText::parse(out.file, *text, &diag);
    assetkit::ParticleSpec& s = out.spec;
    // Lines may come in any order, and when a key is repeated the later line overwrites the
    // earlier one. A key that is absent leaves the spec's initial values. Results of the helpers
    // are ignored here because the error count decides at the end.
    for (const SourceLine& line : src.lines()) {
        const std::string& key = line.key();
        int unused = 0;
        if (key == "picture") {
            // Kept so that buildParticleFile can point at this line when the picture fails to load
            // or to encode.
            out.pictureLine = line.number;
            if (line.size() == 2 || line.size() == 4) {
                out.svg = line.words[1];
                if (line.size() == 4) {
                    // The zero is only a filler that lets reading go on; the range itself starts
                    // at 1.
                    out.width = wordInt(src, line, 2, "width", 1, 512, diag).value_or(0);
                    out.height = wordInt(src, line, 3, "height", 1, 512, diag).value_or(0);
                }
            } else {
                diag.error(out.file, line.number, "picture: expected FILE.svg [W H]");
            }
        } else if (key == "count") {
            pair(src, line, "count", 1, &s.maxParticle, &unused, diag);
        } else if (key == "rate") {
            pair(src, line, "rate", 1, &s.emissionRate, &unused, diag);
        } else if (key == "spread" && expectWords(src, line, 3, "spread X Y", diag)) {
            s.xVar = wordInt(src, line, 1, "spread", 0, kBig, diag).value_or(0);
            s.yVar = wordInt(src, line, 2, "spread", 0, kBig, diag).value_or(0);
        } else if (key == "life") {
            pair(src, line, "life", 1, &s.life, &s.lifeVar, diag);
        } else if (key == "size") {
            range(src, line, "size", 0, &s.startSize, &s.startSizeVar, &s.finishSize,
                  &s.finishSizeVar, diag);
        } else if (key == "angle") {
            pair(src, line, "angle", -kBig, &s.flyAngle, &s.flyAngleVar, diag);
        } else if (key == "spin") {
            range(src, line, "spin", -kBig, &s.rotationStart, &s.rotationStartVar, &s.rotationEnd,
                  &s.rotationEndVar, diag);
        } else if (key == "speed") {
            pair(src, line, "speed", 0, &s.speed, &s.speedVar, diag);
        } else if (key == "gravity" && expectWords(src, line, 3, "gravity X Y", diag)) {
            s.gravityX = wordInt(src, line, 1, "gravity", -kBig, kBig, diag).value_or(0);
            s.gravityY = wordInt(src, line, 2, "gravity", -kBig, kBig, diag).value_or(0);
        } else if (key == "colour") {
            // Pointers in R G B A order let one reader fill separately named fields, here and for
            // the spreads below.
            int* start[4] = {&s.startRed, &s.startGreen, &s.startBlue, &s.startAlpha};
            int* finish[4] = {&s.finishRed, &s.finishGreen, &s.finishBlue, &s.finishAlpha};
            colours(src, line, start, finish, diag);
        } else if (key == "colour-spread") {
            int* start[4] = {&s.startRedVar, &s.startGreenVar, &s.startBlueVar, &s.startAlphaVar};
            int* finish[4] = {&s.finishRedVar, &s.finishGreenVar, &s.finishBlueVar,
                              &s.finishAlphaVar};
            colours(src, line, start, finish, diag);
        } else if (key == "blend" && expectWords(src, line, 2, "blend add|normal", diag)) {
            if (line.words[1] == "add") {
                // Adds the particle, scaled by its alpha, to what is already drawn: at alpha 0.25
                // a channel of 200 over 100 gives 50 + 100 = 150, so overlapping particles
                // brighten.
                s.source = kGlSrcAlpha;
                s.destination = kGlOne;
            } else if (line.words[1] == "normal") {
                // Here the background is dimmed by the same alpha: the 200 over 100 from above
                // gives 50 + 75 = 125.
                s.source = kGlSrcAlpha;
                s.destination = kGlOneMinusSrcAlpha;
            } else {
                diag.error(out.file, line.number, "blend: expected 'add' or 'normal'");
            }
        } else if (key != "spread" && key != "gravity" && key != "blend") {
            // The three keys excluded above get here when their word count is wrong. expectWords
            // has handled that case, so they must not also be called unknown.
            diag.error(out.file, line.number, "unknown declaration '" + key + "'");
        }
    }
    // The picture is the one declaration a source cannot do without.
    if (out.svg.empty())
        diag.error(out.file, 0, "no picture line");
    if (diag.errorCount() != before)
        return std::nullopt;
    return out;
}

// An empty result means failure, and buildParticles then emits nothing for this source.
std::vector<uint8_t> buildParticleFile(BuildContext& ctx, const ParticleSource& source) {
    const auto picture = loadArtPicture(ctx, source.svg, source.width, source.height, source.file,
                                        source.pictureLine);
    if (!picture)
        return {};
    std::string error;
    std::vector<uint8_t> bytes = assetkit::ParticleWriter::writeRGBA(
        source.spec, picture->pixels.data(), picture->width, picture->height, &error);
    if (bytes.empty())
        ctx.diag.error(source.file, source.pictureLine, "picture: " + error);
    return bytes;
}

void buildParticles(BuildContext& ctx) {
    int files = 0;
    // A source that fails is skipped and the rest are still built, so one run covers the problems
    // of every file.
    for (const auto& file : ctx.listSources("particles", ".txt")) {
        const auto source = readParticleSource(ctx, file);
        if (!source)
            continue;
        std::vector<uint8_t> bytes = buildParticleFile(ctx, *source);
        // Named after the source's number, so 23.txt becomes base/particles/23.opt. Only files
        // that emit accepts are counted in the report.
        if (!bytes.empty() && ctx.emit("base/particles/" + std::to_string(source->number) + ".opt",
                                       std::move(bytes), source->file))
            ++files;
    }
    ctx.progress.report("particles", std::to_string(files) + " particle files");
}

}  // namespace forge

// The font source, the bitmap font built with FreeType, and the fonts module.
#include <algorithm>

#include "assetkit/OpdWriter.h"
#include "forge/ArtPicture.h"
#include "forge/FontModule.h"
#include "forge/FontRender.h"
#include "forge/SourceText.h"

namespace forge {

namespace {

// Turns fonts.txt into a bitmap font and sets of digit pictures in the output tree. buildFonts
// leads: readFontSource parses and checks the whole source and gives a spec only if no error was
// raised, then buildFontSpec renders the listed characters into square matrices and buildDigitSet
// makes the pictures of each set. The results go out through the context's emit. projectFacePath
// stands apart: it reads the same source just to find the face and does not report mistakes in its
// text.
const char* const kSource = "fonts.txt";
constexpr int kInkThreshold = 128;

// The name becomes a folder under base/number/, so slashes, dots, spaces and capitals are refused,
// as is an empty name.
bool isDigitSetName(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

// Splits the text into single characters and keeps the first of each, in the order given. After
// "characters ascii", a further line with "abc" adds nothing.
void addCharacters(FontSourceSpec& spec, const std::string& utf8) {
    for (size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        // The lead byte tells the length: 0x41 is one byte, 0xC3 >> 5 is 6 and means two, 0xE2 >>
        // 4 is 14 and means three, and the rest take four. At the end of the text substr gives
        // just what is left, so a cut-off sequence makes a short piece and the loop still ends.
        const size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : 4;
        const std::string one = utf8.substr(i, n);
        if (std::find(spec.characters.begin(), spec.characters.end(), one) == spec.characters.end())
            spec.characters.push_back(one);
        i += n;
    }
}

}  // namespace

// Gives nothing both for an absent source, which is no error, and for a faulty one, whose errors
// are then in the diagnostics. The loop carries on after a mistake so that one run names the
// problems of every line.
std::optional<FontSourceSpec> readFontSource(BuildContext& ctx) {
    if (!std::filesystem::is_regular_file(ctx.sourceRoot / kSource))
        return std::nullopt;
    const std::optional<std::string> text = ctx.readSource(kSource);
    if (!text)
        return std::nullopt;
    FontSourceSpec spec;
    spec.file = ctx.displayName(kSource);
    Diagnostics& diag = ctx.diag;
    // Counted before the text is split, so that an unterminated quote refuses the source too.
    const int before = diag.errorCount();
    const SourceText src = SourceText::parse(spec.file, *text, &diag);
    for (const SourceLine& line : src.lines()) {
        const std::string& key = line.key();
        if (key == "face" && expectWords(src, line, 2, "face FILE.ttf", diag)) {
            spec.face = line.words[1];
            const auto path = FontFace::find(spec.face);
            if (!path)
                diag.error(spec.file, line.number,
                           "face '" + spec.face + "' is not installed under " +
                               FontFace::kFontRoot + " (see scripts/packages.txt)");
            else
                spec.facePath = *path;
        } else if (key == "font" &&
                   expectWords(src, line, 10, "font FILE.omfd pixels P matrix S width W height H",
                               diag)) {
            spec.fontFile = line.words[1];
            spec.fontLine = line.number;
            // The size test guards the substr after it and demands at least one character before
            // the extension: "a.omfd" has 6 and is the shortest name accepted.
            if (!isPlainRelativePath(spec.fontFile) ||
                spec.fontFile.find('/') != std::string::npos || spec.fontFile.size() < 6 ||
                spec.fontFile.substr(spec.fontFile.size() - 5) != ".omfd")
                diag.error(spec.file, line.number,
                           "font: the file is a plain name ending in .omfd");
            if (line.words[2] != "pixels" || line.words[4] != "matrix" ||
                line.words[6] != "width" || line.words[8] != "height") {
                diag.error(spec.file, line.number,
                           "font: expected FILE.omfd pixels P matrix S width W height H");
                // With a fixed word out of place the numbers cannot be matched to their meanings,
                // so they are not read and draw no further errors.
                continue;
            }
            const auto p = wordInt(src, line, 3, "pixels", 6, 128, diag);
            const auto s = wordInt(src, line, 5, "matrix", 8, 128, diag);
            const auto w = wordInt(src, line, 7, "width", 1, 255, diag);
            const auto h = wordInt(src, line, 9, "height", 1, 255, diag);
            // A matrix of 24 passes and one of 20 is refused. These checks ask first whether the
            // number was read, because one that failed has been reported already.
            if (s && *s % 8 != 0)
                diag.error(spec.file, line.number, "font: the matrix size must be a multiple of 8");
            if (p && s && *p > *s)
                diag.error(spec.file, line.number, "font: glyphs taller than their matrix");
            if (p && s && w && h) {
                spec.pixels = *p;
                spec.matrix = *s;
                spec.width = *w;
                spec.height = *h;
            }
        } else if (key == "characters" &&
                   expectWords(src, line, 2, "characters ascii|\"...\"", diag)) {
            if (line.words[1] == "ascii") {
                std::string ascii;
                // Covers 0x20 to 0x7E, the 95 printable ASCII characters from the space to the
                // tilde, and stops before the delete code.
                for (char c = 0x20; c < 0x7F; ++c) ascii += c;
                addCharacters(spec, ascii);
            } else {
                addCharacters(spec, line.words[1]);
            }
        } else if (key == "digits") {
            FontSourceSpec::DigitSet set;
            set.line = line.number;
            // The key counts as a word: "digits NAME COUNT HEIGHT" is 4 words, and "tint R G B"
            // makes it 8. Any other length is refused.
            const bool tinted = line.size() == 8 && line.words[4] == "tint";
            if (line.size() != 4 && !tinted) {
                diag.error(spec.file, line.number,
                           "digits: expected NAME COUNT HEIGHT [tint R G B]");
                continue;
            }
            set.name = line.words[1];
            if (!isDigitSetName(set.name))
                diag.error(spec.file, line.number,
                           "digits: '" + set.name + "' is not a plain name");
            const auto count = wordInt(src, line, 2, "count", 1, 15, diag);
            const auto height = wordInt(src, line, 3, "height", 4, 256, diag);
            if (count)
                set.count = *count;
            if (height)
                set.height = *height;
            if (tinted) {
                const auto r = wordInt(src, line, 5, "red", 0, 255, diag);
                const auto g = wordInt(src, line, 6, "green", 0, 255, diag);
                const auto b = wordInt(src, line, 7, "blue", 0, 255, diag);
                // 100 percent leaves the colour as it is. It stands in only for a number that
                // failed to parse, and by then the source is refused anyway.
                set.red = r.value_or(100);
                set.green = g.value_or(100);
                set.blue = b.value_or(100);
            }
            // The set's name is its output folder, so two sets with one name would claim the same
            // picture paths.
            for (const auto& other : spec.digitSets) {
                if (other.name == set.name)
                    diag.error(spec.file, line.number, "digits '" + set.name + "' declared twice");
            }
            spec.digitSets.push_back(set);
        } else if (key != "face" && key != "font" && key != "characters") {
            // A face, font or characters line with the wrong number of words also falls through to
            // this last test, which leaves those keys out so that they are not called unknown as
            // well.
            diag.error(spec.file, line.number, "unknown declaration '" + key + "'");
        }
    }
    // errorCount includes repeats that are not printed again, so a faulty source is refused on a
    // second reading too, when its messages were already shown.
    if (diag.errorCount() != before)
        return std::nullopt;
    return spec;
}

// Parses without a diagnostics sink, so the mistakes in the text are left for readFontSource to
// report. It stops at the first face line that has exactly one value.
std::optional<std::string> projectFacePath(BuildContext& ctx) {
    if (!std::filesystem::is_regular_file(ctx.sourceRoot / kSource))
        return std::nullopt;
    const std::optional<std::string> text = ctx.readSource(kSource);
    if (!text)
        return std::nullopt;
    const SourceText src = SourceText::parse(ctx.displayName(kSource), *text);
    for (const SourceLine& line : src.lines()) {
        if (line.key() == "face" && line.size() == 2)
            return FontFace::find(line.words[1]);
    }
    return std::nullopt;
}

std::optional<assetkit::FontSpec> buildFontSpec(BuildContext& ctx, const FontSourceSpec& spec) {
    std::string error;
    const auto face = FontFace::open(spec.facePath, spec.pixels, &error);
    if (!face) {
        // Reported at the font line, since the spec keeps no line number for the face.
        ctx.diag.error(spec.file, spec.fontLine, "font: " + error);
        return std::nullopt;
    }
    assetkit::FontSpec out;
    out.matrixSize = spec.matrix;
    out.fullWidth = spec.width;
    out.halfHeight = spec.height / 2;
    const int s = spec.matrix;
    // The baseline sits so that the face's descenders fit in the matrix's bottom rows; a
    // glyph starts one column in from the left.
    const int baseline = s - std::max(1, (s - spec.pixels) / 2) - face->descender();
    for (const std::string& ch : spec.characters) {
        const std::vector<uint32_t> cps = utf8CodePoints(ch);
        // Skips any piece that does not decode to exactly one code point, such as one from
        // malformed UTF-8.
        if (cps.size() != 1)
            continue;
        // A space is let through even if the face reports no glyph for it. Any other character the
        // face lacks costs a warning, which does not fail the build.
        if (!face->hasGlyph(cps[0]) && cps[0] != ' ') {
            ctx.diag.warning(spec.file, spec.fontLine,
                             "the face has no glyph for '" + ch + "'; it is left out");
            continue;
        }
        const GlyphBitmap g = face->render(cps[0]);
        std::vector<uint8_t> coverage(static_cast<size_t>(s) * s, 0);
        for (int y = 0; y < g.rows; ++y) {
            for (int x = 0; x < g.width; ++x) {
                // `top` counts rows upwards from the baseline, so with the baseline at 18 and a
                // top of 14 the first row lands on row 4. Pixels outside the matrix are cut off;
                // without the test a large px would spill into the next row.
                const int px = 1 + g.left + x, py = baseline - g.top + y;
                if (px >= 0 && py >= 0 && px < s && py < s)
                    coverage[static_cast<size_t>(py) * s + px] =
                        g.coverage[static_cast<size_t>(y) * g.width + x];
            }
        }
        assetkit::FontGlyph glyph;
        // The code is taken from the UTF-8 text of the character, not from the code point used to
        // render it.
        glyph.code = assetkit::FontWriter::codeOf(ch);
        glyph.matrix = assetkit::FontWriter::packGlyph(coverage.data(), s, kInkThreshold);
        out.glyphs.push_back(std::move(glyph));
    }
    return out;
}

void buildFonts(BuildContext& ctx) {
    const std::optional<FontSourceSpec> spec = readFontSource(ctx);
    if (!spec)
        return;
    int files = 0;
    // The font line is optional: a source with digit sets alone makes no font file.
    if (!spec->fontFile.empty()) {
        if (const auto font = buildFontSpec(ctx, *spec)) {
            std::string error;
            // An empty result is the writer's sign of failure, with the reason in `error`.
            std::vector<uint8_t> bytes = assetkit::FontWriter::write(*font, &error);
            if (bytes.empty())
                ctx.diag.error(spec->file, spec->fontLine, "font: " + error);
            else if (ctx.emit("base/" + spec->fontFile, std::move(bytes), spec->file,
                              spec->fontLine))
                ++files;
        }
    }
    // Runs even when the font failed, so that errors in the digit sets appear in the same build. A
    // set that could not be made is skipped and the others go on.
    for (const auto& set : spec->digitSets) {
        const auto pictures = buildDigitSet(ctx, set, spec->file);
        if (!pictures)
            continue;
        for (size_t i = 0; i < pictures->size(); ++i) {
            const RgbaPicture& p = (*pictures)[i];
            std::vector<uint8_t> opd =
                assetkit::OpdWriter::writeRGBA(p.pixels.data(), p.width, p.height);
            // The file number is the place in digitArtName's table, so the colon of a set named
            // "score" is base/number/score/11.opd.
            if (ctx.emit("base/number/" + set.name + "/" + std::to_string(i) + ".opd",
                         std::move(opd), spec->file, set.line))
                ++files;
        }
    }
    // Counts only the files emit accepted; one refused by the tree has been reported as an error
    // instead.
    ctx.progress.report("fonts", std::to_string(files) + " font and digit files");
}

}  // namespace forge

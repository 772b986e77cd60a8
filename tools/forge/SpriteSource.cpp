// Reading of the sprite sources: lines (with their includes) to the sprite model.
#include "forge/SpriteSource.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <set>

#include "forge/ArtPicture.h"
#include "forge/SourceText.h"

namespace forge {

namespace {

// One line with the file it came from (includes splice other files' lines in).
struct PlacedLine {
    std::string file;
    // Points into a SourceText held by `Reader::texts_`, so it must not outlive the reader.
    const SourceLine* line;
};

// The top file has depth 0, so four levels of includes may sit below it. The limit is also what
// ends a file that includes itself.
constexpr int kMaxIncludeDepth = 4;
// Applies to one `frames` line; a motion with several may be longer.
constexpr int kMaxFrames = 1000;

// The whole word has to be a number. The finite check turns away `inf` and `nan`, and also
// `1e999`, which overflows to infinity.
std::optional<double> parseNumber(const std::string& word) {
    if (word.empty())
        return std::nullopt;
    char* end = nullptr;
    const double v = std::strtod(word.c_str(), &end);
    if (end != word.c_str() + word.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// A single number becomes a range with equal ends, so `5` holds 5 throughout. The split is at the
// first two dots: `0..360` gives 0 and 360, and `1...5` gives 1 and .5. The ends may run
// downwards.
std::optional<SpriteRange> parseRange(const std::string& word) {
    const size_t dots = word.find("..");
    if (dots == std::string::npos) {
        const auto v = parseNumber(word);
        if (!v)
            return std::nullopt;
        return SpriteRange{*v, *v};
    }
    const auto a = parseNumber(word.substr(0, dots));
    const auto b = parseNumber(word.substr(dots + 2));
    if (!a || !b)
        return std::nullopt;
    return SpriteRange{*a, *b};
}

// Names end up in file names and as clip names, so just ASCII letters, digits and the underscore
// pass, whatever the locale.
bool isName(const std::string& word) {
    if (word.empty())
        return false;
    for (char c : word) {
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '_'))
            return false;
    }
    return true;
}

// Reads a sprite in two passes. `gather` flattens the file and its includes into one list of
// lines, and `parseAll` then takes them in order, adding to the model and keeping track of the
// motion and block that later lines belong to. Mistakes go to the diagnostics instead of stopping
// the pass, so the model may be partial and is good only if the error count has not risen. Call
// `gather` once, then `parseAll` once.
class Reader {
public:
    Reader(BuildContext& ctx, SpriteSource& out) : ctx_(ctx), out_(out) {}

    bool gather(const std::filesystem::path& relative, int depth, const std::string& from,
                int fromLine) {
        // Reported at the include line that went too deep, not in the file it names, which is
        // never opened.
        if (depth > kMaxIncludeDepth) {
            ctx_.diag.error(from, fromLine,
                            "includes nest deeper than " + std::to_string(kMaxIncludeDepth));
            return false;
        }
        const std::optional<std::string> text = ctx_.readSource(relative);
        if (!text)
            return false;
        const std::string name = ctx_.displayName(relative);
        // Held by pointer because `lines_` and `parsed` refer into this object: a nested include
        // grows `texts_`, and a plain vector of SourceText would move its elements then.
        texts_.push_back(std::make_unique<SourceText>(SourceText::parse(name, *text, &ctx_.diag)));
        const SourceText& parsed = *texts_.back();
        for (const SourceLine& line : parsed.lines()) {
            if (line.key() != "include") {
                lines_.push_back({name, &line});
                continue;
            }
            if (line.size() != 2 || !isPlainRelativePath(line.words[1])) {
                ctx_.diag.error(name, line.number, "include: expected one plain file name");
                continue;
            }
            // The included lines land exactly here in the order, so they may use pictures declared
            // above and add to the motion that is open. The path starts from the sprites folder,
            // not from the including file. The result is not looked at; an included file's errors
            // count through the total that `read` compares.
            gather(std::filesystem::path("sprites") / line.words[1], depth + 1, name, line.number);
        }
        return true;
    }

    void parseAll() {
        for (const PlacedLine& placed : lines_) parseLine(placed.file, *placed.line);
        if (out_.folder.empty())
            ctx_.diag.error(out_.file, 0, "no 'folder' line: where does this sprite go?");
        if (out_.motions.empty())
            ctx_.diag.error(out_.file, 0, "no motion");
        for (size_t k = 0; k < out_.motions.size(); ++k) {
            const SpriteMotion& m = out_.motions[k];
            // A motion whose `frames` line was refused is left out, since its missing block has
            // been reported already.
            if (m.blocks.empty() && !badFrames_.count(k)) {
                // The motion may come from an include, so its line number makes sense only with
                // the file it was declared in.
                ctx_.diag.error(k < motionFiles_.size() ? motionFiles_[k] : out_.file, m.line,
                                "motion '" + m.name + "' has no frames");
            }
        }
    }

private:
    void error(const std::string& file, const SourceLine& line, const std::string& what) {
        ctx_.diag.error(file, line.number, what);
    }

    // A line that follows from a mistake already reported (the body of a motion or frames
    // line that could not be read, a show of a picture whose line could not be read) is
    // passed over: the mistake is reported once, at its place.
    void parseLine(const std::string& file, const SourceLine& line) {
        const std::string& key = line.key();
        // The parse functions return nothing; a rise in the error count is how this method learns
        // that a line was refused.
        const int before = ctx_.diag.errorCount();
        auto failed = [&] { return ctx_.diag.errorCount() != before; };
        if (key == "folder") {
            parseFolder(file, line);
        } else if (key == "picture") {
            parsePicture(file, line);
            // A second declaration of a good picture also fails, but the first remains in the
            // model. Leaving such a name out of `badPictures_` keeps the checks on its shows
            // active.
            if (failed() && line.size() >= 2 && out_.findPicture(line.words[1]) == nullptr)
                badPictures_.insert(line.words[1]);
        } else if (key == "motion") {
            parseMotion(file, line);
            // Each motion line sets both flags anew, so a good one ends the skipping that a bad
            // one began. For example, after `motion a-b` the frames, shows and polygons are passed
            // over until the next motion line.
            badMotion_ = failed();
            badBlock_ = badMotion_;
            if (!badMotion_)
                motionFiles_.push_back(file);
        } else if (badMotion_ && (key == "frames" || key == "show" || key == "polygon")) {
            return;
        } else if (key == "frames") {
            parseFrames(file, line);
            badBlock_ = failed();
            // Records the index of the open motion. Without a motion there is no index, and size()
            // - 1 would wrap around.
            if (badBlock_ && !out_.motions.empty())
                badFrames_.insert(out_.motions.size() - 1);
        } else if (badBlock_ && (key == "show" || key == "polygon")) {
            return;
        } else if (key == "show") {
            // The picture's own line has been reported, so a second message about an unknown name
            // would only distract.
            if (line.size() >= 2 && badPictures_.count(line.words[1]))
                return;
            parseShow(file, line);
        } else if (key == "polygon") {
            parsePolygon(file, line);
        } else {
            error(file, line, "unknown declaration '" + key + "'");
        }
    }

    void parseFolder(const std::string& file, const SourceLine& line) {
        // Also catches a folder line in an include when the including file has its own.
        if (!out_.folder.empty()) {
            error(file, line, "a second 'folder' line");
            return;
        }
        // A prefix test: rfind with position 0 can match at the very start and nowhere else.
        if (line.size() != 2 || !isPlainRelativePath(line.words[1]) ||
            (line.words[1].rfind("sprite/", 0) != 0 && line.words[1].rfind("ui/", 0) != 0)) {
            error(file, line, "folder: expected one plain path under sprite/ or ui/");
            return;
        }
        out_.folder = line.words[1];
    }

    // Fills a local picture and adds it at the end, so a refused line leaves no half-read entry
    // behind.
    void parsePicture(const std::string& file, const SourceLine& line) {
        SpritePicture p;
        p.file = file;
        p.line = line.number;
        if (line.size() < 3 || !isName(line.words[1])) {
            error(file, line, "picture: expected NAME FILE.svg [W H] or NAME text SIZE \"words\"");
            return;
        }
        p.name = line.words[1];
        // Names must be unique because shows look pictures up by name and each name becomes an
        // output file.
        if (out_.findPicture(p.name) != nullptr) {
            error(file, line, "picture '" + p.name + "' is declared twice");
            return;
        }
        // The word `text` in the file's place selects the other form. It must have exactly 5
        // words, so a text with blanks needs its quotes.
        if (line.words[2] == "text") {
            if (line.size() != 5) {
                error(file, line, "picture text: expected NAME text SIZE \"words\"");
                return;
            }
            const auto size = parseInt(line.words[3]);
            if (!size || *size < 8 || *size > 256) {
                error(file, line, "picture text: size must be 8 to 256");
                return;
            }
            p.text = true;
            p.textSize = *size;
            p.words = line.words[4];
        } else {
            p.svg = line.words[2];
            size_t size = line.size();
            // The tint is looked for from the end because the size before it is optional. In
            // `picture a a.svg 64 32 tint 100 50 50` there are 9 words: words[5] is `tint`, words
            // 6 to 8 are its values, and size drops to 5, as if the tint were not there. The
            // minimum of 7 keeps the tested index at 3 or more, past the file name.
            if (size >= 7 && line.words[size - 4] == "tint") {
                for (int k = 0; k < 3; ++k) {
                    const auto v = parseInt(line.words[size - 3 + k]);
                    // Values over 100 brighten the picture, so the limit is 255 and not 100.
                    if (!v || *v < 0 || *v > 255) {
                        error(file, line, "picture: tint is three percentages from 0 to 255");
                        return;
                    }
                    p.tint[k] = *v;
                }
                size -= 4;
            }
            // With the tint taken off, 5 words mean a width and height, 3 mean none, and other
            // counts are refused.
            if (size == 5) {
                const auto w = parseInt(line.words[3]);
                const auto h = parseInt(line.words[4]);
                if (!w || !h || *w < 1 || *h < 1 || *w > ArtRaster::kMaxSide ||
                    *h > ArtRaster::kMaxSide) {
                    error(file, line,
                          "picture: size must be two numbers from 1 to " +
                              std::to_string(ArtRaster::kMaxSide));
                    return;
                }
                p.width = *w;
                p.height = *h;
            } else if (size != 3) {
                error(file, line, "picture: expected NAME FILE.svg [W H] [tint R G B]");
                return;
            }
        }
        out_.pictures.push_back(p);
    }

    void parseMotion(const std::string& file, const SourceLine& line) {
        if (line.size() != 2 || !isName(line.words[1])) {
            error(file, line, "motion: expected one name");
            return;
        }
        // Each motion names a clip in the compiled sprite, so the name may appear once, includes
        // counted.
        for (const SpriteMotion& m : out_.motions) {
            if (m.name == line.words[1]) {
                error(file, line, "motion '" + m.name + "' is declared twice");
                return;
            }
        }
        // Starts with no blocks; the `frames` lines that follow fill it in.
        out_.motions.push_back({line.words[1], line.number, {}});
    }

    // The block that `show` and `polygon` lines add to: the last one of the last motion. The
    // pointer goes into a vector, so use it before another motion or block is added.
    SpriteBlock* currentBlock(const std::string& file, const SourceLine& line) {
        if (out_.motions.empty() || out_.motions.back().blocks.empty()) {
            error(file, line, "'" + line.key() + "' before any 'frames' line of a motion");
            return nullptr;
        }
        return &out_.motions.back().blocks.back();
    }

    void parseFrames(const std::string& file, const SourceLine& line) {
        if (out_.motions.empty()) {
            error(file, line, "'frames' before any motion");
            return;
        }
        // A wrong number of words becomes an absent value, so it shares the message with a bad
        // count.
        const auto n = line.size() == 2 ? parseInt(line.words[1]) : std::nullopt;
        if (!n || *n < 1 || *n > kMaxFrames) {
            error(file, line, "frames: expected a count from 1 to " + std::to_string(kMaxFrames));
            return;
        }
        SpriteBlock block;
        block.count = *n;
        // A further `frames` line adds a block after the earlier ones, so 10 and then 5 give a
        // motion of 15 frames.
        out_.motions.back().blocks.push_back(block);
    }

    // Reads `count` ranges after words[i] into the targets; false after reporting.
    bool ranges(const std::string& file, const SourceLine& line, size_t& i, const char* what,
                std::initializer_list<SpriteRange*> targets) {
        // On entry i is at the setting's own word and on success it is left at the last value,
        // since the caller's loop steps once more. For `at 10 20` with `at` at index 2, i ends at
        // 4 and the next setting is read from 5.
        for (SpriteRange* target : targets) {
            ++i;
            const auto r = i < line.size() ? parseRange(line.words[i]) : std::nullopt;
            if (!r) {
                error(file, line,
                      std::string("show: '") + what + "' needs " + std::to_string(targets.size()) +
                          " number(s) or ranges");
                return false;
            }
            *target = *r;
        }
        return true;
    }

    // The show is built apart and added once the whole line has passed, so a bad setting adds
    // nothing to the block. A setting given twice keeps the later value.
    void parseShow(const std::string& file, const SourceLine& line) {
        SpriteBlock* block = currentBlock(file, line);
        if (block == nullptr)
            return;
        if (line.size() < 2) {
            error(file, line, "show: expected a picture name");
            return;
        }
        SpriteShow show;
        show.picture = line.words[1];
        // Lines are read in order, so a picture declared further down is not found here.
        if (out_.findPicture(show.picture) == nullptr) {
            error(file, line, "show: no picture named '" + show.picture + "' (declare it first)");
            return;
        }
        for (size_t i = 2; i < line.size(); ++i) {
            const std::string& word = line.words[i];
            bool ok = true;
            if (word == "at") {
                ok = ranges(file, line, i, "at", {&show.x, &show.y});
            } else if (word == "rotate") {
                ok = ranges(file, line, i, "rotate", {&show.rotate});
            } else if (word == "scale") {
                ok = ranges(file, line, i, "scale", {&show.scaleX});
                // One value scales both axes. The next word is taken as the vertical scale only if
                // it reads as a number or range: `scale 1 2` uses both, while `scale 0.5 alpha 50`
                // stops at `alpha`.
                show.scaleY = show.scaleX;
                if (ok && i + 1 < line.size() && parseRange(line.words[i + 1]))
                    ok = ranges(file, line, i, "scale", {&show.scaleY});
            } else if (word == "alpha") {
                ok = ranges(file, line, i, "alpha", {&show.alpha});
            } else if (word == "tint") {
                ok = ranges(file, line, i, "tint", {&show.red, &show.green, &show.blue});
            } else if (word == "blend") {
                ++i;
                // A missing mode becomes an empty word and fails the test below with the same
                // message.
                const std::string mode = i < line.size() ? line.words[i] : "";
                if (mode != "add" && mode != "normal") {
                    error(file, line, "show: blend is 'add' or 'normal'");
                    return;
                }
                show.additive = mode == "add";
            } else {
                error(file, line, "show: unknown setting '" + word + "'");
                return;
            }
            if (!ok)
                return;
        }
        for (const SpriteRange* r : {&show.alpha, &show.red, &show.green, &show.blue}) {
            // Both ends are tested with min and max because a range may fall, as in a fade of
            // `100..0`.
            if (std::min(r->from, r->to) < 0 || std::max(r->from, r->to) > 255) {
                error(file, line, "show: alpha and tint are percentages from 0 to 255");
                return;
            }
        }
        block->shows.push_back(show);
    }

    void parsePolygon(const std::string& file, const SourceLine& line) {
        SpriteBlock* block = currentBlock(file, line);
        if (block == nullptr)
            return;
        std::vector<int> v;
        // Collects the numbers after the kind before looking at what the kind is, so a word that
        // is not a number is reported first. The `at` of a square is skipped, and just at index 3.
        for (size_t i = 2; i < line.size(); ++i) {
            if (i == 3 && line.words[1] == "square" && line.words[i] == "at")
                continue;
            const auto n = parseInt(line.words[i]);
            if (!n || std::abs(*n) > 100000) {
                error(file, line, "polygon: '" + line.words[i] + "' is not a whole number");
                return;
            }
            v.push_back(*n);
        }
        const std::string kind = line.size() > 1 ? line.words[1] : "";
        constexpr int c = SpriteGeometry::kCell;
        constexpr int band = SpriteGeometry::kBlastBand;
        // Needed because v no longer shows whether `at` was there: `square 20 at 5 10` and `square
        // 20 5 10` both give three numbers, and only the first, with 6 words, is accepted.
        const bool squareAt = line.size() == 6 && line.words[3] == "at";
        if (kind == "square" &&
            ((v.size() == 1 && line.size() == 3) || (squareAt && v.size() == 3))) {
            // Without `at` the square is centred on the origin. With it, v holds the half side
            // first and then X and Y.
            const int cx = v.size() == 3 ? v[1] : 0, cy = v.size() == 3 ? v[2] : 0;
            if (v[0] < 1) {
                error(file, line, "polygon square: the half side must be positive");
                return;
            }
            block->polygons.push_back(assetkit::squarePolygon(cx, cy, v[0]));
        } else if (kind == "rect" && v.size() == 4 && v[0] < v[2] && v[1] < v[3]) {
            block->polygons.push_back(assetkit::rectPolygon(v[0], v[1], v[2], v[3]));
        } else if (kind == "cells" && v.size() == 4 && v[0] <= v[2] && v[1] <= v[3]) {
            // Rows and columns swap places here: the source gives the row first, while the
            // rectangle takes x, from the column, first. Both end cells are included, so equal
            // ends are allowed. Columns 0 to 2 span x from -band to 2 * c + band.
            block->polygons.push_back(assetkit::rectPolygon(v[1] * c - band, v[0] * c - band,
                                                            v[3] * c + band, v[2] * c + band));
        } else if (kind == "points" && v.size() >= 6 && v.size() % 2 == 0) {
            assetkit::SpritePolygonRecord p;
            // Takes the numbers in pairs, in the order written; the test above makes sure of an
            // even count and at least three corners.
            for (size_t i = 0; i < v.size(); i += 2) p.vertices.emplace_back(v[i], v[i + 1]);
            block->polygons.push_back(p);
        } else {
            error(file, line,
                  "polygon: expected 'square HALF [at X Y]', 'rect L B R T' (L < R, B < T), "
                  "'cells ROW0 COL0 ROW1 COL1' or 'points X Y X Y X Y ...'");
        }
    }

    bool badMotion_ = false;                // the last motion line could not be read
    bool badBlock_ = false;                 // nor the last motion or frames line
    std::set<std::string> badPictures_;     // pictures whose line could not be read
    std::set<size_t> badFrames_;            // motions with a frames line that could not be read
    // Runs parallel to `out_.motions`: a refused motion line adds to neither.
    std::vector<std::string> motionFiles_;  // the file each motion is declared in
    BuildContext& ctx_;
    SpriteSource& out_;
    // Owns the parsed files for as long as `lines_` points into them.
    std::vector<std::unique_ptr<SourceText>> texts_;
    std::vector<PlacedLine> lines_;
};

}  // namespace

// Counts frames as the compiler unrolls them; a motion without blocks has 0.
int SpriteMotion::frameCount() const {
    int n = 0;
    for (const SpriteBlock& b : blocks) n += b.count;
    return n;
}

// Gives null for an unknown name. The pointer is into `pictures` and is lost when that vector
// grows.
const SpritePicture* SpriteSource::findPicture(const std::string& name) const {
    for (const SpritePicture& p : pictures) {
        if (p.name == name)
            return &p;
    }
    return nullptr;
}

std::optional<SpriteSource> SpriteSourceReader::read(BuildContext& ctx,
                                                     const std::filesystem::path& file) {
    SpriteSource source;
    source.file = ctx.displayName(file);
    // The diagnostics are shared with the sources read before, so the test is for new errors, not
    // for none. A mistake in another sprite does not fail this one.
    const int before = ctx.diag.errorCount();
    Reader reader(ctx, source);
    // Without the top file there is nothing to parse, and going on would add misleading messages
    // about a missing folder and motion.
    if (!reader.gather(file, 0, source.file, 0))
        return std::nullopt;
    reader.parseAll();
    // Drops the partial model when a line was refused, so callers get a complete source or none.
    if (ctx.diag.errorCount() != before)
        return std::nullopt;
    return source;
}

}  // namespace forge

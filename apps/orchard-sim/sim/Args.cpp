// Run options of the command line.
#include "sim/Args.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>

namespace sim {

// Turns text into run settings, with applyRunOption as the one place where a value is checked and
// stored. addRunOptions calls it while the command line is parsed, and checkLogFacts calls it on
// the facts of a log, so both are held to the same limits. checkRunTree looks at the configuration
// as a whole and belongs after the options or the log have been applied. The number reader accepts
// a text only when all of it is a decimal number from min to max, and writes out only then.
bool parseLong(const std::string& text, long& out, long min, long max) {
    if (text.empty())
        return false;
    // strtol sets errno when a number overflows but does not clear it, so an old error would
    // otherwise refuse a good number.
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    // The end pointer must have reached the end of the text: "12x" stops at the x and is refused,
    // as is a text of blanks, where nothing is converted.
    if (errno != 0 || end == nullptr || *end != '\0' || v < min || v > max)
        return false;
    out = v;
    return true;
}

// Empty parts are dropped, so "bomb,,swap," gives bomb and swap, and an empty text gives an empty
// list.
std::vector<std::string> splitList(const std::string& text, char sep) {
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string part;
    while (std::getline(in, part, sep)) {
        if (!part.empty())
            out.push_back(part);
    }
    return out;
}

namespace {

bool parseSwipe(const std::string& text, Move& move) {
    const std::vector<std::string> parts = splitList(text, ',');
    long row = 0;
    long col = 0;
    // The count is tested first, so the parts are indexed only when there are three. Rows and
    // columns start at 1 here.
    if (parts.size() != 3 || !parseLong(parts[0], row, 1, 63) || !parseLong(parts[1], col, 1, 63))
        return false;
    move.row = static_cast<int>(row);
    move.col = static_cast<int>(col);
    // A negative direction means that the word was not recognised. The move is already partly
    // filled by then, so the caller must drop it on false.
    move.dir = parseDirection(parts[2]);
    return move.dir >= 0;
}

// The same names are spelled out in the --items error message and in the help text; a new item has
// to be added in all three places.
const char* kItems[] = {"rowBomb", "colBomb", "bomb",   "colorful",
                        "swap",    "hammer",  "shovel", "storm"};

// The comparison is exact, including upper and lower case.
bool knownItem(const std::string& name) {
    for (const char* item : kItems) {
        if (name == item)
            return true;
    }
    return false;
}

}  // namespace

// Applies one option, named with its dashes, to config. On false, error holds the reason and
// config may already have changed, since --items stores its list before checking the names; a
// refused configuration should not be played.
bool applyRunOption(const std::string& opt, const std::string& value, RunConfig& config,
                    std::string& error) {
    long n = 0;
    if (opt == "--assets") {
        config.assetRoot = value;
    } else if (opt == "--stage") {
        if (!parseLong(value, n, 1, 1000000)) {
            error = "--stage wants a stage id, got '" + value + "'";
            return false;
        }
        config.stageId = static_cast<int>(n);
    } else if (opt == "--stage-file") {
        config.stageFile = value;
    } else if (opt == "--city") {
        if (!parseLong(value, n, 0, 1000000)) {
            error = "--city wants a city id, got '" + value + "'";
            return false;
        }
        config.cityId = static_cast<int>(n);
    } else if (opt == "--seed") {
        // The upper limit is the largest signed 32-bit number, 2 to the power 31 minus 1.
        if (!parseLong(value, n, 0, 0x7FFFFFFFL)) {
            error = "--seed wants a whole number from 0 to 2147483647, got '" + value + "'";
            return false;
        }
        config.seed = n;
    } else if (opt == "--items") {
        config.items = splitList(value);
        for (const std::string& item : config.items) {
            if (!knownItem(item)) {
                error = "unknown item '" + item +
                        "' (rowBomb, colBomb, bomb, colorful, swap, hammer, shovel, storm)";
                return false;
            }
        }
    } else if (opt == "--max-frames") {
        if (!parseLong(value, n, 1, 100000000)) {
            error = "--max-frames wants a positive count, got '" + value + "'";
            return false;
        }
        config.maxFrames = n;
    } else if (opt == "--input") {
        InputLog log;
        if (!InputLog::load(value, log, error))
            return false;
        // Only the touches are taken over. The stage, seed and other facts of the log are not
        // applied here, so they have to come from their own options.
        config.events = log.events;
    } else if (opt == "--swipe") {
        Move move;
        if (!parseSwipe(value, move)) {
            error = "--swipe wants ROW,COL,DIR (DIR up, down, left or right), got '" + value + "'";
            return false;
        }
        // Repeated swipes are appended, so they stay in the order in which they were applied.
        config.swipes.push_back(move);
    } else if (opt == "--bot") {
        if (value != "random" && value != "greedy" && value != "lookahead") {
            error = "--bot wants random, greedy or lookahead, got '" + value + "'";
            return false;
        }
        config.bot = value;
    } else if (opt == "--dump-at") {
        if (!parseLong(value, n, 1, 100000000)) {
            error = "--dump-at wants a frame number, got '" + value + "'";
            return false;
        }
        config.dumpAt.insert(n);
    } else {
        // Reached when a caller passes a name without a branch above, so the names in
        // addRunOptions and in the table of checkLogFacts must match these strings exactly.
        error = "'" + opt + "' is not a run option";
        return false;
    }
    return true;
}

namespace {

// An option whose every value is checked and applied by applyRunOption as it is parsed.
CLI::Option* runOption(CLI::App& app, RunConfig& config, const std::string& name,
                       const std::string& value, const std::string& help, bool repeatable) {
    // The callback runs during parsing, after this function has returned. It therefore keeps its
    // own copy of the name but refers to config, which must outlive the parse. An empty string
    // reports success, anything else is the error text.
    return cli::checkedOption(
        app, name, value, help,
        [&config, name](const std::string& v) {
            std::string error;
            return applyRunOption(name, v, config, error) ? std::string() : error;
        },
        repeatable);
}

}  // namespace

// Fills config as app is parsed, so config must live at least that long. With withInput false, the
// touch, dump and real GL options are left out and the seed is described as that of the first
// game.
void addRunOptions(CLI::App& app, RunConfig& config, bool withInput) {
    runOption(app, config, "--assets", "DIR", "the asset tree (the folder holding base/)", false);
    runOption(app, config, "--stage", "ID",
              "the stage, by its id in base/data/stage.data (default: the table's first)", false);
    runOption(app, config, "--stage-file", "FILE",
              "play this stage file instead of the table's (with the tree of --assets)", false);
    runOption(app, config, "--city", "ID", "the city passed to the game's panels (default 1)",
              false);
    runOption(app, config, "--seed", "N",
              withInput ? "the random seed (default 1)" : "the first game's seed (default 1)",
              false);
    runOption(app, config, "--items", "LIST",
              "pre-stage items, comma-separated: rowBomb, colBomb, bomb, colorful, swap "
              "(hammer, shovel, storm are accepted and do nothing before play)",
              false);
    runOption(app, config, "--max-frames", "N",
              "give up after N frames (default 18000, 10 minutes)", false);
    runOption(app, config, "--bot", "NAME", "let a bot play: random, greedy or lookahead", false);
    if (!withInput)
        return;
    runOption(app, config, "--input", "LOG", "touches from an input log (FRAME KIND X Y per line)",
              false);
    runOption(app, config, "--swipe", "R,C,DIR",
              "a swipe of the piece in row R, column C (DIR up, down, left, right), made when "
              "the board is still; repeatable",
              true);
    runOption(app, config, "--dump-at", "FRAME",
              "print the board as JSON after that frame; "
              "repeatable",
              true);
    // A flag has no text to check, so it is bound straight to the field and does not pass through
    // applyRunOption.
    app.add_flag("--real-gl", config.realGL,
                 "draw with real GL (EGL on Mesa) instead of the null back end");
}

bool checkRunTree(const RunConfig& config, std::string& error) {
    // A run that brings its own files needs no folder on disk, so assetRoot may stay empty.
    if (config.files != nullptr)
        return true;
    // A stage file replaces only the stage, not the tree, so giving one changes the wording of the
    // error but not the need for --assets.
    if (config.assetRoot.empty()) {
        error = config.stageFile.empty()
                    ? "give --assets DIR, the asset tree (the folder holding base/)"
                    : "--stage-file needs --assets DIR too: a stage is played with the sprites, "
                      "shaders and tables of an asset tree";
        return false;
    }
    return checkAssetTree(config.assetRoot, error);
}

bool checkAssetTree(const std::string& dir, std::string& error) {
    std::error_code ec;
    // With the error_code form, a path that is missing or cannot be read counts as no folder and
    // ends in the message below, without an exception.
    if (std::filesystem::is_directory(std::filesystem::path(dir) / "base", ec))
        return true;
    error = dir +
            " holds no base/ folder (not an asset tree: build one with 'orchard-forge "
            "build content -o DIR')";
    return false;
}

// Stops at the first fact that is refused and puts its line and key before the reason. Facts that
// are absent are skipped, so this does not tell whether a log is complete.
bool checkLogFacts(const InputLog& log, std::string& error) {
    static const std::pair<const char*, const char*> kOptionOf[] = {
        {"city", "--city"},    {"stage", "--stage"},           {"seed", "--seed"},
        {"items", "--items"},  {"max_frames", "--max-frames"}, {"stage_file", "--stage-file"},
        {"assets", "--assets"}};
    auto at = [&](const std::string& key) {
        auto it = log.factLines.find(key);
        return "line " + std::to_string(it == log.factLines.end() ? 0 : it->second) + ": ";
    };
    for (const auto& [key, option] : kOptionOf) {
        auto fact = log.facts.find(key);
        if (fact == log.facts.end())
            continue;
        // Each fact is applied to a throwaway configuration: only the verdict matters here, and
        // the caller's run is not touched.
        RunConfig scratch;
        std::string why;
        if (!applyRunOption(option, fact->second, scratch, why)) {
            error = at(key) + "'" + key + "': " + why;
            return false;
        }
    }
    // This fact has no command line option, so its rule stands here and not in applyRunOption.
    if (auto fact = log.facts.find("stage_resource"); fact != log.facts.end()) {
        const std::string& path = fact->second;
        bool safe = !path.empty() && path.front() != '/';
        // Whole path parts are compared: "stages/../x" is refused for its middle part, while
        // "a..b/x" passes.
        for (const std::string& part : splitList(path, '/')) safe &= part != ".." && part != ".";
        if (!safe) {
            error = at("stage_resource") +
                    "'stage_resource' must be a path inside the asset tree, got '" + path + "'";
            return false;
        }
    }
    return true;
}

}  // namespace sim

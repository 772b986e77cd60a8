// Run options of the command line.
#include "sim/Args.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace sim {

bool parseLong(const std::string& text, long& out, long min, long max) {
    if (text.empty())
        return false;
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || end == nullptr || *end != '\0' || v < min || v > max)
        return false;
    out = v;
    return true;
}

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
    if (parts.size() != 3 || !parseLong(parts[0], row, 1, 63) || !parseLong(parts[1], col, 1, 63))
        return false;
    move.row = static_cast<int>(row);
    move.col = static_cast<int>(col);
    move.dir = parseDirection(parts[2]);
    return move.dir >= 0;
}

const char* kItems[] = {"rowBomb", "colBomb", "bomb",   "colorful",
                        "swap",    "hammer",  "shovel", "storm"};

bool knownItem(const std::string& name) {
    for (const char* item : kItems) {
        if (name == item)
            return true;
    }
    return false;
}

}  // namespace

int parseRunOption(int argc, char** argv, int& i, RunConfig& config, std::string& error) {
    const std::string opt = argv[i];
    static const char* withValue[] = {"--assets", "--stage", "--stage-file", "--city",
                                      "--seed",   "--items", "--max-frames", "--input",
                                      "--swipe",  "--bot",   "--dump-at"};
    bool known = false;
    for (const char* name : withValue) known |= opt == name;
    if (opt == "--real-gl") {
        config.realGL = true;
        return 1;
    }
    if (!known)
        return 0;
    if (i + 1 >= argc) {
        error = opt + " wants a value";
        return -1;
    }
    const std::string value = argv[++i];
    long n = 0;
    if (opt == "--assets") {
        config.assetRoot = value;
    } else if (opt == "--stage") {
        if (!parseLong(value, n, 1, 1000000)) {
            error = "--stage wants a stage id, got '" + value + "'";
            return -1;
        }
        config.stageId = static_cast<int>(n);
    } else if (opt == "--stage-file") {
        config.stageFile = value;
    } else if (opt == "--city") {
        if (!parseLong(value, n, 0, 1000000)) {
            error = "--city wants a city id, got '" + value + "'";
            return -1;
        }
        config.cityId = static_cast<int>(n);
    } else if (opt == "--seed") {
        if (!parseLong(value, n, 0, 0x7FFFFFFFL)) {
            error = "--seed wants a whole number from 0 to 2147483647, got '" + value + "'";
            return -1;
        }
        config.seed = n;
    } else if (opt == "--items") {
        config.items = splitList(value);
        for (const std::string& item : config.items) {
            if (!knownItem(item)) {
                error = "unknown item '" + item +
                        "' (rowBomb, colBomb, bomb, colorful, swap, hammer, shovel, storm)";
                return -1;
            }
        }
    } else if (opt == "--max-frames") {
        if (!parseLong(value, n, 1, 100000000)) {
            error = "--max-frames wants a positive count, got '" + value + "'";
            return -1;
        }
        config.maxFrames = n;
    } else if (opt == "--input") {
        InputLog log;
        if (!InputLog::load(value, log, error))
            return -1;
        config.events = log.events;
    } else if (opt == "--swipe") {
        Move move;
        if (!parseSwipe(value, move)) {
            error = "--swipe wants ROW,COL,DIR (DIR up, down, left or right), got '" + value + "'";
            return -1;
        }
        config.swipes.push_back(move);
    } else if (opt == "--bot") {
        if (value != "random" && value != "greedy" && value != "lookahead") {
            error = "--bot wants random, greedy or lookahead, got '" + value + "'";
            return -1;
        }
        config.bot = value;
    } else if (opt == "--dump-at") {
        if (!parseLong(value, n, 1, 100000000)) {
            error = "--dump-at wants a frame number, got '" + value + "'";
            return -1;
        }
        config.dumpAt.insert(n);
    }
    return 1;
}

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
        std::string name = option;
        std::string value = fact->second;
        char* argv[] = {name.data(), value.data()};
        int i = 0;
        RunConfig scratch;
        std::string why;
        if (parseRunOption(2, argv, i, scratch, why) < 0) {
            error = at(key) + "'" + key + "': " + why;
            return false;
        }
    }
    if (auto fact = log.facts.find("stage_resource"); fact != log.facts.end()) {
        const std::string& path = fact->second;
        bool safe = !path.empty() && path.front() != '/';
        for (const std::string& part : splitList(path, '/')) safe &= part != ".." && part != ".";
        if (!safe) {
            error = at("stage_resource") +
                    "'stage_resource' must be a path inside the asset tree, got '" + path + "'";
            return false;
        }
    }
    return true;
}

const char* runOptionsHelp() {
    return "  --assets DIR        the asset tree (the folder holding base/)\n"
           "  --stage ID          the stage, by its id in base/data/stage.data (default 1)\n"
           "  --stage-file FILE   play this stage file instead of the table's\n"
           "  --city ID           the city passed to the game's panels (default 1)\n"
           "  --seed N            the random seed (default 1)\n"
           "  --items LIST        pre-stage items, comma-separated: rowBomb, colBomb, bomb,\n"
           "                      colorful, swap (hammer, shovel, storm are accepted and\n"
           "                      do nothing before play)\n"
           "  --max-frames N      give up after N frames (default 18000, 10 minutes)\n"
           "  --input LOG         touches from an input log (FRAME KIND X Y per line)\n"
           "  --swipe R,C,DIR     a swipe of the piece in row R, column C (DIR up, down,\n"
           "                      left, right), made when the board is still; repeatable\n"
           "  --bot NAME          let a bot play: random, greedy or lookahead\n"
           "  --dump-at FRAME     print the board as JSON after that frame; repeatable\n"
           "  --real-gl           draw with real GL (EGL on Mesa) instead of the null back end\n";
}

int parseCommandLine(const char* command, int argc, char** argv, RunConfig& config,
                     void (*usage)(FILE*), const OwnOptions& own) {
    for (int i = 0; i < argc; ++i) {
        const std::string opt = argv[i];
        std::string error;
        const int used = parseRunOption(argc, argv, i, config, error);
        if (used < 0) {
            std::fprintf(stderr, "orchard-sim %s: %s\n", command, error.c_str());
            return 2;
        }
        if (used > 0)
            continue;
        if (opt == "--help" || opt == "-h") {
            usage(stdout);
            return 0;
        }
        const int taken = own(opt, i);
        if (taken < 0)
            return 2;
        if (taken == 0) {
            std::fprintf(stderr, "orchard-sim %s: unknown or incomplete argument '%s'\n", command,
                         opt.c_str());
            usage(stderr);
            return 2;
        }
    }
    return -1;
}

}  // namespace sim

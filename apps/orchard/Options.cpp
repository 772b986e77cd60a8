// Parsing and help of the desktop game's options.
#include "Options.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#ifndef ORCHARD_DEFAULT_ASSETS
// Used when the build defines no asset folder of its own. It must stay a string literal or other C
// string, since it fills the %s in the help text. This fallback is a relative path, so it depends
// on the folder the game is started from.
#define ORCHARD_DEFAULT_ASSETS "assets"
#endif

namespace {

// Accepts text only if strtol consumes all of it and the number lies in min..max, both included.
// Empty text and "12x" fail, and a failure leaves out untouched.
bool parseNumber(const char* text, long min, long max, long& out) {
    char* end = nullptr;
    // strtol sets errno on overflow but never clears it, so a stale error would reject a good
    // number. Where long has 32 bits, an overflowing --seed is clamped to exactly the allowed
    // maximum, and only errno tells it apart.
    errno = 0;
    const long n = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || errno != 0 || n < min || n > max)
        return false;
    out = n;
    return true;
}

// Splits at the first lower-case x: "640x960" gives 640 and 960, while "640x960x2" fails because
// its second part is "960x2".
bool parseSize(const std::string& text, int& w, int& h) {
    const auto x = text.find('x');
    if (x == std::string::npos)
        return false;
    // Both sides go into locals first, so a bad height does not leave a new width behind in the
    // options.
    long a = 0, b = 0;
    if (!parseNumber(text.substr(0, x).c_str(), 64, 16384, a) ||
        !parseNumber(text.substr(x + 1).c_str(), 64, 16384, b))
        return false;
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}

}  // namespace

void desktopUsage(FILE* out) {
    // This is a printf format whose one %s takes the default asset folder; a literal percent sign
    // added to the text must be written %%.
    std::fprintf(
        out,
        "usage: orchard [options]\n"
        "\n"
        "The Orchard game in a window. Play with the mouse (press a piece and drag it towards\n"
        "its neighbour) or a touch screen. F11 toggles full screen; Escape or closing the\n"
        "window quits (progress is saved as it is made).\n"
        "\n"
        "  --assets DIR          the asset tree (default: the tree the build produced,\n"
        "                        %s)\n"
        "  --stage ID            open this stage directly (default: the start screens, then\n"
        "                        the world map)\n"
        "  --city ID             the city the stage belongs to (default 1)\n"
        "  --seed N              seed of the game's random numbers (default: the clock)\n"
        "  --mute                no music and no sound\n"
        "  --fullscreen          start in full screen\n"
        "  --size WxH            window size in pixels (default: 2:3, fitted to the display)\n"
        "  --data-dir DIR        keep the settings file (progress) in DIR instead of\n"
        "                        $XDG_DATA_HOME/orchard (default ~/.local/share/orchard)\n"
        "  --no-vsync            do not wait for the display's vertical blank\n"
        "\n"
        "Runs without a person (tests, screenshots):\n"
        "  --input LOG           inject an input log (the simulator's format: FRAME KIND X Y\n"
        "                        in logical units) as window mouse events at their frames;\n"
        "                        the game clock then steps 1/30 s per frame as in the\n"
        "                        simulator, so the run matches it frame for frame\n"
        "  --screenshot-at FRAME FILE.png\n"
        "                        write the window's pixels after that frame is drawn\n"
        "  --quit-after N        quit after N frames\n"
        "  --json                print the stage's outcome as one JSON line when quitting\n"
        "  --frame-stats         log the time frames took (mean, median, 95th percentile,\n"
        "                        max) when quitting\n"
        "  --help                this text\n",
        ORCHARD_DEFAULT_ASSETS);
}

// Goes through the arguments from left to right, so a repeated option keeps its last value and
// --help ends the parse before later arguments are checked. After an error, the options read so
// far stay set in o.
int parseDesktopOptions(int argc, char** argv, DesktopOptions& o) {
    o.assets = ORCHARD_DEFAULT_ASSETS;
    for (int i = 1; i < argc; ++i) {
        const std::string opt = argv[i];
        // Takes the next argument and moves i onto it, so the loop does not read it again as an
        // option. Answers null when the option is the last argument.
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        auto wrong = [&](const std::string& what) {
            std::fprintf(stderr, "orchard: %s\n", what.c_str());
            std::fprintf(stderr, "Try 'orchard --help'.\n");
            return 2;
        };
        long n = 0;
        if (opt == "--help" || opt == "-h") {
            desktopUsage(stdout);
            return 0;
        } else if (opt == "--mute") {
            o.mute = true;
        } else if (opt == "--fullscreen") {
            o.fullscreen = true;
        } else if (opt == "--json") {
            o.json = true;
        } else if (opt == "--no-vsync") {
            o.vsync = false;
        } else if (opt == "--frame-stats") {
            o.frameStats = true;
        } else if (opt == "--assets" || opt == "--data-dir" || opt == "--input") {
            // The conditional below picks the field to fill, and its last branch is inputLog: an
            // option added to this condition needs its own test there too.
            const char* v = value();
            if (v == nullptr)
                return wrong(opt + " wants a folder or file");
            (opt == "--assets" ? o.assets : opt == "--data-dir" ? o.dataDir : o.inputLog) = v;
        } else if (opt == "--stage" || opt == "--city" || opt == "--seed" ||
                   opt == "--quit-after") {
            const char* v = value();
            // The general limit of 100000000 fits in an int, so the casts of the stage and city
            // numbers lose nothing.
            const long max = opt == "--seed" ? 0x7FFFFFFFL : 100000000L;
            // Stage 0 already means the normal start, so it cannot be asked for by number; seed 0
            // is a real seed, because the clock is chosen by -1.
            const long min = opt == "--stage" || opt == "--quit-after" ? 1 : 0;
            if (v == nullptr || !parseNumber(v, min, max, n))
                return wrong(opt + " wants a whole number from " + std::to_string(min) + " to " +
                             std::to_string(max) + (v ? std::string(", got '") + v + "'" : ""));
            if (opt == "--stage")
                o.stageId = static_cast<int>(n);
            if (opt == "--city")
                o.cityId = static_cast<int>(n);
            if (opt == "--seed")
                o.seed = n;
            if (opt == "--quit-after")
                o.quitAfter = n;
        } else if (opt == "--size") {
            const char* v = value();
            if (v == nullptr || !parseSize(v, o.width, o.height))
                return wrong("--size wants WIDTHxHEIGHT (64 to 16384 each), e.g. 640x960");
        } else if (opt == "--screenshot-at") {
            // Both values must exist before either is read: with the option at index 1, the file
            // name is at index 3 and argc must be at least 4.
            if (i + 2 >= argc)
                return wrong("--screenshot-at wants a frame and a file name");
            if (!parseNumber(argv[i + 1], 1, 100000000L, n))
                return wrong(std::string("--screenshot-at wants a frame number, got '") +
                             argv[i + 1] + "'");
            o.screenshotFrame = n;
            o.screenshotFile = argv[i + 2];
            // Skips the frame and the file name; the loop's own increment then reaches the next
            // option.
            i += 2;
        } else {
            // Options are compared whole, so "--stage=5" ends here, as does a bare file name.
            return wrong("unknown argument '" + opt + "'");
        }
    }
    return -1;
}

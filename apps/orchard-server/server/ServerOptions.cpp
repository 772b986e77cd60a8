// Parsing orchard-server's arguments.
#include "server/ServerOptions.h"

#include <cstdlib>

namespace server {

namespace {

// "HOST:PORT" with a port of 0 to 65535.
bool splitHostPort(const std::string& text, std::string& host, int& port) {
    // Splitting at the last colon lets the host contain colons itself: "::1:8750" gives host "::1"
    // and port 8750.
    const size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 == text.size())
        return false;
    const std::string digits = text.substr(colon + 1);
    // At most five digits keeps std::stoi from throwing on overflow, and digits alone rule out
    // signs and spaces. 70000 passes here and is stopped by the range check below.
    if (digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    const int p = std::stoi(digits);
    if (p > 65535)
        return false;
    // The outputs are written only after both parts have passed, so a refused text leaves the
    // earlier host and port in place.
    host = text.substr(0, colon);
    port = p;
    return true;
}

bool parseNumber(const std::string& text, double& out) {
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // The end check refuses trailing text such as "5x". The comparison is negated so that NaN,
    // which is never >= 0, is refused along with negatives.
    if (text.empty() || *end != '\0' || !(v >= 0))
        return false;
    out = v;
    return true;
}

}  // namespace

const char* serverUsage() {
    return "usage: orchard-server [options]\n"
           "\n"
           "The leaderboard server the game's \"/login\" and \"/top\" commands talk to.\n"
           "\n"
           "  --listen ADDR:PORT   address to serve on (default 127.0.0.1:8750; port 0 picks one)\n"
           "  --db FILE            SQLite database, created when missing (default\n"
           "                       $XDG_DATA_HOME/orchard/leaderboard.db)\n"
           "  --redis HOST:PORT    keep players and boards in Redis instead; any number of\n"
           "                       server processes may share it\n"
           "  --redis-prefix TEXT  prefix of the Redis keys (default orchard)\n"
           "  --rate N             requests per second allowed per client address (default 50;\n"
           "                       0 turns the limit off)\n"
           "  --burst N            requests an address may make at once (default 100)\n"
           "  --threads N          request threads (default 8)\n"
           "  --help               this text\n";
}

std::string defaultDatabasePath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    std::string base;
    // An empty variable counts as unset. Without a usable HOME either, the path becomes relative
    // to the working directory.
    if (xdg && *xdg) {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        base = std::string(home && *home ? home : ".") + "/.local/share";
    }
    return base + "/orchard/leaderboard.db";
}

// Reads the arguments once from left to right, so a repeated option keeps its last value. Every
// error returns with parsed.options unset, which is how the caller recognises failure.
ParsedOptions parseServerOptions(const std::vector<std::string>& args) {
    ParsedOptions parsed;
    ServerOptions o;
    bool haveDb = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                parsed.error = a + " needs a value";
                return false;
            }
            // Advancing the loop's own index keeps the value from being read again as an option.
            // It is taken whatever it looks like: "--db --help" names a file called "--help".
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so a bad argument elsewhere on the line still gives an
            // error instead of the help text.
            o.help = true;
        } else if (a == "--listen") {
            if (!value(v))
                return parsed;
            if (!splitHostPort(v, o.config.host, o.config.port)) {
                parsed.error = "--listen " + v + ": expected ADDR:PORT";
                return parsed;
            }
        } else if (a == "--db") {
            if (!value(o.dbPath))
                return parsed;
            haveDb = true;
        } else if (a == "--redis") {
            if (!value(v))
                return parsed;
            // Port 0 is fine for listening, where the system picks one, but can't be connected to.
            if (!splitHostPort(v, o.redisHost, o.redisPort) || o.redisPort == 0) {
                parsed.error = "--redis " + v + ": expected HOST:PORT";
                return parsed;
            }
        } else if (a == "--redis-prefix") {
            if (!value(o.redisPrefix))
                return parsed;
        } else if (a == "--rate" || a == "--burst" || a == "--threads") {
            if (!value(v))
                return parsed;
            double n = 0;
            // The bounds for threads also keep the cast to int below in range; the cast drops a
            // fraction, so 2.9 gives 2.
            if (!parseNumber(v, n) || (a == "--threads" && (n < 1 || n > 1024))) {
                parsed.error = a + " " + v + ": expected a number";
                return parsed;
            }
            if (a == "--rate")
                o.config.ratePerSecond = n;
            if (a == "--burst")
                o.config.rateBurst = n;
            if (a == "--threads")
                o.config.threads = static_cast<int>(n);
        } else {
            parsed.error = "unknown argument " + a + " (see --help)";
            return parsed;
        }
    }
    // Tested after the loop so the order of the two options doesn't matter, and before the default
    // path is filled in.
    if (haveDb && !o.redisHost.empty()) {
        parsed.error = "--db and --redis exclude each other";
        return parsed;
    }
    if (!haveDb)
        o.dbPath = defaultDatabasePath();
    parsed.options = std::move(o);
    return parsed;
}

}  // namespace server

// Input log text, files and swipe gestures.
#include "sim/InputLog.h"

#include <sstream>

#include "engine/Files.h"

namespace sim {

// Converts recorded touches to log text and back, and makes the touches of a swipe. write and
// parse are a pair: the facts and events one puts out are what the other reads, and save and load
// wrap them with file access. parse keeps the events in frame order, so a reader can deliver them
// in one pass. The direction numbers 0 to 3 mean the same in swipeEvents, parseDirection and
// directionName.
const char* kindName(TouchEvent::Kind kind) {
    switch (kind) {
        case TouchEvent::Down:
            return "down";
        case TouchEvent::Move:
            return "move";
        case TouchEvent::Up:
            return "up";
    }
    return "?";
}

// The fallback stands in only for a missing key; a fact recorded with an empty value comes back
// empty.
std::string InputLog::fact(const std::string& key, const std::string& otherwise) const {
    auto it = facts.find(key);
    return it == facts.end() ? otherwise : it->second;
}

std::string InputLog::write() const {
    std::ostringstream out;
    out << "# orchard-sim input log: FRAME KIND X Y, KIND down, move or up\n";
    // The facts come out sorted by key, as the map holds them, so equal logs give equal text.
    for (const auto& [key, value] : facts) out << "# " << key << " " << value << "\n";
    for (const TouchEvent& e : events) {
        out << e.frame << " " << kindName(e.kind) << " " << e.x << " " << e.y << "\n";
    }
    return out.str();
}

// Starts by clearing out, then stops at the first bad line; after a failure out still holds what
// was read before it.
bool InputLog::parse(const std::string& text, InputLog& out, std::string& error) {
    out = InputLog();
    std::istringstream in(text);
    std::string line;
    int number = 0;
    long lastFrame = 0;
    while (std::getline(in, line)) {
        ++number;
        // getline leaves the CR of a CRLF line end in place.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.find_first_not_of(" \t") == std::string::npos)
            continue;
        // The '#' must be in the first column; after a leading blank the line is read as an event
        // and refused.
        if (line[0] == '#') {
            std::istringstream fact(line.substr(1));
            std::string key;
            // Skips the title line that write puts first, which would otherwise become a fact and
            // be written again below the new title.
            if (fact >> key && key != "orchard-sim") {
                std::string value;
                std::getline(fact >> std::ws, value);
                // Trailing blanks (and the CRs of a log edited elsewhere) are not part of a
                // fact, so that a fact reads back the same after every write.
                value.erase(value.find_last_not_of(" \t\r") + 1);
                out.facts[key] = value;
                out.factLines[key] = number;
            }
            continue;
        }
        std::istringstream fields(line);
        TouchEvent e;
        std::string kind;
        std::string rest;
        // Reading into rest must fail: a fifth field makes the line malformed.
        if (!(fields >> e.frame >> kind >> e.x >> e.y) || (fields >> rest)) {
            error =
                "line " + std::to_string(number) + ": expected FRAME KIND X Y, got '" + line + "'";
            return false;
        }
        if (kind == "down") {
            e.kind = TouchEvent::Down;
        } else if (kind == "move") {
            e.kind = TouchEvent::Move;
        } else if (kind == "up") {
            e.kind = TouchEvent::Up;
        } else {
            error = "line " + std::to_string(number) + ": unknown kind '" + kind +
                    "' (down, move or up)";
            return false;
        }
        // Equal frames are allowed, and swipeEvents needs that: its last move and its lift share a
        // frame.
        if (e.frame < 0 || e.frame < lastFrame) {
            error = "line " + std::to_string(number) + ": frame " + std::to_string(e.frame) +
                    " is negative or before the previous event's";
            return false;
        }
        lastFrame = e.frame;
        out.events.push_back(e);
    }
    return true;
}

// A read failure leaves out untouched, while a parse failure leaves it partly filled. The path is
// put before parse errors, which name only the line.
bool InputLog::load(const std::string& path, InputLog& out, std::string& error) {
    std::vector<uint8_t> bytes;
    if (!engine::readWholeFile(path, bytes, error)) {
        error = "cannot read " + error;
        return false;
    }
    if (!parse(std::string(bytes.begin(), bytes.end()), out, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

bool InputLog::save(const std::string& path, std::string& error) const {
    const std::string text = write();
    if (!engine::writeWholeFile(path, std::vector<uint8_t>(text.begin(), text.end()), error)) {
        error = "cannot write " + error;
        return false;
    }
    return true;
}

// For first 50, point (100, 200) and direction 3: down at frame 50, moves at 51, 52 and 53 with x
// 100, 112 and 124, and the lift at frame 53 with x 124.
std::vector<TouchEvent> swipeEvents(long first, int x, int y, int dir) {
    const int dx = dir == 2 ? -1 : (dir == 3 ? 1 : 0);
    // Up is +1, as y grows upwards.
    const int dy = dir == 1 ? -1 : (dir == 0 ? 1 : 0);
    std::vector<TouchEvent> out;
    out.push_back({first, TouchEvent::Down, x, y});
    for (int k = 0; k < 3; ++k) {
        out.push_back({first + 1 + k, TouchEvent::Move, x + dx * 12 * k, y + dy * 12 * k});
    }
    out.push_back({first + 3, TouchEvent::Up, x + dx * 24, y + dy * 24});
    return out;
}

// The match is exact and case-sensitive: "Up" or "4" gives -1.
int parseDirection(const std::string& text) {
    static const char* names[] = {"up", "down", "left", "right"};
    for (int d = 0; d < 4; ++d) {
        if (text == names[d] || text == std::to_string(d))
            return d;
    }
    return -1;
}

const char* directionName(int dir) {
    static const char* names[] = {"up", "down", "left", "right"};
    return dir >= 0 && dir < 4 ? names[dir] : "?";
}

}  // namespace sim

// The input log of a run: one touch event per line, "FRAME KIND X Y", with KIND one of
// down, move, up and X, Y logical units (origin bottom-left, y up). An event of frame F is
// delivered after frame F - 1 has been drawn and updated and before frame F is, exactly as the
// runner saw it. Lines starting with '#' carry "# key value" facts about the run (the stage,
// the seed, the pre-stage items and the recorded outcome) that replay reads back; blank lines
// are ignored.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace sim {

struct TouchEvent {
    enum Kind { Down, Move, Up };
    long frame = 0;
    Kind kind = Down;
    int x = 0;
    int y = 0;

    bool operator==(const TouchEvent& o) const {
        return frame == o.frame && kind == o.kind && x == o.x && y == o.y;
    }
};

const char* kindName(TouchEvent::Kind kind);

struct InputLog {
    // Facts in file order of first appearance; a key given twice keeps the last value.
    std::map<std::string, std::string> facts;
    // The line each fact was last given on (1-based), for messages about it.
    std::map<std::string, int> factLines;
    std::vector<TouchEvent> events;

    std::string fact(const std::string& key, const std::string& otherwise = "") const;

    std::string write() const;
    // Parses the text; false with "line N: what is wrong" in error on a malformed line, a
    // kind other than down, move or up, a negative frame, or frames out of order.
    static bool parse(const std::string& text, InputLog& out, std::string& error);
    // load refuses what is not a regular file, or is larger than the file layer's cap.
    static bool load(const std::string& path, InputLog& out, std::string& error);
    // Every write and the close are checked: false with the system's reason (a full disk).
    bool save(const std::string& path, std::string& error) const;
};

// The touches a finger makes for a swipe from the centre of a piece at screen point (x, y)
// in a direction (0 up, 1 down, 2 left, 3 right), starting at frame `first`: down, then a move
// on each of the next three frames 0, 12 and 24 units along the direction (about 360 units a
// second, well above the swipe threshold), and the lift where the last move ended. The
// swipe takes frames first .. first + 3.
std::vector<TouchEvent> swipeEvents(long first, int x, int y, int dir);
constexpr int kSwipeFrames = 4;

// "up", "down", "left", "right" (or 0..3) to a direction; -1 when it is none of them.
int parseDirection(const std::string& text);
const char* directionName(int dir);

}  // namespace sim

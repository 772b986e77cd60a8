// Fuzz target: orchard-sim's input log reader on arbitrary text. A log it accepts is written
// back and read again: the touches must come back exactly, and the facts must settle after
// one round (a fact's text is kept as written, up to the line's end). Seeds are logs as the
// runner records them, with facts, blank lines, CR LF ends and a few refused lines.
#include <string>

#include "FuzzTarget.h"
#include "sim/InputLog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    sim::InputLog first;
    std::string error;
    if (!sim::InputLog::parse(text, first, error)) {
        if (error.empty())
            __builtin_trap();
        return 0;
    }
    sim::InputLog second, third;
    if (!sim::InputLog::parse(first.write(), second, error) ||
        !sim::InputLog::parse(second.write(), third, error)) {
        __builtin_trap();
    }
    if (second.events != first.events || third.events != first.events ||
        third.facts != second.facts) {
        __builtin_trap();
    }
    return 0;
}

std::vector<std::vector<uint8_t>> orchardFuzzSeeds() {
    auto of = [](const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); };
    sim::InputLog log;
    log.facts = {{"stage", "1"}, {"seed", "5"}, {"items", "100,105"}, {"outcome", "won"}};
    for (const sim::TouchEvent& e : sim::swipeEvents(12, 99, 165, 3)) log.events.push_back(e);
    for (const sim::TouchEvent& e : sim::swipeEvents(40, 165, 99, 0)) log.events.push_back(e);
    return {of(log.write()), of("# stage 2\r\n\r\n3 down 10 20\r\n3 up 10 20\r\n"),
            of("1 down 5 5\n0 up 5 5\n"), of("7 tap 1 2\n"),
            of("# max_frames -1\n#\n# items\n9 move -4 2147483647\n")};
}

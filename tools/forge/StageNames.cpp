// StageNames: the mission and colour words of stage sources.
#include "forge/StageNames.h"

#include <iterator>

#include "board/StageFormat.h"

namespace forge {

namespace {

// Two word tables serve lookups both ways: a word's position plus the first code gives its code,
// and subtracting that first code leads back to the word. Missions start at kEventMissionFirst and
// colours at 1, which leaves 0 free to mean an unknown word.
const char* const kMissions[] = {"red",    "green",  "blue",  "yellow", "purple",
                                 "timber", "cherry", "grass", "score"};
const char* const kColours[] = {"red", "green", "blue", "yellow", "purple", "orange"};

template <size_t N>
std::string joined(const char* const (&names)[N]) {
    std::string s;
    // The separator goes in front of a name, so the first one, met while s is still empty, gets
    // none.
    for (const char* n : names) s += (s.empty() ? "" : ", ") + std::string(n);
    return s;
}

}  // namespace

// The mission names in the order of their event kinds.
static_assert(std::size(kMissions) ==
              StageFormat::kEventMissionLast - StageFormat::kEventMissionFirst + 1);

int missionKind(const std::string& name) {
    for (size_t i = 0; i < std::size(kMissions); ++i) {
        if (name == kMissions[i])
            return StageFormat::kEventMissionFirst + static_cast<int>(i);
    }
    return 0;
}

const char* missionName(int kind) {
    return kind >= StageFormat::kEventMissionFirst && kind <= StageFormat::kEventMissionLast
               ? kMissions[kind - StageFormat::kEventMissionFirst]
               : nullptr;
}

std::string missionNameList() {
    return joined(kMissions);
}

// kColours must hold at least kColorFlags words, since that constant bounds the loop; "blue" at
// index 2 gives code 3.
int colourCode(const std::string& name) {
    for (int i = 0; i < StageFormat::kColorFlags; ++i) {
        if (name == kColours[i])
            return i + 1;
    }
    return 0;
}

const char* colourName(int code) {
    return code >= 1 && code <= StageFormat::kColorFlags ? kColours[code - 1] : nullptr;
}

std::string colourNameList() {
    return joined(kColours);
}

}  // namespace forge

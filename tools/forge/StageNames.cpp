// StageNames: the mission and colour words of stage sources.
#include "forge/StageNames.h"

namespace forge {

namespace {

const char* const kMissions[] = {"red",    "green",  "blue",  "yellow", "purple",
                                 "timber", "cherry", "grass", "score"};
const char* const kColours[] = {"red", "green", "blue", "yellow", "purple", "orange"};

template <size_t N>
std::string joined(const char* const (&names)[N]) {
    std::string s;
    for (const char* n : names) s += (s.empty() ? "" : ", ") + std::string(n);
    return s;
}

}  // namespace

int missionKind(const std::string& name) {
    for (int i = 0; i < 9; ++i) {
        if (name == kMissions[i])
            return 10 + i;
    }
    return 0;
}

const char* missionName(int kind) {
    return kind >= 10 && kind <= 18 ? kMissions[kind - 10] : nullptr;
}

std::string missionNameList() {
    return joined(kMissions);
}

int colourCode(const std::string& name) {
    for (int i = 0; i < 6; ++i) {
        if (name == kColours[i])
            return i + 1;
    }
    return 0;
}

const char* colourName(int code) {
    return code >= 1 && code <= 6 ? kColours[code - 1] : nullptr;
}

std::string colourNameList() {
    return joined(kColours);
}

}  // namespace forge

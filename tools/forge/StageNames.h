// The words of stage sources for mission goals (event kinds 10 to 18) and piece colours
// (codes 1 to 6).
#pragma once

#include <string>

namespace forge {

int missionKind(const std::string& name);  // 0 when unknown
const char* missionName(int kind);         // null outside 10..18
std::string missionNameList();

int colourCode(const std::string& name);  // 0 when unknown
const char* colourName(int code);         // null outside 1..6
std::string colourNameList();

}  // namespace forge

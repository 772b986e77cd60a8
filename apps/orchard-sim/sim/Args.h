// Command-line helpers shared by the runner's commands: numbers that must be whole and in
// range, lists, and the options that describe a run (asset tree, stage, seed, items, input).
#pragma once

#include <string>
#include <vector>

#include "sim/SimRun.h"

namespace sim {

bool parseLong(const std::string& text, long& out, long min, long max);
std::vector<std::string> splitList(const std::string& text, char sep = ',');

// Reads the run option at argv[i] (advancing i past its value) into config. Answers 1 when
// the option was one of them, 0 when it is not a run option, -1 (with a message in error)
// when its value is missing or wrong.
int parseRunOption(int argc, char** argv, int& i, RunConfig& config, std::string& error);
// The help text of those options.
const char* runOptionsHelp();

}  // namespace sim

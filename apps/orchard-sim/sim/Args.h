// Command-line helpers shared by the runner's commands: numbers that must be whole and in
// range, lists, and the options that describe a run (asset tree, stage, seed, items, input).
#pragma once

#include <cstdio>
#include <functional>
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
// Checks the facts of a recorded log by the command line's own rules: each fact that stands
// for a run option (city, stage, seed, items, max_frames, stage_file, assets) must pass that
// option's check, and stage_resource must be a relative path inside the tree. False with
// "line N: what is wrong".
bool checkLogFacts(const InputLog& log, std::string& error);
// The help text of those options.
const char* runOptionsHelp();

// A command's own options: given the option at argv[i], take it (advancing i past a value)
// and answer 1, answer 0 when it is not one of them, or print why its value is wrong and
// answer -1.
using OwnOptions = std::function<int(const std::string& option, int& i)>;

// Walks a command's arguments: run options go into config, "--help" (or "-h") prints the
// usage and ends with status 0, the rest goes to `own`; anything left over, or a wrong
// value, is reported as "orchard-sim COMMAND: ..." and ends with status 2. Answers -1 when
// every argument was taken and the command goes on, else the status to exit with.
int parseCommandLine(const char* command, int argc, char** argv, RunConfig& config,
                     void (*usage)(FILE*), const OwnOptions& own);

}  // namespace sim

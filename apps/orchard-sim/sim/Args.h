// Command-line helpers shared by the runner's commands: numbers that must be whole and in
// range, lists, and the options that describe a run (asset tree, stage, seed, items, input),
// declared once on a command's CLI11 parser.
#pragma once

#include <string>
#include <vector>

#include "cli/CommandLine.h"
#include "sim/SimRun.h"

namespace sim {

bool parseLong(const std::string& text, long& out, long min, long max);
std::vector<std::string> splitList(const std::string& text, char sep = ',');

// Checks the value of one run option ("--seed", "7") and puts it into config. False, with
// the reason in words ("--seed wants a whole number from 0 to 2147483647, got 'x'"), when the
// value is wrong or the option is not a run option.
bool applyRunOption(const std::string& option, const std::string& value, RunConfig& config,
                    std::string& error);

// Declares the run options on a command's parser; their values go into config as they are
// parsed, a wrong value ending the parse with its reason. `withInput` adds the options of
// scripted input, dumps and real GL (play), without them only what a bot's run needs (batch).
void addRunOptions(CLI::App& app, RunConfig& config, bool withInput = true);

// Checks the facts of a recorded log by the command line's own rules: each fact that stands
// for a run option (city, stage, seed, items, max_frames, stage_file, assets) must pass that
// option's check, and stage_resource must be a relative path inside the tree. False with
// "line N: what is wrong".
bool checkLogFacts(const InputLog& log, std::string& error);

// Whether a run has the asset tree it needs: --assets given (a stage file alone has no
// sprites, shaders or tables to be played with) and a folder holding base/. False with the
// one-line reason.
bool checkRunTree(const RunConfig& config, std::string& error);

// Whether `dir` is an asset tree (holds base/); false with the one-line reason.
bool checkAssetTree(const std::string& dir, std::string& error);

}  // namespace sim

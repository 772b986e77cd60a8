// `orchard-sim stage FILE [--json]`: loads a stage file through the stage loader on the
// headless host (null GL back end) and prints it as JSON, so stage files can be inspected by
// hand: the events with their values and what they built, the map as rows of cell codes, and
// every object list with its kinds, cells and the objects built there. A file the loader
// refuses gives its reason on stderr and exit status 1.
#pragma once

#include <string>

int runStageCommand(int argc, char** argv);

// Loads the stage file at `path` (a path on disk) and writes its description to `json`;
// false with the loader's reason in `error` when the stage is refused.
bool dumpStage(const std::string& path, std::string& json, std::string& error);

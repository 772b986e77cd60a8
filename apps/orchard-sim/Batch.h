// `orchard-sim batch`: many games of one stage played by a bot on several processes, with a
// progress line and a summary (win rate with its 95 % interval, stars, moves, frames).
#pragma once

#include <string>
#include <vector>

int runBatchCommand(int argc, char** argv);

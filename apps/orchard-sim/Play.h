// `orchard-sim play` and `orchard-sim replay`: one game, its outcome, its input log.
#pragma once

int runPlayCommand(int argc, char** argv);
int runReplayCommand(int argc, char** argv);

// The desktop game: the window, the back ends, the runtime object and the loop that paces
// frames at the director's interval, turns window events into touches, lifecycle calls, text
// input and quitting, and (for runs without a person) injects an input log, writes a
// screenshot and quits after a number of frames.
#pragma once

#include "Options.h"

// Plays until the player quits; answers the exit status (0, or 1 with a message on stderr).
int runDesktopGame(const DesktopOptions& options);

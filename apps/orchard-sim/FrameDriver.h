// `orchard-sim frames`: runs the application frame headless at virtual 30 frames a second
// over a small scripted stack of demonstration layers, printing what happened.
#pragma once

int runFramesCommand(int argc, char** argv);

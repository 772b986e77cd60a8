// `orchard-sim app`: the whole application headless from start-up (splash, loading, cover,
// map, stages, panels) on the virtual clock, with taps, an input log and a bot, the player's
// records in a folder kept between runs, JSON dumps of the layer stack, the records and the
// game, and pictures of any frame.
#pragma once

int runAppCommand(int argc, char** argv);

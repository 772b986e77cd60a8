// The desktop game's command line.
#pragma once

#include <cstdio>
#include <string>

struct DesktopOptions {
    std::string assets;   // the asset tree (the folder holding "base/")
    std::string dataDir;  // where the settings file lives; empty: the XDG data folder
    int stageId = 0;      // 0: the normal start (splash, loading, cover, world map)
    int cityId = 1;
    long seed = -1;  // -1: seeded from the clock at launch
    bool mute = false;
    bool fullscreen = false;
    int width = 0;  // window size; 0: a 2:3 window that fits the display
    int height = 0;
    std::string inputLog;  // touches to inject, in the simulator's input-log format
    long screenshotFrame = -1;
    std::string screenshotFile;
    long quitAfter = -1;
    bool json = false;  // a JSON line with the stage's outcome when the game ends
    bool vsync = true;
    bool frameStats = false;  // log the frame time figures when quitting
};

// Parses argv into options. Answers -1 to go on, else the exit status (0 after --help, 2 with
// a message on stderr for a wrong argument).
int parseDesktopOptions(int argc, char** argv, DesktopOptions& options);
void desktopUsage(FILE* out);

// The mission list of a stage, for the stage information panel: the goals of a stage file
// read without building any event. Only the event section of the file is read, with the same
// payload lengths as the stage loader; each goal becomes a small map of display values:
//   "motion" (string): the motion of the mission sprite    "num" (int): the target
//   "info" (string): the motion of the description sprite
//   "time" = "yes": the stage has a time limit              "swap" = "yes": a swap limit
#pragma once

#include <memory>
#include <string>
#include <vector>

class PIMap;

class OpenMission {
public:
    static constexpr const char* kLogTag = "missions";

    // Deletes the maps of the previous call, reads the stage file at `path` and answers a copy
    // of the new list (the maps stay owned here until the next call or clearList). A file that
    // is missing, or whose event section is cut short, gives an empty list and a logged reason
    // naming the file.
    static std::vector<PIMap*> loadMissionList(const std::string& path);
    static void clearList();
    static std::vector<PIMap*> getMissionList();

private:
    static std::vector<std::unique_ptr<PIMap>> missionList;
};

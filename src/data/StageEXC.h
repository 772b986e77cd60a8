// The stage table ("data/stage.data"): each stage's label, default lock, the stage its win
// unlocks and the number of its stage file.
#pragma once

#include <string>
#include <vector>

#include "data/EXCTable.h"

struct stageexc {
    int id = 0;
    std::string name;   // the label drawn with a digit font: digits only
    std::string lock;   // "no": open from the start
    int nextStage = 0;  // unlocked by a win; 0 for the last stage of its city
    int file = 0;       // loaded from "data/stage/" + file + ".ocg"
};

class StageEXC {
public:
    static void load(const std::string& path);
    static stageexc* getData(int id) { return dataList.getData(id); }
    static std::vector<stageexc*> getDataList() { return dataList.getDataList(); }
    static void clear() { dataList.clear(); }
    // The resource path of a stage file number.
    static std::string stagePath(int file) { return "data/stage/" + std::to_string(file) + ".ocg"; }

private:
    static EXCTable<stageexc> dataList;
};

// Loading the world map table.
#include "data/WorldMapEXC.h"

#include "data/StageDB.h"

// Parses the city rows and adds up per-stage values by walking each city's stage list. The totals
// read the player's records through StageDB, so they depend on both this table and those records.
EXCTable<excworldmap> WorldMapEXC::dataList;

void WorldMapEXC::load(const std::string& path) {
    dataList.load(path, [](InputStream& in, excworldmap& city) -> const char* {
        city.id = in.readInt();
        city.x = in.readInt();
        city.y = in.readInt();
        city.sprite = in.readInt();
        city.lock = in.readUTF();
        city.nextCity = in.readInt();
        const int n = in.readInt();
        if (in.failed())
            return nullptr;
        if (n < 0)
            return "negative stage count";
        // Testing the stream on each pass ends the loop soon after the data runs out, however
        // large n is.
        for (int i = 0; i < n && !in.failed(); ++i) city.stageList.push_back(in.readInt());
        // Derived from the ids actually stored, so 5 stages give 15.
        city.maxStar = kStarsPerStage * static_cast<int>(city.stageList.size());
        return nullptr;
    });
}

long long WorldMapEXC::sumOverStages(const std::function<int(int stageId)>& valueOfStage) {
    long long sum = 0;
    for (const excworldmap* city : dataList.getDataList()) {
        // A stage id listed under two cities is counted twice.
        for (int stageId : city->stageList) sum += valueOfStage(stageId);
    }
    return sum;
}

long long WorldMapEXC::getStarCount() {
    return sumOverStages([](int stageId) { return StageDB::getRmsData(stageId)->star; });
}

long long WorldMapEXC::getScoreCount() {
    return sumOverStages([](int stageId) { return StageDB::getRmsData(stageId)->score; });
}

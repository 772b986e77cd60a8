// The world map table ("data/world_map.data"): the cities, where their markers stand, their
// default lock, the city unlocked after them and their stages in display order.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "data/EXCTable.h"

struct excworldmap {
    int id = 0;
    int x = 0;  // the marker's position on the map picture
    int y = 0;
    int sprite = 0;    // the marker's sprite id
    std::string lock;  // "no": open from the start; anything else: the city record decides
    int nextCity = 0;  // the city that may be unlocked from this one
    std::vector<int> stageList;  // stage ids in display order
    int maxStar = 0;             // 3 per stage
};

class WorldMapEXC {
public:
    static constexpr int kStarsPerStage = 3;

    // Appends the file's cities to the list (call once; see clear).
    static void load(const std::string& path);
    static excworldmap* getData(int id) { return dataList.getData(id); }
    static std::vector<excworldmap*> getDataList() { return dataList.getDataList(); }
    // Empties the table (tests, and a fresh load of other content).
    static void clear() { dataList.clear(); }

    // The sum, over every city and every stage id of the city, of `valueOfStage(stageId)`.
    // The star and score totals sent to the leaderboard are this sum over the player's best
    // stars and best scores per stage.
    static long long sumOverStages(const std::function<int(int stageId)>& valueOfStage);

    // The player's best stars and best scores summed over every stage of every city (reading a
    // stage's record creates it when missing), for the leaderboard.
    static long long getStarCount();
    static long long getScoreCount();

private:
    static EXCTable<excworldmap> dataList;
};

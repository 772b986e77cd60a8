// Per-city locks and stars, kept in the record "wm_db" (int count, then per entry: int city
// id, UTF lock, int star) and saved after every change. lock is "yes" until the city is
// unlocked; star is the sum of the city's best stage stars as last written by a win (it is
// replaced, not kept as a maximum). Entries are made on demand (a first read writes the
// record) and never removed; look-ups are linear in stored order and the first match wins.
#pragma once

#include <memory>
#include <string>
#include <vector>

struct dbworldmap {
    int id = 0;
    std::string lock = "yes";
    int star = 0;
};

class WorldMapDB {
public:
    static constexpr const char* kRecord = "wm_db";
    // id, an empty string and star.
    static constexpr int kEntryBytes = 10;

    static void loadRMS();
    static dbworldmap* getBaseRmsData(int id);
    // Appends {id, "yes", 0} and saves.
    static dbworldmap* newRMS(int id);
    // The city's entry, created (and saved) first when missing; never null.
    static dbworldmap* getRmsData(int id);
    static void saveLockRMS(int id, const std::string& lock);
    static void saveStarRMS(int id, int stars);
    static void saveRMS();
    static void oneSaveRMS();

    static std::vector<dbworldmap*> getRmsList();

private:
    // The default record in the members, not saved.
    static void setDefaults();
    static std::vector<std::unique_ptr<dbworldmap>> rmsList;
};

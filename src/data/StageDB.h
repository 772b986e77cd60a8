// Per-stage results and locks, kept in the record "s_db" (int count, then per entry: int
// stage id, int score, int star, UTF lock, UTF first) and saved after every change. score and
// star are the best ever reached; lock is "yes" until the stage is unlocked, first "yes" until
// it is won once. Entries are made on demand (a first read writes the record) and never
// removed; look-ups are linear in stored order and the first match wins.
#pragma once

#include <memory>
#include <string>
#include <vector>

struct dbstage {
    int id = 0;
    std::string lock = "yes";
    std::string first = "yes";
    int star = 0;
    int score = 0;
};

class StageDB {
public:
    static constexpr const char* kRecord = "s_db";
    // id, score, star and two empty strings.
    static constexpr int kEntryBytes = 16;

    // Loads the record (an empty list when there is none); a damaged record is kept aside and
    // replaced by the default.
    static void loadRMS();
    // The stage's entry, or null.
    static dbstage* getBaseRmsData(int id);
    // Appends {id, "yes", "yes", 0, 0} and saves.
    static dbstage* newRMS(int id);
    // The stage's entry, created (and saved) first when missing; never null.
    static dbstage* getRmsData(int id);
    static void saveUnlockRMS(int id);
    static void saveNotFirstRMS(int id);
    // Store and save only a value greater than the stored one.
    static void saveScoreRMS(int id, int score);
    static void saveStarRMS(int id, int star);
    static void saveRMS();
    static void oneSaveRMS();

    static std::vector<dbstage*> getRmsList();

private:
    // The default record in the members, not saved.
    static void setDefaults();
    static std::vector<std::unique_ptr<dbstage>> rmsList;
};

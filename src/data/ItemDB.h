// The items the player owns, kept in the record "item_db" (int count, then per entry: int item
// id, int number owned) and saved after every change. Entries are made on demand and never
// removed; look-ups are linear in stored order and the first match wins.
#pragma once

#include <memory>
#include <vector>

struct dbitem {
    int id = 0;
    int num = 0;
};

class ItemDB {
public:
    static constexpr const char* kRecord = "item_db";
    static constexpr int kEntryBytes = 8;

    // Loads the record (an empty list when there is none); a damaged record is kept aside and
    // replaced by the default.
    static void loadRMS();
    // The item's entry; a missing one is appended as {id, 0} and stored with the next save.
    static dbitem* getRmsData(int id);
    static void saveAddItemNumRMS(int id, int n);
    static void saveDecItemNumRMS(int id, int n);
    static void saveNumRMS(int id, int n);
    static void saveRMS();
    static void oneSaveRMS();

    static std::vector<dbitem*> getRmsList();

private:
    // The default record in the members, not saved.
    static void setDefaults();
    static std::vector<std::unique_ptr<dbitem>> rmsList;
};

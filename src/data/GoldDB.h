// The player's gold, kept in the record "g_db" (int gold) and saved after every change. No
// bound is applied here: every spender checks getGold() against the price first.
#pragma once

class GoldDB {
public:
    static constexpr const char* kRecord = "g_db";
    static constexpr int kStartGold = 3000;

    // Loads the record, writing the default (3000) when there is none; a damaged record is
    // kept aside and replaced by the default.
    static void loadRMS();
    static int getGold() { return gold; }
    static void saveAddGoldRMS(int n);
    static void saveDecGoldRMS(int n);
    // Assigns without saving.
    static void setGold(int n) { gold = n; }
    static void saveRMS();
    static void oneSaveRMS();

private:
    // The default record in the members, not saved.
    static void setDefaults();
    static int gold;
};

// The player's leaderboard identity and sound switches, kept in the record "user_db"
// (int userID, UTF userName, bool oneStageInfo, bool music, bool sound) and saved after every
// change. userID 0 means not registered yet; both identity fields are set by the login reply.
#pragma once

#include <string>

class UserDB {
public:
    static constexpr const char* kRecord = "user_db";

    // Loads the record, writing the default (0, "", false, music and sound on) when there is
    // none; a damaged record is kept aside and replaced by the default.
    static void loadRMS();
    static int getUserID() { return userID; }
    static const std::string& getUserName() { return userName; }
    static bool isOneStageInfo() { return oneStageInfo; }
    static bool isMusic() { return music; }
    static bool isSound() { return sound; }
    static void saveUserID(int id);
    static void saveUserName(const std::string& name);
    static void saveOneStageInfo(bool value);
    static void saveMusic(bool on);
    static void saveSound(bool on);
    static void saveRMS();
    static void oneSaveRMS();

private:
    // The default record in the members, not saved.
    static void setDefaults();
    static int userID;
    static std::string userName;
    // Carried through every save; nothing else reads or changes it.
    static bool oneStageInfo;
    static bool music;
    static bool sound;
};

// The user record.
#include "data/UserDB.h"

#include "data/DamagedRecord.h"
#include "data/RMSControl.h"

// Keeps one copy of the record in static members and rewrites the whole record after each change
// of a field. saveRMS writes the fields in the order loadRMS reads them, so the two sequences have
// to change together.
int UserDB::userID = 0;
std::string UserDB::userName;
bool UserDB::oneStageInfo = false;
bool UserDB::music = false;
bool UserDB::sound = false;

void UserDB::loadRMS() {
    InputStream in;
    if (!DamagedRecord::open(kRecord, in, oneSaveRMS, setDefaults))
        return;
    const int id = in.readInt();
    std::string name = in.readUTF();
    const bool info = in.readBool();
    const bool m = in.readBool();
    const bool s = in.readBool();
    // One check covers all five reads and comes before any member is assigned, so a record cut off
    // after the name cannot leave a half-loaded mix. keep has to come before oneSaveRMS, which
    // writes over the same record.
    if (in.failed()) {
        DamagedRecord::keep(kRecord, "it ends before its last field", in.getSize());
        oneSaveRMS();
        return;
    }
    userID = id;
    userName = std::move(name);
    oneStageInfo = info;
    music = m;
    sound = s;
}

void UserDB::saveUserID(int id) {
    userID = id;
    saveRMS();
}

void UserDB::saveUserName(const std::string& name) {
    userName = name;
    saveRMS();
}

void UserDB::saveOneStageInfo(bool value) {
    oneStageInfo = value;
    saveRMS();
}

void UserDB::saveMusic(bool on) {
    music = on;
    saveRMS();
}

void UserDB::saveSound(bool on) {
    sound = on;
    saveRMS();
}

void UserDB::saveRMS() {
    OutputStream out;
    out.writeInt(userID);
    out.writeUTF(userName);
    out.writeBool(oneStageInfo);
    out.writeBool(music);
    out.writeBool(sound);
    RMSControl::save(kRecord, out);
}

void UserDB::setDefaults() {
    userID = 0;
    userName.clear();
    oneStageInfo = false;
    // The static initialisers have both switches off, so they read as off until a load or this
    // default turns them on.
    music = true;
    sound = true;
}

void UserDB::oneSaveRMS() {
    setDefaults();
    saveRMS();
}

// The city record.
#include "data/WorldMapDB.h"

#include "data/DamagedRecord.h"
#include "data/RMSControl.h"

// Holds the city entries in memory, finds or creates them by id, and writes the full list back
// after each change. Entries are allocated one by one, so the raw pointers handed out stay valid
// while the vector grows; setDefaults destroys the entries and ends those pointers.
std::vector<std::unique_ptr<dbworldmap>> WorldMapDB::rmsList;

void WorldMapDB::loadRMS() {
    InputStream in;
    if (!DamagedRecord::open(kRecord, in, oneSaveRMS, setDefaults))
        return;
    const bool sound = DamagedRecord::readList(kRecord, in, kEntryBytes, rmsList,
                                               [](InputStream& s, dbworldmap& e) {
                                                   // Same field order as the loop in saveRMS; a field
                                                   // added to one belongs in the other and in
                                                   // kEntryBytes.
                                                   e.id = s.readInt();
                                                   e.lock = s.readUTF();
                                                   e.star = s.readInt();
                                               });
    if (!sound)
        oneSaveRMS();
}

dbworldmap* WorldMapDB::getBaseRmsData(int id) {
    return DamagedRecord::findById(rmsList, id);
}

// Does not look for an existing entry: calling it twice with id 5 stores two, and look-ups keep
// finding the first. getRmsData does that check.
dbworldmap* WorldMapDB::newRMS(int id) {
    auto entry = std::make_unique<dbworldmap>();
    entry->id = id;
    rmsList.push_back(std::move(entry));
    saveRMS();
    return rmsList.back().get();
}

dbworldmap* WorldMapDB::getRmsData(int id) {
    if (dbworldmap* entry = getBaseRmsData(id))
        return entry;
    return newRMS(id);
}

void WorldMapDB::saveLockRMS(int id, const std::string& lock) {
    // For a city without an entry the record is written twice, first by newRMS with the default
    // lock and then below with the new one.
    getRmsData(id)->lock = lock;
    saveRMS();
}

void WorldMapDB::saveStarRMS(int id, int stars) {
    getRmsData(id)->star = stars;
    saveRMS();
}

void WorldMapDB::saveRMS() {
    OutputStream out;
    out.writeInt(static_cast<int>(rmsList.size()));
    for (const auto& entry : rmsList) {
        out.writeInt(entry->id);
        out.writeUTF(entry->lock);
        out.writeInt(entry->star);
    }
    RMSControl::save(kRecord, out);
}

void WorldMapDB::setDefaults() {
    rmsList.clear();
}

void WorldMapDB::oneSaveRMS() {
    setDefaults();
    saveRMS();
}

std::vector<dbworldmap*> WorldMapDB::getRmsList() {
    std::vector<dbworldmap*> list;
    for (const auto& entry : rmsList) list.push_back(entry.get());
    return list;
}

// The item record.
#include "data/ItemDB.h"

#include "data/DamagedRecord.h"
#include "data/RMSControl.h"

// The whole list lives in memory and every save rewrites all of it. Changes go through getRmsData,
// so touching an unknown item creates its entry first. The read order in loadRMS must match the
// write order in saveRMS.
std::vector<std::unique_ptr<dbitem>> ItemDB::rmsList;

void ItemDB::loadRMS() {
    InputStream in;
    if (!DamagedRecord::open(kRecord, in, oneSaveRMS, setDefaults))
        return;
    const bool sound =
        DamagedRecord::readList(kRecord, in, kEntryBytes, rmsList, [](InputStream& s, dbitem& e) {
            e.id = s.readInt();
            e.num = s.readInt();
        });
    // On damage readList has left rmsList untouched; oneSaveRMS then empties it and stores a count
    // of 0.
    if (!sound)
        oneSaveRMS();
}

dbitem* ItemDB::getRmsData(int id) {
    if (dbitem* entry = DamagedRecord::findById(rmsList, id))
        return entry;
    // Entries are held by pointer, so addresses already handed out survive the vector's growth,
    // but not a reload or setDefaults.
    rmsList.push_back(std::make_unique<dbitem>(dbitem{id, 0}));
    return rmsList.back().get();
}

void ItemDB::saveAddItemNumRMS(int id, int n) {
    getRmsData(id)->num += n;
    saveRMS();
}

void ItemDB::saveDecItemNumRMS(int id, int n) {
    getRmsData(id)->num -= n;
    saveRMS();
}

void ItemDB::saveNumRMS(int id, int n) {
    getRmsData(id)->num = n;
    saveRMS();
}

void ItemDB::saveRMS() {
    OutputStream out;
    out.writeInt(static_cast<int>(rmsList.size()));
    for (const auto& entry : rmsList) {
        out.writeInt(entry->id);
        out.writeInt(entry->num);
    }
    RMSControl::save(kRecord, out);
}

void ItemDB::setDefaults() {
    rmsList.clear();
}

void ItemDB::oneSaveRMS() {
    setDefaults();
    saveRMS();
}

std::vector<dbitem*> ItemDB::getRmsList() {
    std::vector<dbitem*> list;
    for (const auto& entry : rmsList) list.push_back(entry.get());
    return list;
}

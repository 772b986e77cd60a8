// The stage record.
#include "data/StageDB.h"

#include "data/DamagedRecord.h"
#include "data/RMSControl.h"

// The list in memory is the working copy, and each save writes it out in full. Setters reach their
// entry through getRmsData, which creates and saves a missing one before the change is applied.
// Score and star only rise, while lock and first are set to "no" and never back here.
std::vector<std::unique_ptr<dbstage>> StageDB::rmsList;

void StageDB::loadRMS() {
    InputStream in;
    if (!DamagedRecord::open(kRecord, in, oneSaveRMS, setDefaults))
        return;
    const bool sound =
        DamagedRecord::readList(kRecord, in, kEntryBytes, rmsList, [](InputStream& s, dbstage& e) {
            // This order follows saveRMS, not the struct, where star comes before score.
            e.id = s.readInt();
            e.score = s.readInt();
            e.star = s.readInt();
            e.lock = s.readUTF();
            e.first = s.readUTF();
        });
    if (!sound)
        oneSaveRMS();
}

dbstage* StageDB::getBaseRmsData(int id) {
    return DamagedRecord::findById(rmsList, id);
}

dbstage* StageDB::newRMS(int id) {
    auto entry = std::make_unique<dbstage>();
    entry->id = id;
    rmsList.push_back(std::move(entry));
    saveRMS();
    // The local pointer was emptied by the move, so the entry is reached through the list.
    return rmsList.back().get();
}

dbstage* StageDB::getRmsData(int id) {
    if (dbstage* entry = getBaseRmsData(id))
        return entry;
    return newRMS(id);
}

void StageDB::saveUnlockRMS(int id) {
    // For a stage without an entry the record is written twice: once by newRMS with the defaults,
    // then again below.
    getRmsData(id)->lock = "no";
    saveRMS();
}

void StageDB::saveNotFirstRMS(int id) {
    getRmsData(id)->first = "no";
    saveRMS();
}

void StageDB::saveScoreRMS(int id, int score) {
    dbstage* entry = getRmsData(id);
    // With 900 stored, 700 or another 900 returns without a write. A missing stage still gets its
    // entry, even for a score of 0.
    if (score <= entry->score)
        return;
    entry->score = score;
    saveRMS();
}

void StageDB::saveStarRMS(int id, int star) {
    dbstage* entry = getRmsData(id);
    if (star <= entry->star)
        return;
    entry->star = star;
    saveRMS();
}

void StageDB::saveRMS() {
    OutputStream out;
    out.writeInt(static_cast<int>(rmsList.size()));
    for (const auto& entry : rmsList) {
        out.writeInt(entry->id);
        out.writeInt(entry->score);
        out.writeInt(entry->star);
        out.writeUTF(entry->lock);
        out.writeUTF(entry->first);
    }
    RMSControl::save(kRecord, out);
}

void StageDB::setDefaults() {
    // Destroys the entries, so pointers from getRmsData or getRmsList must not be used afterwards.
    rmsList.clear();
}

void StageDB::oneSaveRMS() {
    setDefaults();
    saveRMS();
}

std::vector<dbstage*> StageDB::getRmsList() {
    std::vector<dbstage*> list;
    for (const auto& entry : rmsList) list.push_back(entry.get());
    return list;
}

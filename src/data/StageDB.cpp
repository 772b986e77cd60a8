// The stage record.
#include "data/StageDB.h"

#include "data/DamagedRecord.h"
#include "data/RMSControl.h"

std::vector<std::unique_ptr<dbstage>> StageDB::rmsList;

void StageDB::loadRMS() {
    if (!RMSControl::isHave(kRecord))
        oneSaveRMS();
    if (RMSControl::isUnreadable(kRecord)) {
        // The stored record exists but cannot be read: play on the default without writing it
        // over the record.
        setDefaults();
        return;
    }
    InputStream in;
    RMSControl::load(kRecord, in);
    const int count = in.readInt();
    std::string problem = in.failed() ? "it ends before its entry count"
                                      : DamagedRecord::checkCount(count, in, kEntryBytes);
    std::vector<std::unique_ptr<dbstage>> list;
    for (int i = 0; problem.empty() && i < count; ++i) {
        auto entry = std::make_unique<dbstage>();
        entry->id = in.readInt();
        entry->score = in.readInt();
        entry->star = in.readInt();
        entry->lock = in.readUTF();
        entry->first = in.readUTF();
        list.push_back(std::move(entry));
    }
    if (problem.empty() && in.failed())
        problem = "it ends inside an entry";
    if (!problem.empty()) {
        DamagedRecord::keep(kRecord, problem, in.getSize());
        oneSaveRMS();
        return;
    }
    rmsList = std::move(list);
}

dbstage* StageDB::getBaseRmsData(int id) {
    for (const auto& entry : rmsList) {
        if (entry->id == id)
            return entry.get();
    }
    return nullptr;
}

dbstage* StageDB::newRMS(int id) {
    auto entry = std::make_unique<dbstage>();
    entry->id = id;
    rmsList.push_back(std::move(entry));
    saveRMS();
    return rmsList.back().get();
}

dbstage* StageDB::getRmsData(int id) {
    if (dbstage* entry = getBaseRmsData(id))
        return entry;
    return newRMS(id);
}

void StageDB::saveUnlockRMS(int id) {
    getRmsData(id)->lock = "no";
    saveRMS();
}

void StageDB::saveNotFirstRMS(int id) {
    getRmsData(id)->first = "no";
    saveRMS();
}

void StageDB::saveScoreRMS(int id, int score) {
    dbstage* entry = getRmsData(id);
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

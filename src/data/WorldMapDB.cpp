// The city record.
#include "data/WorldMapDB.h"

#include "data/DamagedRecord.h"
#include "data/RMSControl.h"

std::vector<std::unique_ptr<dbworldmap>> WorldMapDB::rmsList;

void WorldMapDB::loadRMS() {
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
    std::vector<std::unique_ptr<dbworldmap>> list;
    for (int i = 0; problem.empty() && i < count; ++i) {
        auto entry = std::make_unique<dbworldmap>();
        entry->id = in.readInt();
        entry->lock = in.readUTF();
        entry->star = in.readInt();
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

dbworldmap* WorldMapDB::getBaseRmsData(int id) {
    for (const auto& entry : rmsList) {
        if (entry->id == id)
            return entry.get();
    }
    return nullptr;
}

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

// The item record.
#include "data/ItemDB.h"

#include "data/DamagedRecord.h"
#include "data/RMSControl.h"

std::vector<std::unique_ptr<dbitem>> ItemDB::rmsList;

void ItemDB::loadRMS() {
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
    std::vector<std::unique_ptr<dbitem>> list;
    for (int i = 0; problem.empty() && i < count; ++i) {
        auto entry = std::make_unique<dbitem>();
        entry->id = in.readInt();
        entry->num = in.readInt();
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

dbitem* ItemDB::getRmsData(int id) {
    for (const auto& entry : rmsList) {
        if (entry->id == id)
            return entry.get();
    }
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

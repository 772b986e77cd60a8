// The gold record.
#include "data/GoldDB.h"

#include "data/DamagedRecord.h"
#include "data/RMSControl.h"

int GoldDB::gold = 0;

void GoldDB::loadRMS() {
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
    const int g = in.readInt();
    if (in.failed()) {
        DamagedRecord::keep(kRecord, "it ends before its last field", in.getSize());
        oneSaveRMS();
        return;
    }
    gold = g;
}

void GoldDB::saveAddGoldRMS(int n) {
    gold += n;
    saveRMS();
}

void GoldDB::saveDecGoldRMS(int n) {
    gold -= n;
    saveRMS();
}

void GoldDB::saveRMS() {
    OutputStream out;
    out.writeInt(gold);
    RMSControl::save(kRecord, out);
}

void GoldDB::setDefaults() {
    gold = kStartGold;
}

void GoldDB::oneSaveRMS() {
    setDefaults();
    saveRMS();
}

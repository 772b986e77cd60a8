// The gold record.
#include "data/GoldDB.h"

#include "data/DamagedRecord.h"
#include "data/RMSControl.h"

// Loading reads into a local and assigns gold only once the read has succeeded; adding or spending
// changes the member first, then rewrites the whole record.
int GoldDB::gold = 0;

void GoldDB::loadRMS() {
    InputStream in;
    if (!DamagedRecord::open(kRecord, in, oneSaveRMS, setDefaults))
        return;
    const int g = in.readInt();
    if (in.failed()) {
        // Must run before oneSaveRMS, which overwrites the stored text under the same name.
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

// The gold record (stand-in until the player records land; replaced by theirs on merge).
#include "data/GoldDB.h"

#include "data/RMSControl.h"

int GoldDB::gold = 0;

void GoldDB::loadRMS() {
    if (!RMSControl::isHave(kRecord)) oneSaveRMS();
    InputStream in;
    RMSControl::load(kRecord, in);
    gold = in.readInt();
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

void GoldDB::oneSaveRMS() {
    gold = kStartGold;
    saveRMS();
}

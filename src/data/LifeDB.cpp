// Lives record and regeneration.
#include "data/LifeDB.h"

#include <cstdint>

#include "data/DamagedRecord.h"
#include "data/RMSControl.h"
#include "frame/SystemTime.h"

namespace {
const char* kRecord = "l_db";
}

int LifeDB::life = 0;
int LifeDB::lifeTime = 0;

void LifeDB::loadRMS() {
    if (!RMSControl::isHave(kRecord))
        oneSaveRMS();
    if (RMSControl::isUnreadable(kRecord)) {
        // The stored record exists but cannot be read (a damaged file kept aside, a file that
        // another process holds): play on the default without writing it over the record.
        life = kMaxLife;
        lifeTime = SystemTime::curSystemYearSec();
        return;
    }
    InputStream in;
    RMSControl::load(kRecord, in);
    int l = in.readInt();
    int t = in.readInt();
    // Lives never leave 0..5 and the stamp is a second of the year: anything else is damage,
    // and a count near the int limits would overflow the sums of later grants and spends.
    if (in.failed() || l < 0 || l > kMaxLife || t < 0 || t >= kSecondsPerYear) {
        // A damaged record would otherwise be read as zero lives stamped at New Year.
        const std::string reason =
            in.failed() ? "it ends before its last field"
                        : "lives " + std::to_string(l) + " or stamp " + std::to_string(t) +
                              " out of range";
        DamagedRecord::keep(kRecord, reason, in.getSize());
        oneSaveRMS();
        return;
    }
    life = l;
    lifeTime = t;
}

void LifeDB::saveAddLifeRMS(int n) {
    const long long sum = static_cast<long long>(life) + n;
    life = sum > kMaxLife - 1 ? kMaxLife : static_cast<int>(sum);
    saveRMS();
}

void LifeDB::saveDecLifeRMS(int n) {
    life -= n;
    saveRMS();
}

void LifeDB::saveSetLifeTimeRMS(int t) {
    lifeTime = t;
    saveRMS();
}

void LifeDB::saveRMS() {
    OutputStream out;
    out.writeInt(life);
    out.writeInt(lifeTime);
    RMSControl::save(kRecord, out);
}

void LifeDB::oneSaveRMS() {
    life = kMaxLife;
    lifeTime = SystemTime::curSystemYearSec();
    saveRMS();
}

void LifeDB::regenerate() {
    const auto last = static_cast<uint32_t>(getLifeTime());
    const auto now = static_cast<uint32_t>(SystemTime::curSystemYearSec());
    const uint32_t n = (now - last) / kSecondsPerLife;
    if (n == 0)
        return;
    saveAddLifeRMS(static_cast<int>(n));
    saveSetLifeTimeRMS(static_cast<int>(now));
}

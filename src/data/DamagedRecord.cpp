// Damaged player records: logged, kept under a second name.
#include "data/DamagedRecord.h"

#include "data/RMSControl.h"
#include "engine/Log.h"
#include "engine/Services.h"
#include "engine/Settings.h"

// Guards the loading of stored player records. open makes sure a record exists and loads it into
// the stream, or falls back to defaults when it cannot be read; checkCount tests an entry count
// against the bytes left, and keep copies a damaged record to a second name. keep must run before
// the default is written, or the copy would hold the default.
void DamagedRecord::keep(const std::string& name, const std::string& reason, int bytes) {
    engine::logFormat(kLogTag,
                      "record %s is damaged: %s (%d bytes); kept as %s%s; writing the default",
                      name.c_str(), reason.c_str(), bytes, name.c_str(), kSuffix);
    engine::SettingsStore& store = engine::settings();
    store.setString(name + kSuffix, store.getString(name, ""));
    store.flush();
}

std::string DamagedRecord::checkCount(int count, const InputStream& in, int entryBytes) {
    if (count < 0)
        return "negative entry count " + std::to_string(count);
    // Widened before multiplying so that a huge count cannot overflow int. Three entries of 8
    // bytes need 24, so 20 left is refused.
    if (static_cast<long long>(count) * entryBytes > in.remaining()) {
        return "entry count " + std::to_string(count) + " needs at least " +
               std::to_string(static_cast<long long>(count) * entryBytes) + " bytes, " +
               std::to_string(in.remaining()) + " left";
    }
    return "";
}

bool DamagedRecord::open(const char* name, InputStream& in, void (*oneSave)(), void (*defaults)()) {
    if (!RMSControl::isHave(name))
        oneSave();
    if (RMSControl::isUnreadable(name)) {
        // The stored record exists but cannot be read: play on the default without writing it
        // over the record.
        defaults();
        return false;
    }
    RMSControl::load(name, in);
    return true;
}

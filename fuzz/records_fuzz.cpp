// Fuzz target: the player records read back from the settings store. The first byte picks
// the record and how the rest is stored: as the settings text itself (any text, Base64 or
// not) or as record bytes that are Base64-encoded first, so that mutations reach the record's
// fields directly; one bit marks the key as present but unreadable (a damaged store). The
// record is then loaded as at start-up and used as the game uses it. Seeds are well-formed
// records and damaged ones (cut, empty, out of range).
#include <functional>
#include <map>
#include <set>
#include <string>

#include "FuzzTarget.h"
#include "data/GoldDB.h"
#include "data/ItemDB.h"
#include "data/LifeDB.h"
#include "data/OutputStream.h"
#include "data/StageDB.h"
#include "data/UserDB.h"
#include "data/WorldMapDB.h"
#include "data/ZBase64.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Services.h"
#include "engine/Settings.h"
#include "platform/PurchaseTokens.h"

namespace {

class QuietLog : public engine::LogSink {
public:
    void write(const std::string&, const std::string&) override {}
};

// A settings store in a map: the records' readers need nothing more, and SQLite would only
// slow the campaign down.
class MapSettings : public engine::SettingsStore {
public:
    std::string getString(const std::string& key, const std::string& otherwise) override {
        const auto it = values.find(key);
        return it == values.end() ? otherwise : it->second;
    }
    void setString(const std::string& key, const std::string& value) override {
        values[key] = value;
    }
    bool flush() override { return true; }
    engine::KeyState keyState(const std::string& key) override {
        if (unreadable.count(key))
            return engine::KeyState::unreadable;
        return values.count(key) ? engine::KeyState::stored : engine::KeyState::missing;
    }
    void setUnreadable(const std::string& key) {
        unreadable.insert(key);
        values.erase(key);
    }
    std::map<std::string, std::string> values;
    std::set<std::string> unreadable;
};

struct Record {
    const char* name;
    std::function<void()> loadAndUse;
};

// Every player record with its loader; add a record here when it gains one.
const std::vector<Record>& records() {
    static const std::vector<Record> all = {
        {"l_db",
         [] {
             LifeDB::loadRMS();
             LifeDB::regenerate();
             // Starting a stage spends a life only when there is one.
             if (LifeDB::getLife() > 0)
                 LifeDB::saveDecLifeRMS(1);
             LifeDB::saveAddLifeRMS(1);
         }},
        {GoldDB::kRecord,
         [] {
             GoldDB::loadRMS();
             // A purchase spends gold only when there is enough.
             if (GoldDB::getGold() >= 300)
                 GoldDB::saveDecGoldRMS(300);
             GoldDB::saveAddGoldRMS(30);
         }},
        {UserDB::kRecord,
         [] {
             UserDB::loadRMS();
             UserDB::saveMusic(!UserDB::isMusic());
             UserDB::saveUserName(UserDB::getUserName() + "x");
         }},
        {ItemDB::kRecord,
         [] {
             ItemDB::loadRMS();
             for (dbitem* item : ItemDB::getRmsList()) (void)item;
             ItemDB::saveAddItemNumRMS(105, 1);
         }},
        {StageDB::kRecord,
         [] {
             StageDB::loadRMS();
             StageDB::saveStarRMS(100, 3);
             StageDB::saveUnlockRMS(101);
         }},
        {WorldMapDB::kRecord,
         [] {
             WorldMapDB::loadRMS();
             WorldMapDB::saveStarRMS(1, 3);
             WorldMapDB::saveLockRMS(2, "no");
         }},
        {"pay_db",
         [] {
             if (!PurchaseTokens::isCredited("order-1"))
                 PurchaseTokens::addUnflushed("order-1");
             PurchaseTokens::isCredited("order-2");
         }},
    };
    return all;
}

std::vector<uint8_t> recordBytes(const std::vector<int>& ints) {
    OutputStream out;
    for (int v : ints) out.writeInt(v);
    return out.bytes();
}

std::vector<uint8_t> seed(uint8_t selector, const std::vector<int>& ints) {
    std::vector<uint8_t> bytes = recordBytes(ints);
    bytes.insert(bytes.begin(), selector);
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    static QuietLog quiet;
    engine::LogSink* previous = engine::setLogSink(&quiet);
    const Record& record = records()[(data[0] >> 2) % records().size()];
    const bool asText = (data[0] & 1) != 0;
    MapSettings settings;
    if (data[0] & 2) {
        settings.setUnreadable(record.name);
    } else if (asText) {
        settings.values[record.name] =
            std::string(reinterpret_cast<const char*>(data + 1), size - 1);
    } else {
        settings.values[record.name] = ZBase64::Encode(data + 1, static_cast<int>(size - 1));
    }
    engine::VirtualClock clock;
    clock.setLocalDate(2026, 6, 1, 12);
    engine::Services services;
    services.clock = &clock;
    services.settings = &settings;
    {
        engine::ScopedServices use(services);
        record.loadAndUse();
    }
    engine::setLogSink(previous);
    return 0;
}

std::vector<std::vector<uint8_t>> orchardFuzzSeeds() {
    std::vector<std::vector<uint8_t>> seeds;
    for (size_t k = 0; k < records().size(); ++k) {
        const auto raw = static_cast<uint8_t>(k << 2);
        seeds.push_back(seed(raw, {3, 1000}));
        seeds.push_back(seed(raw, {0x7FFFFFFF, -1}));
        seeds.push_back(seed(raw, {5}));
        seeds.push_back({raw});
        std::vector<uint8_t> text = {static_cast<uint8_t>(raw | 1)};
        for (char c : ZBase64::Encode(recordBytes({2, 77})))
            text.push_back(static_cast<uint8_t>(c));
        seeds.push_back(text);
        seeds.push_back({static_cast<uint8_t>(raw | 2)});
        // The record as the game writes it, after a start with no record and some play.
        MapSettings settings;
        engine::VirtualClock clock;
        clock.setLocalDate(2026, 6, 1, 12);
        engine::Services services;
        services.clock = &clock;
        services.settings = &settings;
        {
            engine::ScopedServices use(services);
            records()[k].loadAndUse();
            records()[k].loadAndUse();
        }
        const std::string written = settings.values[records()[k].name];
        std::vector<uint8_t> asText = {static_cast<uint8_t>(raw | 1)};
        asText.insert(asText.end(), written.begin(), written.end());
        seeds.push_back(asText);
        std::vector<uint8_t> asBytes = ZBase64::Decode(written);
        asBytes.insert(asBytes.begin(), raw);
        seeds.push_back(asBytes);
    }
    return seeds;
}

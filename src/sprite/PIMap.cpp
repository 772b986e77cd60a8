// Typed key-value map: appends on put, first match on get.
#include "sprite/PIMap.h"

// Stores each put as a new heap entry holding one variant value, so nothing already in the map is
// overwritten. A getter goes through value, which asks find for the first entry with the key and
// then checks that the entry holds exactly the requested type. Map lists hold raw pointers, so
// destroying an entry deletes its listed maps, and through their own entries any maps nested below
// them.
PIEntry::~PIEntry() {
    if (auto* maps = std::get_if<std::vector<PIMap*>>(&value)) {
        for (PIMap* map : *maps) delete map;
    }
}

void PIMap::put(const std::string& key, int v) {
    entries.push_back(std::make_unique<PIEntry>(key, v));
}

void PIMap::put(const std::string& key, float v) {
    entries.push_back(std::make_unique<PIEntry>(key, v));
}

void PIMap::put(const std::string& key, double v) {
    put(key, static_cast<float>(v));
}

void PIMap::put(const std::string& key, bool v) {
    entries.push_back(std::make_unique<PIEntry>(key, v));
}

// Without this overload a string literal would convert to bool rather than std::string. Null is
// stored as an empty string.
void PIMap::put(const std::string& key, const char* v) {
    put(key, std::string(v ? v : ""));
}

void PIMap::put(const std::string& key, const std::string& v) {
    entries.push_back(std::make_unique<PIEntry>(key, v));
}

void PIMap::put(const std::string& key, void* v) {
    entries.push_back(std::make_unique<PIEntry>(key, v));
}

void PIMap::put(const std::string& key, const std::vector<int>& v) {
    entries.push_back(std::make_unique<PIEntry>(key, v));
}

// The entry deletes these maps when it dies, so a map must not be listed twice or deleted
// elsewhere.
void PIMap::put(const std::string& key, const std::vector<PIMap*>& v) {
    entries.push_back(std::make_unique<PIEntry>(key, v));
}

const PIEntry* PIMap::find(const std::string& key) const {
    for (const auto& entry : entries) {
        if (entry->getKey() == key)
            return entry.get();
    }
    return nullptr;
}

template <typename T>
T PIMap::value(const std::string& key, T empty) const {
    const PIEntry* entry = find(key);
    if (entry == nullptr)
        return empty;
    // No conversion between kinds: after put("a", 3), getFloat("a") answers 0.0f, even if a later
    // "a" entry holds a float.
    const T* held = std::get_if<T>(&entry->getValue());
    return held != nullptr ? *held : empty;
}

int PIMap::getInt(const std::string& key) const {
    return value<int>(key, 0);
}

float PIMap::getFloat(const std::string& key) const {
    return value<float>(key, 0.0f);
}

bool PIMap::getBool(const std::string& key) const {
    return value<bool>(key, false);
}

void* PIMap::get(const std::string& key) const {
    return value<void*>(key, nullptr);
}

std::string PIMap::getString(const std::string& key) const {
    return value<std::string>(key, std::string());
}

// Copies the pointers, not the maps, which stay owned by the entry.
std::vector<PIMap*> PIMap::getVector(const std::string& key) const {
    return value<std::vector<PIMap*>>(key, {});
}

std::vector<int> PIMap::getIntVector(const std::string& key) const {
    return value<std::vector<int>>(key, {});
}

// A small typed key-value map (used for mission descriptions): an id and an ordered list of
// entries, each a key with one value of one kind. put appends, so a key may appear more than
// once; the getters answer the first entry with the key, or an empty value when there is none
// (or when that entry holds another kind).
#pragma once

#include <memory>
#include <string>
#include <variant>
#include <vector>

class PIMap;

class PIEntry {
public:
    // The map lists of an entry are owned by it and deleted with it.
    using Value =
        std::variant<void*, int, float, bool, std::string, std::vector<PIMap*>, std::vector<int>>;

    PIEntry(std::string key, Value value) : key(std::move(key)), value(std::move(value)) {}
    ~PIEntry();

    PIEntry(const PIEntry&) = delete;
    PIEntry& operator=(const PIEntry&) = delete;

    const std::string& getKey() const { return key; }
    const Value& getValue() const { return value; }

private:
    std::string key;
    Value value;
};

class PIMap {
public:
    PIMap() = default;
    explicit PIMap(int id) : id(id) {}

    PIMap(const PIMap&) = delete;
    PIMap& operator=(const PIMap&) = delete;

    int getID() const { return id; }
    void setID(int value) { id = value; }

    void put(const std::string& key, int value);
    void put(const std::string& key, float value);
    void put(const std::string& key, double value);  // stored as a float
    void put(const std::string& key, bool value);
    void put(const std::string& key, const char* value);
    void put(const std::string& key, const std::string& value);
    void put(const std::string& key, void* value);
    void put(const std::string& key, const std::vector<int>& value);
    // The map takes ownership of the listed maps.
    void put(const std::string& key, const std::vector<PIMap*>& value);

    int getInt(const std::string& key) const;
    float getFloat(const std::string& key) const;
    bool getBool(const std::string& key) const;
    void* get(const std::string& key) const;
    std::string getString(const std::string& key) const;
    std::vector<PIMap*> getVector(const std::string& key) const;
    std::vector<int> getIntVector(const std::string& key) const;

    size_t size() const { return entries.size(); }

private:
    const PIEntry* find(const std::string& key) const;
    template <typename T>
    T value(const std::string& key, T empty) const;

    int id = 0;
    std::vector<std::unique_ptr<PIEntry>> entries;
};

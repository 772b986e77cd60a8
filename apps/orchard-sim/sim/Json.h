// A small JSON writer for the runner's output: values are appended to a string in order, with
// commas placed automatically. Objects and arrays are opened and closed explicitly.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sim {

class Json {
public:
    Json& beginObject();
    Json& endObject();
    Json& beginArray();
    Json& endArray();
    // The key of the next value inside an object.
    Json& key(const std::string& k);
    Json& value(const std::string& s);
    Json& value(const char* s) { return value(std::string(s)); }
    Json& value(long long n);
    Json& value(int n) { return value(static_cast<long long>(n)); }
    Json& value(long n) { return value(static_cast<long long>(n)); }
    Json& value(double d);
    Json& value(bool b);
    // Inserts text that is already JSON.
    Json& raw(const std::string& json);

    const std::string& str() const { return out; }
    static std::string quote(const std::string& s);

private:
    void separate();

    std::string out;
    // Per open container: whether it already holds a value.
    std::vector<bool> filled;
    bool afterKey = false;
};

}  // namespace sim

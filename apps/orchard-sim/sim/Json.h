// The runner's JSON: a small writer for everything it prints (values are appended to a string
// in order, with commas placed automatically; objects and arrays are opened and closed
// explicitly; an optional readable layout with spaces and chosen line breaks), and a reader
// for the JSON it wrote before (batch merge).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sim {

class Json {
public:
    // Compact ("a":1,"b":2) or spaced ("a": 1, "b": 2), the stage dump's readable form.
    enum class Layout { Compact, Spaced };
    explicit Json(Layout layout = Layout::Compact) : spaced(layout == Layout::Spaced) {}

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
    Json& null();
    // Inserts text that is already JSON.
    Json& raw(const std::string& json);
    // The next value (or the closing bracket) starts on a new line indented by `indent`.
    Json& br(int indent);

    const std::string& str() const { return out; }
    static std::string quote(const std::string& s);

private:
    void separate();
    void lineBreak();

    bool spaced;
    std::string pendingBreak;
    std::string out;
    // Per open container: whether it already holds a value.
    std::vector<bool> filled;
    bool afterKey = false;
};

// A JSON value read back: null, a boolean, a number, a string, an array or an object.
struct JsonValue {
    enum class Kind { Null, Bool, Number, String, Array, Object };
    Kind kind = Kind::Null;
    bool boolean = false;
    double number = 0;
    std::string text;
    std::vector<JsonValue> items;
    std::map<std::string, JsonValue> members;

    // The member `key` of an object, or null when there is none.
    const JsonValue* get(const std::string& key) const;
    bool isNumber() const { return kind == Kind::Number; }
    bool isString() const { return kind == Kind::String; }
    bool isArray() const { return kind == Kind::Array; }
    bool isObject() const { return kind == Kind::Object; }
};

// Parses one JSON text (surrounding white space allowed). Nothing, with the offset and what
// is wrong in `error`, when it is not JSON.
std::optional<JsonValue> parseJson(const std::string& text, std::string& error);

}  // namespace sim

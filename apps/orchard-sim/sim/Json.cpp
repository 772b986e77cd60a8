// JSON text building and reading.
#include "sim/Json.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace sim {

// Writes JSON by appending to one string, and reads it with a recursive parser that builds a tree
// of JsonValue. On the writing side, values and keys pass through separate, which places the comma
// and then any line break that br has left pending; filled holds one flag for each open container,
// so begin and end calls must pair up. On the reading side, parseJson runs a JsonReader whose
// methods move one shared position forward and stop at the first failure.
void Json::lineBreak() {
    out += pendingBreak;
    pendingBreak.clear();
}

// Called before anything is appended as a key or value. In an array of 1 and 2, the flag starts
// false, so 1 gets no comma and sets it; 2 then finds it true and gets one.
void Json::separate() {
    // key has already placed the comma for the whole member, so its value must add none.
    if (afterKey) {
        afterKey = false;
        return;
    }
    // At the top level no container is open and no comma is due.
    if (!filled.empty()) {
        if (filled.back())
            out += spaced && pendingBreak.empty() ? ", " : ",";
        filled.back() = true;
    }
    lineBreak();
}

// Only remembers the break, so that a following comma lands at the end of the old line rather than
// the start of the new one. A second call before it is used replaces the first.
Json& Json::br(int indent) {
    pendingBreak = "\n" + std::string(static_cast<size_t>(indent), ' ');
    return *this;
}

Json& Json::null() {
    separate();
    out += "null";
    return *this;
}

Json& Json::beginObject() {
    separate();
    out += '{';
    filled.push_back(false);
    return *this;
}

// Flushes a pending break without a comma, which puts the brace on a line of its own. An object
// must be open, since its flag is popped here.
Json& Json::endObject() {
    lineBreak();
    out += '}';
    filled.pop_back();
    return *this;
}

Json& Json::beginArray() {
    separate();
    out += '[';
    filled.push_back(false);
    return *this;
}

// Works like endObject; the parent's flag was already set when the array began.
Json& Json::endArray() {
    lineBreak();
    out += ']';
    filled.pop_back();
    return *this;
}

Json& Json::key(const std::string& k) {
    separate();
    out += quote(k);
    out += spaced ? ": " : ":";
    // Makes the next separate return early; a key must therefore be followed by its value.
    afterKey = true;
    return *this;
}

Json& Json::value(const std::string& s) {
    separate();
    out += quote(s);
    return *this;
}

Json& Json::value(long long n) {
    separate();
    out += std::to_string(n);
    return *this;
}

// Keeps six significant digits: 0.123456789 becomes 0.123457, and 1234567.0 becomes 1.23457e+06.
Json& Json::value(double d) {
    separate();
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6g", d);
    out += buf;
    return *this;
}

Json& Json::value(bool b) {
    separate();
    out += b ? "true" : "false";
    return *this;
}

// Takes a comma like any value, but the text goes in unquoted and unchecked, so the caller must
// pass one complete JSON value.
Json& Json::raw(const std::string& json) {
    separate();
    out += json;
    return *this;
}

std::string Json::quote(const std::string& s) {
    std::string q = "\"";
    // Unsigned, so that bytes from 0x80 up do not compare as below 0x20; they are copied as they
    // are, which keeps UTF-8 text intact.
    for (unsigned char c : s) {
        switch (c) {
            case '"':
                q += "\\\"";
                break;
            case '\\':
                q += "\\\\";
                break;
            case '\n':
                q += "\\n";
                break;
            case '\t':
                q += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    q += buf;
                } else {
                    q += static_cast<char>(c);
                }
        }
    }
    q += '"';
    return q;
}

// Null when the key is absent. The pointer refers into this value's own map, so it must not
// outlive the value.
const JsonValue* JsonValue::get(const std::string& key) const {
    auto it = members.find(key);
    return it == members.end() ? nullptr : &it->second;
}

namespace {

// Keeps a reference to the text, which must outlive the reader. A false return means that why
// holds the reason and at the place where reading stopped.
class JsonReader {
public:
    explicit JsonReader(const std::string& text) : text(text) {}

    std::optional<JsonValue> document(std::string& error) {
        JsonValue v;
        if (value(v, 0)) {
            space();
            // One value must use up the whole text apart from blanks: "{} x" is refused at offset
            // 3.
            if (at == text.size())
                return v;
            why = "text after the value";
        }
        error = "offset " + std::to_string(at) + ": " + why;
        return std::nullopt;
    }

private:
    void space() {
        while (at < text.size() &&
               (text[at] == ' ' || text[at] == '\n' || text[at] == '\t' || text[at] == '\r'))
            ++at;
    }
    bool fail(const char* what) {
        why = what;
        return false;
    }
    bool literal(const char* word) {
        const std::string w = word;
        if (text.compare(at, w.size(), w) != 0)
            return fail("not a JSON value");
        at += w.size();
        return true;
    }
    // Expects at to be on the opening quote and leaves it just past the closing one. Decoded
    // characters are appended to s.
    bool string(std::string& s) {
        ++at;  // the opening quote
        while (at < text.size() && text[at] != '"') {
            char c = text[at++];
            if (static_cast<unsigned char>(c) < 0x20)
                return fail("a control character in a string");
            if (c == '\\') {
                // A backslash as the last character leaves the loop and is reported below as a
                // missing closing quote.
                if (at >= text.size())
                    break;
                const char e = text[at++];
                switch (e) {
                    case 'n':
                        c = '\n';
                        break;
                    case 't':
                        c = '\t';
                        break;
                    case 'r':
                        c = '\r';
                        break;
                    case 'b':
                        c = '\b';
                        break;
                    case 'f':
                        c = '\f';
                        break;
                    case '"':
                    case '\\':
                    case '/':
                        c = e;
                        break;
                    case 'u': {
                        if (at + 4 > text.size())
                            return fail("a cut \\u escape");
                        char* end = nullptr;
                        const std::string hex = text.substr(at, 4);
                        const long code = std::strtol(hex.c_str(), &end, 16);
                        // All four characters must have been consumed as hexadecimal, or the
                        // escape is refused.
                        if (end != hex.c_str() + 4)
                            return fail("a bad \\u escape");
                        at += 4;
                        if (code < 0x80) {
                            c = static_cast<char>(code);
                        } else if (code < 0x800) {
                            s += static_cast<char>(0xC0 | (code >> 6));
                            c = static_cast<char>(0x80 | (code & 0x3F));
                        } else {
                            s += static_cast<char>(0xE0 | (code >> 12));
                            s += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
                            c = static_cast<char>(0x80 | (code & 0x3F));
                        }
                        break;
                    }
                    default:
                        return fail("an unknown escape in a string");
                }
            }
            s += c;
        }
        if (at >= text.size())
            return fail("a string without its closing quote");
        ++at;
        return true;
    }
    // Reads one value from at, recursing for members and items. The outermost value has depth 0
    // and 64 is the deepest accepted, which bounds the recursion on hostile or broken nesting.
    bool value(JsonValue& v, int depth) {
        if (depth > 64)
            return fail("nested too deep");
        space();
        if (at >= text.size())
            return fail("the text ends where a value belongs");
        const char c = text[at];
        if (c == '{') {
            v.kind = JsonValue::Kind::Object;
            ++at;
            space();
            // The empty object is handled here because the loop demands a key each time round; so
            // a comma before the closing brace is an error.
            if (at < text.size() && text[at] == '}') {
                ++at;
                return true;
            }
            for (;;) {
                space();
                if (at >= text.size() || text[at] != '"')
                    return fail("an object key must be a string");
                std::string key;
                if (!string(key))
                    return false;
                space();
                if (at >= text.size() || text[at] != ':')
                    return fail("':' expected after an object key");
                ++at;
                JsonValue member;
                if (!value(member, depth + 1))
                    return false;
                // When a key is repeated, the last value replaces the earlier ones.
                v.members[key] = std::move(member);
                space();
                if (at < text.size() && text[at] == ',') {
                    ++at;
                    continue;
                }
                if (at < text.size() && text[at] == '}') {
                    ++at;
                    return true;
                }
                return fail("',' or '}' expected in an object");
            }
        }
        if (c == '[') {
            v.kind = JsonValue::Kind::Array;
            ++at;
            space();
            if (at < text.size() && text[at] == ']') {
                ++at;
                return true;
            }
            for (;;) {
                JsonValue item;
                // After a comma an item must follow: in "[1,]" this call meets the ']' and fails
                // as no JSON value.
                if (!value(item, depth + 1))
                    return false;
                v.items.push_back(std::move(item));
                space();
                if (at < text.size() && text[at] == ',') {
                    ++at;
                    continue;
                }
                if (at < text.size() && text[at] == ']') {
                    ++at;
                    return true;
                }
                return fail("',' or ']' expected in an array");
            }
        }
        if (c == '"') {
            v.kind = JsonValue::Kind::String;
            return string(v.text);
        }
        if (c == 't' || c == 'f') {
            v.kind = JsonValue::Kind::Bool;
            // Set from the first letter before the word is checked; if the check fails, document
            // returns no value at all.
            v.boolean = c == 't';
            return literal(c == 't' ? "true" : "false");
        }
        if (c == 'n')
            return literal("null");
        const char* start = text.c_str() + at;
        char* end = nullptr;
        v.number = std::strtod(start, &end);
        // Nothing consumed means no number. The finite check also refuses "inf", "nan" and numbers
        // too large for a double, such as 1e999.
        if (end == start || !std::isfinite(v.number))
            return fail("not a JSON value");
        v.kind = JsonValue::Kind::Number;
        at += static_cast<size_t>(end - start);
        return true;
    }

    const std::string& text;
    size_t at = 0;
    std::string why;
};

}  // namespace

// error is written only on failure, as the offset and the reason, and the result is then empty.
std::optional<JsonValue> parseJson(const std::string& text, std::string& error) {
    return JsonReader(text).document(error);
}

}  // namespace sim

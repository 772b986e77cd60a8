// JSON text building.
#include "sim/Json.h"

#include <cstdio>

namespace sim {

void Json::separate() {
    if (afterKey) {
        afterKey = false;
        return;
    }
    if (!filled.empty()) {
        if (filled.back())
            out += ',';
        filled.back() = true;
    }
}

Json& Json::beginObject() {
    separate();
    out += '{';
    filled.push_back(false);
    return *this;
}

Json& Json::endObject() {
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

Json& Json::endArray() {
    out += ']';
    filled.pop_back();
    return *this;
}

Json& Json::key(const std::string& k) {
    separate();
    out += quote(k);
    out += ':';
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

Json& Json::raw(const std::string& json) {
    separate();
    out += json;
    return *this;
}

std::string Json::quote(const std::string& s) {
    std::string q = "\"";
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

}  // namespace sim

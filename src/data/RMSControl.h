// Named binary records in the settings store: the bytes of an OutputStream are stored as
// Base64 text under the record's name and flushed at once; loading reverses it.
#pragma once

#include <string>

#include "data/InputStream.h"
#include "data/OutputStream.h"

class RMSControl {
public:
    static void save(const std::string& name, const OutputStream& out);
    // A missing record leaves the stream empty.
    static void load(const std::string& name, InputStream& in);
    // Whether a non-empty text is stored under the name.
    static bool isHave(const std::string& name);
};

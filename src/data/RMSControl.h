// Named binary records in the settings store: the bytes of an OutputStream are stored as
// Base64 text under the record's name and flushed at once; loading reverses it.
#pragma once

#include <string>

#include "data/InputStream.h"
#include "data/OutputStream.h"

class RMSControl {
public:
    // A save that does not reach the disk is logged; the value stays visible to loads.
    static void save(const std::string& name, const OutputStream& out);
    // A missing or unreadable record leaves the stream empty; an unreadable one is logged.
    static void load(const std::string& name, InputStream& in);
    // Whether a non-empty text is stored under the name, or a record exists there that cannot
    // be read (damage, or a file another process holds): either way its default must not be
    // written over it.
    static bool isHave(const std::string& name);
    // Whether a record exists under the name but cannot be read.
    static bool isUnreadable(const std::string& name);
};

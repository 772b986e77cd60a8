// What a player record does when its stored bytes cannot be what was saved: a record that
// runs dry before its last field, or holds a negative or impossible list count. The record's
// name and the fault are logged, the damaged text is kept under the record's name plus
// ".damaged" (so nothing the player owned disappears without a trace), and the caller then
// writes its default record.
#pragma once

#include <string>

#include "data/InputStream.h"

class DamagedRecord {
public:
    static constexpr const char* kSuffix = ".damaged";
    static constexpr const char* kLogTag = "records";

    // Logs "record NAME is damaged: REASON (N bytes); kept as NAME.damaged; writing the
    // default" and copies the stored text under the second name.
    static void keep(const std::string& name, const std::string& reason, int bytes);

    // The reason a list count is impossible, or empty when it is sound: negative, or more
    // entries than the bytes left could hold at `entryBytes` each.
    static std::string checkCount(int count, const InputStream& in, int entryBytes);
};

// What a player record does when its stored bytes cannot be what was saved: a record that
// runs dry before its last field, or holds a negative or impossible list count. The record's
// name and the fault are logged, the damaged text is kept under the record's name plus
// ".damaged" (so nothing the player owned disappears without a trace), and the caller then
// writes its default record.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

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

    // The first step of every record's load: writes the default record (`oneSave`) when none is
    // stored; when the stored one exists but cannot be read, sets the defaults in memory only
    // (`defaults`) and returns false, so nothing is written over it; else loads it into `in`.
    static bool open(const char* name, InputStream& in, void (*oneSave)(), void (*defaults)());

    // Reads a list record's count and entries (each at least `entryBytes` long, read by
    // `readEntry(in, entry)`). A damaged list is kept and logged and false is returned (the
    // caller then writes its default); `out` is only filled from a sound record.
    template <class Entry, class ReadEntry>
    static bool readList(const char* name, InputStream& in, int entryBytes,
                         std::vector<std::unique_ptr<Entry>>& out, ReadEntry readEntry) {
        const int count = in.readInt();
        std::string problem =
            in.failed() ? "it ends before its entry count" : checkCount(count, in, entryBytes);
        std::vector<std::unique_ptr<Entry>> list;
        for (int i = 0; problem.empty() && i < count; ++i) {
            auto entry = std::make_unique<Entry>();
            readEntry(in, *entry);
            list.push_back(std::move(entry));
        }
        if (problem.empty() && in.failed())
            problem = "it ends inside an entry";
        if (!problem.empty()) {
            keep(name, problem, in.getSize());
            return false;
        }
        out = std::move(list);
        return true;
    }

    // The first entry of a list record with this id, or null.
    template <class Entry>
    static Entry* findById(const std::vector<std::unique_ptr<Entry>>& list, int id) {
        for (const auto& entry : list) {
            if (entry->id == id)
                return entry.get();
        }
        return nullptr;
    }
};

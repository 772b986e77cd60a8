// The shared body of the static data tables: a list of owned entries read from one binary
// file (a record count, then the records), looked up by id in file order.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/InputStream.h"
#include "engine/Log.h"
#include "frame/Language.h"

template <class Entry>
class EXCTable {
public:
    // Reads the file at `path` (resolved for the current language) and appends its records in
    // file order. `readRecord(in, entry)` fills one entry and answers a reason when the record
    // is malformed, or null. A file that ends inside a record keeps the complete records read
    // before it and logs the file and the record's index.
    template <class ReadRecord>
    void load(const std::string& path, ReadRecord readRecord) {
        const std::string file = Language::RES(path);
        InputStream in;
        if (!in.open(file))
            return;  // the stream has logged the missing file
        const int count = in.readInt();
        if (in.failed()) {
            engine::logFormat("table", "%s: truncated before the record count", file.c_str());
            return;
        }
        if (count < 0) {
            engine::logFormat("table", "%s: negative record count %d", file.c_str(), count);
            return;
        }
        for (int i = 0; i < count; ++i) {
            auto entry = std::make_unique<Entry>();
            const char* problem = readRecord(in, *entry);
            if (in.failed()) {
                engine::logFormat("table",
                                  "%s: truncated in record %d of %d; kept the %d records before it",
                                  file.c_str(), i, count, i);
                return;
            }
            if (problem) {
                engine::logFormat("table", "%s: record %d: %s; kept the %d records before it",
                                  file.c_str(), i, problem, i);
                return;
            }
            entries_.push_back(std::move(entry));
        }
    }

    // The first entry with this id in file order, or null.
    Entry* getData(int id) const {
        for (const auto& entry : entries_) {
            if (entry->id == id)
                return entry.get();
        }
        return nullptr;
    }
    std::vector<Entry*> getDataList() const {
        std::vector<Entry*> list;
        list.reserve(entries_.size());
        for (const auto& entry : entries_) list.push_back(entry.get());
        return list;
    }
    void clear() { entries_.clear(); }

private:
    std::vector<std::unique_ptr<Entry>> entries_;
};

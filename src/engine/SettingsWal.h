// Reads an SQLite write-ahead log the way SQLite replays it, to tell what a replay would drop.
// SQLite stops at the first frame whose checksum fails and says nothing: commits written after
// a damaged frame then vanish, and so does a whole log whose header is damaged. The settings
// store scans its log before trusting a database, so that such a loss is seen, logged and the
// files are kept.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

struct WalScan {
    bool present = false;      // the file exists
    uint64_t size = 0;         // its length in bytes
    bool headerValid = false;  // magic, version, page size and header checksum are right
    uint32_t pageSize = 0;
    int commits = 0;             // commits that a replay applies
    uint64_t replayedBytes = 0;  // header and frames up to the last commit a replay applies
    // Frames of the current generation after the last replayed commit: an interrupted save
    // (normal after a crash) or a log cut short; a replay ignores them.
    int ignoredFrames = 0;
    // Commits after a damaged frame whose own checksums still hold: written, then lost to a
    // replay. Only damage produces them.
    int strandedCommits = 0;

    // True when a replay would drop something that had been committed.
    bool losesCommits() const;
    // A short description for the log.
    std::string describe() const;
};

// Scans the log at path ("...-wal"). A missing file is not present and loses nothing.
WalScan scanWal(const std::string& path);

}  // namespace engine

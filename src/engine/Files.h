// Files rooted at the asset directory: resolve a resource path, read a whole file; and the
// checked whole-file reads and writes that every tool and reader of the project uses.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The most a whole-file read takes: far above any asset or log of the game (the largest are
// a few megabytes), low enough that a device such as /dev/zero or a huge file cannot
// exhaust memory.
constexpr uint64_t kMaxFileBytes = 64ull << 20;

// Reads the whole file at path. False, with "PATH: reason" in error, for a missing or
// unreadable file, anything that is not a regular file (a folder, a device, a pipe), and a
// file larger than maxBytes.
bool readWholeFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& error,
                   uint64_t maxBytes = kMaxFileBytes);

// Reads the file at path in order, handing each piece of it to `visit` as it is read, without
// holding the whole file: the same refusals as readWholeFile (a file that grows past maxBytes
// while it is read is refused after some of it has been handed over). Pieces are never empty.
bool readFileInPieces(const std::string& path,
                      const std::function<void(const uint8_t*, size_t)>& visit, std::string& error,
                      uint64_t maxBytes = kMaxFileBytes);

// The reason of a readWholeFile or writeWholeFile error, without the path in front.
std::string reasonOf(const std::string& error, const std::string& path);

// Writes bytes to path (created or truncated), checking every write and the close. False,
// with "PATH: the system's reason" in error, when any of them fails (a full disk).
bool writeWholeFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error);

// Whether a resource path is relative and stays below where it is read from: not empty, no
// leading or trailing '/', no backslash or NUL, and no empty, "." or ".." component.
bool isPlainResourcePath(const std::string& path);

class Files {
public:
    virtual ~Files() = default;
    // The full path of a resource path such as "base/data/stage/3.ocg".
    virtual std::string fullPath(const std::string& path) const = 0;
    // The whole file as bytes, or nothing when it cannot be read.
    virtual std::optional<std::vector<uint8_t>> readFile(const std::string& fullPath) const = 0;
    // The file handed to `visit` in order, piece by piece, for a reader that needs to see the
    // bytes but not to keep them (a checksum); false when it cannot be read, with what
    // readFile logs for the same file. The default reads the whole file and hands it over in
    // one piece (none for an empty file).
    virtual bool readPieces(const std::string& fullPath,
                            const std::function<void(const uint8_t*, size_t)>& visit) const;
    // The whole file as readFile gives it, for a read ahead of time whose failure is left to
    // the real read later: a failure is neither logged nor noted anywhere. The default reads
    // nothing ahead (a back end that cannot read without a trace answers nothing).
    virtual std::optional<std::vector<uint8_t>> readFileQuietly(const std::string&) const {
        return std::nullopt;
    }
};

// Files on disk under a root folder. A read is refused (and logged with its reason) when its
// path leaves the root (an absolute resource path, a ".." component, a symbolic link that
// points outside), when it is not a regular file, or when it is larger than kMaxFileBytes.
// An empty root reads paths as given, relative to the working folder, with the same checks
// except the root's.
class DiskFiles : public Files {
public:
    explicit DiskFiles(std::string root) : root_(std::move(root)) {}
    ~DiskFiles() override;
    DiskFiles(const DiskFiles&) = delete;
    DiskFiles& operator=(const DiskFiles&) = delete;
    std::string fullPath(const std::string& path) const override;
    std::optional<std::vector<uint8_t>> readFile(const std::string& fullPath) const override;
    std::optional<std::vector<uint8_t>> readFileQuietly(const std::string& fullPath) const override;
    // Through a small buffer, without the whole file in memory.
    bool readPieces(const std::string& fullPath,
                    const std::function<void(const uint8_t*, size_t)>& visit) const override;
    const std::string& root() const { return root_; }

private:
    // Opens fullPath for reading when it stays inside the root (non-blocking, not yet checked
    // to be a regular file); -1 with the reason.
    int openInside(const std::string& fullPath, std::string& error) const;
    // readFile without its log line: nothing with the reason when the file cannot be read.
    std::optional<std::vector<uint8_t>> readWhole(const std::string& fullPath,
                                                  std::string& error) const;

    std::string root_;
    // The real path of the root (symbolic links resolved) and the folder opened as a place to
    // resolve paths from, once a read has found the root.
    mutable std::mutex rootLock_;
    mutable std::filesystem::path realRoot_;
    mutable int rootFolder_ = -1;
};

// Files held in memory, for fixtures built in code. Full paths are "mem:/" + path.
class MemoryFiles : public Files {
public:
    void put(const std::string& path, std::vector<uint8_t> bytes) {
        files_[path] = std::move(bytes);
    }
    void remove(const std::string& path) { files_.erase(path); }
    std::string fullPath(const std::string& path) const override { return "mem:/" + path; }
    std::optional<std::vector<uint8_t>> readFile(const std::string& fullPath) const override;
    std::optional<std::vector<uint8_t>> readFileQuietly(
        const std::string& fullPath) const override {
        return readFile(fullPath);
    }

private:
    std::map<std::string, std::vector<uint8_t>> files_;
};

}  // namespace engine

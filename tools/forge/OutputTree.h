// The set of files one build produces, held in memory until the build has finished: every
// module adds its outputs here by their path in the runtime tree ("base/data/stage/100.ocg"),
// so that a build is checked for clashes, can be compared byte for byte with another build,
// and reaches the disk only as a whole.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace forge {

class OutputTree {
public:
    // The manifest written beside the tree, listing the files of the last build so that the
    // next build can remove the ones it no longer makes (and nothing else).
    static constexpr const char* kManifest = "forge-manifest.txt";

    // Adds one file. Refused (false, with the reason in `error`) for a path that is empty,
    // absolute, holds "." or ".." components, a backslash, or was already added.
    bool add(const std::string& path, std::vector<uint8_t> bytes, std::string* error = nullptr);
    bool addText(const std::string& path, const std::string& text, std::string* error = nullptr);

    bool has(const std::string& path) const { return files_.count(path) != 0; }
    // Takes a file out again (a later module replaced it); false when it was not there.
    bool remove(const std::string& path) { return files_.erase(path) != 0; }
    // The bytes of an added file, or null.
    const std::vector<uint8_t>* find(const std::string& path) const;
    // Every file, ordered by path.
    const std::map<std::string, std::vector<uint8_t>>& files() const { return files_; }
    size_t totalBytes() const;

    // Writes the tree under `root`: files whose bytes on disk already match are left alone
    // (so their times stay), files named in the previous manifest but not made now are
    // removed, and the manifest is rewritten. Every changed file is first written whole under
    // a temporary name beside its target and only then renamed into place, so a write that
    // fails (a full disk) leaves the old tree and its manifest as they were. False, with the
    // failing file and the system's reason, on the first failure.
    bool writeTo(const std::filesystem::path& root, std::string* error = nullptr) const;

    // Whether `path` is acceptable as a relative path inside the tree.
    static bool isSafePath(const std::string& path);

private:
    std::map<std::string, std::vector<uint8_t>> files_;
};

}  // namespace forge

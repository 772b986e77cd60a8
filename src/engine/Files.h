// Files rooted at the asset directory: resolve a resource path, read a whole file.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Files {
public:
    virtual ~Files() = default;
    // The full path of a resource path such as "base/data/stage/3.ocg".
    virtual std::string fullPath(const std::string& path) const = 0;
    // The whole file as bytes, or nothing when it cannot be read.
    virtual std::optional<std::vector<uint8_t>> readFile(const std::string& fullPath) const = 0;
};

// Files on disk under a root folder.
class DiskFiles : public Files {
public:
    explicit DiskFiles(std::string root) : root_(std::move(root)) {}
    std::string fullPath(const std::string& path) const override;
    std::optional<std::vector<uint8_t>> readFile(const std::string& fullPath) const override;
    const std::string& root() const { return root_; }

private:
    std::string root_;
};

// Files held in memory, for fixtures built in code. Full paths are "mem:/" + path.
class MemoryFiles : public Files {
public:
    void put(const std::string& path, std::vector<uint8_t> bytes) { files_[path] = std::move(bytes); }
    void remove(const std::string& path) { files_.erase(path); }
    std::string fullPath(const std::string& path) const override { return "mem:/" + path; }
    std::optional<std::vector<uint8_t>> readFile(const std::string& fullPath) const override;

private:
    std::map<std::string, std::vector<uint8_t>> files_;
};

}  // namespace engine

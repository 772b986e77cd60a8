// Disk and in-memory file back ends.
#include "engine/Files.h"

#include <fstream>
#include <iterator>

namespace engine {

std::string DiskFiles::fullPath(const std::string& path) const {
    if (root_.empty()) return path;
    if (root_.back() == '/') return root_ + path;
    return root_ + "/" + path;
}

std::optional<std::vector<uint8_t>> DiskFiles::readFile(const std::string& fullPath) const {
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

std::optional<std::vector<uint8_t>> MemoryFiles::readFile(const std::string& fullPath) const {
    const std::string prefix = "mem:/";
    if (fullPath.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
    auto it = files_.find(fullPath.substr(prefix.size()));
    if (it == files_.end()) return std::nullopt;
    return it->second;
}

}  // namespace engine

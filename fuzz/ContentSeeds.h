// Seeds taken from the repository's content folder: the sources a designer writes are the
// best starting points for the targets of the content compiler's readers.
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#ifndef ORCHARD_SOURCE_DIR
#error "ORCHARD_SOURCE_DIR (the repository) must be defined"
#endif

// The files of content/<folder> whose names end in `suffix`, in name order (at most `limit`).
inline std::vector<std::vector<uint8_t>> contentSeeds(const std::string& folder,
                                                      const std::string& suffix,
                                                      size_t limit = 64) {
    namespace fs = std::filesystem;
    std::vector<fs::path> paths;
    std::error_code ec;
    for (const auto& entry :
         fs::directory_iterator(fs::path(ORCHARD_SOURCE_DIR) / "content" / folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && name.size() >= suffix.size() &&
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
            paths.push_back(entry.path());
        }
    }
    std::sort(paths.begin(), paths.end());
    if (paths.size() > limit)
        paths.resize(limit);
    std::vector<std::vector<uint8_t>> out;
    for (const fs::path& p : paths) {
        std::ifstream in(p, std::ios::binary);
        out.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return out;
}

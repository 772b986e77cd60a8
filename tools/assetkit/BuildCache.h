// A content-addressed cache for the content compiler's slow, pure steps (zlib at level 9,
// MP3 encoding): each result is stored under the SHA-256 of everything that decides it (the
// step's name and settings, the library's version, the input bytes), so a build reuses the
// results of inputs that have not changed, whatever else changed in the program or the tree.
// Nothing is keyed by a file's name or time.
//
// The cache is a folder of files named by their key, each holding the SHA-256 of its result
// and the result. An entry is written whole under a temporary name and renamed into place; one
// that cannot be read or does not match its digest is simply a miss. After
// a build, prune() removes every entry that build did not use, so the folder holds one build's
// results. While no cache is installed, every step simply runs.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace assetkit {

// SHA-256 of a byte string (FIPS 180-4).
class Sha256 {
public:
    Sha256();
    void add(const void* data, size_t size);
    void add(const std::string& s) { add(s.data(), s.size()); }
    std::array<uint8_t, 32> finish();
    static std::string hex(const std::array<uint8_t, 32>& digest);

private:
    void block(const uint8_t* p);
    uint32_t h_[8];
    uint8_t buffer_[64];
    size_t used_ = 0;
    uint64_t length_ = 0;
};

class BuildCache {
public:
    explicit BuildCache(std::filesystem::path folder);

    // The result stored under the key, or none.
    std::optional<std::vector<uint8_t>> find(const std::string& key);
    void store(const std::string& key, const std::vector<uint8_t>& bytes);
    // Removes every entry neither found nor stored since this object was made.
    void prune();

    int hits() const { return hits_; }
    int misses() const { return misses_; }

    // The cache the slow steps use; null while none is installed.
    static BuildCache* current();

private:
    friend class ScopedBuildCache;
    std::filesystem::path folder_;
    std::set<std::string> used_;
    int hits_ = 0;
    int misses_ = 0;
};

// Installs a cache for its lifetime.
class ScopedBuildCache {
public:
    explicit ScopedBuildCache(BuildCache* cache);
    ~ScopedBuildCache();
    ScopedBuildCache(const ScopedBuildCache&) = delete;
    ScopedBuildCache& operator=(const ScopedBuildCache&) = delete;

private:
    BuildCache* previous_;
};

// Runs `make` unless the installed cache already holds the result for the key's parts; an
// empty result (a failure) is never stored.
template <typename Make>
std::vector<uint8_t> cachedStep(const std::vector<std::string>& keyParts, const void* data,
                                size_t size, Make&& make) {
    BuildCache* cache = BuildCache::current();
    std::string key;
    if (cache) {
        Sha256 sha;
        for (const std::string& part : keyParts) {
            sha.add(part);
            sha.add("\n", 1);
        }
        sha.add(data, size);
        key = Sha256::hex(sha.finish());
        if (auto found = cache->find(key))
            return std::move(*found);
    }
    std::vector<uint8_t> result = make();
    if (cache && !result.empty())
        cache->store(key, result);
    return result;
}

}  // namespace assetkit

// The content compiler's result cache: entries are named by the SHA-256 of what decides them,
// a result is reused only for the same key, a step that fails is not stored, and pruning keeps
// only what the last build used. Compression through the cache gives the same bytes as
// without it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "assetkit/BuildCache.h"
#include "assetkit/OpdWriter.h"
#include "fixtures/TempDir.h"

namespace {

using assetkit::BuildCache;
using assetkit::ScopedBuildCache;
using assetkit::Sha256;

std::string sha(const std::string& s) {
    Sha256 h;
    h.add(s);
    return Sha256::hex(h.finish());
}

TEST(BuildCache, Sha256MatchesTheStandardVectors) {
    EXPECT_EQ(sha(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(sha("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(sha("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    // Fed in pieces across block boundaries: the same digest.
    const std::string million(1000000, 'a');
    Sha256 h;
    for (size_t at = 0; at < million.size(); at += 777)
        h.add(million.data() + at, std::min<size_t>(777, million.size() - at));
    EXPECT_EQ(Sha256::hex(h.finish()),
              "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

TEST(BuildCache, AStepRunsOncePerKeyAndFailuresAreNotKept) {
    TempDir dir;
    const std::string data = "pixels";
    int runs = 0;
    auto step = [&](const std::string& setting, bool fail) {
        return assetkit::cachedStep({"test step", setting}, data.data(), data.size(), [&] {
            ++runs;
            return fail ? std::vector<uint8_t>{} : std::vector<uint8_t>(setting.begin(), setting.end());
        });
    };
    {
        BuildCache cache(dir.path());
        ScopedBuildCache use(&cache);
        EXPECT_EQ(step("a", false), std::vector<uint8_t>({'a'}));
        EXPECT_EQ(step("a", false), std::vector<uint8_t>({'a'}));
        EXPECT_EQ(runs, 1);
        EXPECT_EQ(step("b", false), std::vector<uint8_t>({'b'}));  // another setting: its own
        EXPECT_EQ(runs, 2);
        EXPECT_TRUE(step("c", true).empty());
        EXPECT_TRUE(step("c", true).empty());
        EXPECT_EQ(runs, 4);  // a failure is tried again
    }
    {
        // A later build uses only "a": "b" is pruned, "a" survives.
        BuildCache cache(dir.path());
        ScopedBuildCache use(&cache);
        EXPECT_EQ(step("a", false), std::vector<uint8_t>({'a'}));
        EXPECT_EQ(runs, 4);
        cache.prune();
    }
    {
        BuildCache cache(dir.path());
        ScopedBuildCache use(&cache);
        step("a", false);
        step("b", false);
        EXPECT_EQ(runs, 5);
        EXPECT_EQ(cache.hits(), 1);
        EXPECT_EQ(cache.misses(), 1);
    }
    // Without a cache every step runs.
    step("a", false);
    EXPECT_EQ(runs, 6);
}

TEST(BuildCache, CompressionGivesTheSameBytesWithAndWithoutIt) {
    TempDir dir;
    std::vector<uint8_t> rows(5000);
    for (size_t i = 0; i < rows.size(); ++i) rows[i] = static_cast<uint8_t>((i * 7) % 251);
    const std::vector<uint8_t> plain = assetkit::OpdWriter::compress(rows, 9);
    BuildCache cache(dir.path());
    ScopedBuildCache use(&cache);
    EXPECT_EQ(assetkit::OpdWriter::compress(rows, 9), plain);  // made and stored
    EXPECT_EQ(assetkit::OpdWriter::compress(rows, 9), plain);  // reused
    EXPECT_EQ(cache.hits(), 1);
    EXPECT_NE(assetkit::OpdWriter::compress(rows, 1), plain);  // another level is another key
    // A damaged entry (cut short, or a byte changed) is a miss, not a wrong result.
    for (const bool cut : {true, false}) {
        for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
            std::fstream f(entry.path(), std::ios::in | std::ios::out | std::ios::binary);
            if (cut) {
                f.close();
                std::filesystem::resize_file(entry.path(), std::filesystem::file_size(entry.path()) / 2);
            } else {
                f.seekp(40);
                f.put('\x5a');
            }
        }
        const int misses = cache.misses();
        EXPECT_EQ(assetkit::OpdWriter::compress(rows, 9), plain) << cut;
        EXPECT_EQ(cache.misses(), misses + 1) << cut;
    }
}

}  // namespace

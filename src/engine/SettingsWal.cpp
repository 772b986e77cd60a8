// The write-ahead log scan: header, then frames of (24-byte header + page), each frame's
// checksum chained from the one before, as SQLite's replay checks them.
#include "engine/SettingsWal.h"

#include <fstream>
#include <iterator>
#include <vector>

namespace engine {

namespace {

constexpr size_t kHeaderSize = 32;
constexpr size_t kFrameHeaderSize = 24;
constexpr uint32_t kMagicLittle = 0x377f0682;
constexpr uint32_t kMagicBig = 0x377f0683;
constexpr uint32_t kVersion = 3007000;
constexpr uint32_t kSmallestPage = 512;

uint32_t be32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

struct Checksum {
    uint32_t s0 = 0;
    uint32_t s1 = 0;
    bool operator==(const Checksum&) const = default;
};

// SQLite's log checksum: pairs of 32-bit words in the byte order the magic names.
Checksum addChecksum(Checksum c, const uint8_t* data, size_t size, bool bigEndian) {
    for (size_t i = 0; i + 8 <= size; i += 8) {
        const uint8_t* p = data + i;
        uint32_t a = be32(p);
        uint32_t b = be32(p + 4);
        if (!bigEndian) {
            a = __builtin_bswap32(a);
            b = __builtin_bswap32(b);
        }
        c.s0 += a + c.s1;
        c.s1 += b + c.s0;
    }
    return c;
}

Checksum stored(const uint8_t* p) {
    return {be32(p), be32(p + 4)};
}

}  // namespace

bool WalScan::losesCommits() const {
    if (!present)
        return false;
    // A header that a replay rejects throws the whole log away; a log too short to hold one
    // frame of the smallest page never held a commit.
    if (!headerValid)
        return size >= kHeaderSize + kFrameHeaderSize + kSmallestPage;
    return strandedCommits > 0;
}

std::string WalScan::describe() const {
    if (!present)
        return "no write-ahead log";
    if (!headerValid)
        return "write-ahead log of " + std::to_string(size) + " bytes with a damaged header";
    std::string text = "write-ahead log with " + std::to_string(commits) + " replayable commits";
    if (strandedCommits > 0)
        text += ", " + std::to_string(strandedCommits) + " later commits behind a damaged frame";
    if (ignoredFrames > 0)
        text += ", " + std::to_string(ignoredFrames) + " frames after the last commit";
    if (size > replayedBytes && ignoredFrames == 0 && strandedCommits == 0)
        text += ", " + std::to_string(size - replayedBytes) + " bytes after the last commit";
    return text;
}

WalScan scanWal(const std::string& path) {
    WalScan scan;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return scan;
    scan.present = true;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    scan.size = bytes.size();
    if (bytes.size() < kHeaderSize)
        return scan;
    const uint8_t* h = bytes.data();
    const uint32_t magic = be32(h);
    const uint32_t pageSize = be32(h + 8);
    const bool bigEndian = magic == kMagicBig;
    const bool pageSizeOk =
        pageSize >= kSmallestPage && pageSize <= 65536 && (pageSize & (pageSize - 1)) == 0;
    if ((magic != kMagicLittle && magic != kMagicBig) || be32(h + 4) != kVersion || !pageSizeOk ||
        addChecksum({}, h, 24, bigEndian) != stored(h + 24)) {
        return scan;
    }
    scan.headerValid = true;
    scan.pageSize = pageSize;
    scan.replayedBytes = kHeaderSize;
    const uint32_t salt1 = be32(h + 16);
    const uint32_t salt2 = be32(h + 20);
    const size_t frameSize = kFrameHeaderSize + pageSize;

    auto sameGeneration = [&](const uint8_t* f) {
        return be32(f + 8) == salt1 && be32(f + 12) == salt2;
    };
    auto verifies = [&](const uint8_t* f, Checksum from) {
        Checksum c = addChecksum(from, f, 8, bigEndian);
        c = addChecksum(c, f + kFrameHeaderSize, pageSize, bigEndian);
        return c == stored(f + 16);
    };

    // The chain a replay follows: it ends at the first frame that fails.
    Checksum chain = stored(h + 24);
    size_t offset = kHeaderSize;
    for (; offset + frameSize <= bytes.size(); offset += frameSize) {
        const uint8_t* f = bytes.data() + offset;
        if (!sameGeneration(f) || !verifies(f, chain))
            break;
        chain = stored(f + 16);
        if (be32(f + 4) != 0) {
            ++scan.commits;
            scan.replayedBytes = offset + frameSize;
        }
    }
    // Beyond it: frames of this generation are ignored; those that verify against the frame
    // before them were written whole after the break, so their commits were lost to damage.
    const size_t brokenAt = offset;
    for (size_t at = scan.replayedBytes; at + frameSize <= bytes.size(); at += frameSize) {
        const uint8_t* f = bytes.data() + at;
        if (!sameGeneration(f))
            continue;
        ++scan.ignoredFrames;
        if (at <= brokenAt)
            continue;
        const uint8_t* before = f - frameSize;
        if (be32(f + 4) != 0 && verifies(f, stored(before + 16)))
            ++scan.strandedCommits;
    }
    return scan;
}

}  // namespace engine

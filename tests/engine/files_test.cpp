// The file layer: whole-file reads refuse what is not a regular file, files over the cap and
// paths that leave the asset root, each with a clear reason; writes report a full disk.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/Files.h"
#include "engine/Log.h"
#include "fixtures/TempDir.h"

namespace {

namespace fs = std::filesystem;

TEST(Files, WholeFileReadsRefuseWhatIsNotARegularFileWithItsReason) {
    TempDir dir;
    fs::create_directories(dir.path() / "folder");
    ASSERT_EQ(mkfifo(dir.file("pipe").c_str(), 0600), 0);
    std::ofstream(dir.file("file.txt")) << "hello";
    std::ofstream(dir.file("empty.txt"));
    struct Case {
        std::string path;
        const char* reason;  // empty: read
    };
    const Case cases[] = {
        {dir.file("folder"), "is a folder, not a file"},
        {"/dev/zero", "is a device, not a file"},
        {"/dev/null", "is a device, not a file"},
        {dir.file("pipe"), "is a pipe, not a file"},  // refused without waiting for a writer
        {dir.file("missing"), "no such file"},
        {dir.file("file.txt"), ""},
        {dir.file("empty.txt"), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::vector<uint8_t> bytes;
        std::string error;
        const bool read = engine::readWholeFile(c.path, bytes, error);
        EXPECT_EQ(read, *c.reason == '\0');
        if (!read) {
            EXPECT_EQ(error, c.path + ": " + c.reason);
        }
        // Read in pieces, the same files are refused for the same reasons.
        std::string piecesError;
        std::vector<uint8_t> pieces;
        EXPECT_EQ(engine::readFileInPieces(
                      c.path, [&](const uint8_t* p, size_t n) { pieces.insert(pieces.end(), p, p + n); },
                      piecesError),
                  read);
        EXPECT_EQ(piecesError, read ? std::string() : error);
        EXPECT_EQ(pieces, bytes);
    }
}

TEST(Files, AFileLargerThanTheCapIsRefusedWithoutReadingIt) {
    TempDir dir;
    std::ofstream(dir.file("small")) << std::string(100, 'x');
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(engine::readWholeFile(dir.file("small"), bytes, error, 100));
    EXPECT_FALSE(engine::readWholeFile(dir.file("small"), bytes, error, 99));
    EXPECT_NE(error.find("larger than the 99 bytes"), std::string::npos) << error;
    // A sparse file just over the default cap: refused by its size, nothing allocated.
    { std::ofstream(dir.file("huge")); }
    fs::resize_file(dir.file("huge"), engine::kMaxFileBytes + 1);
    EXPECT_FALSE(engine::readWholeFile(dir.file("huge"), bytes, error));
    EXPECT_TRUE(bytes.empty());
}

// A file is read to its end whether its size is known (a regular file, read in one piece) or
// not (/proc reports 0); a file without a size is still held to the cap.
TEST(Files, WholeFileReadsReadToTheEndWithOrWithoutAKnownSize) {
    TempDir dir;
    std::string text;
    for (int i = 0; text.size() < 3 * 4096 + 5; ++i) text += std::to_string(i) + ",";
    std::ofstream(dir.file("text")) << text;
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(engine::readWholeFile(dir.file("text"), bytes, error)) << error;
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), text);
    ASSERT_TRUE(engine::readWholeFile(dir.file("text"), bytes, error, text.size()));
    EXPECT_EQ(bytes.size(), text.size());

    // In pieces: the same bytes, in more than one piece for a file this size, none empty.
    std::string big;
    while (big.size() < 300 * 1024) big += text;
    std::ofstream(dir.file("big")) << big;
    std::string pieces;
    int count = 0;
    ASSERT_TRUE(engine::readFileInPieces(
        dir.file("big"),
        [&](const uint8_t* p, size_t n) {
            EXPECT_GT(n, 0u);
            pieces.append(reinterpret_cast<const char*>(p), n);
            ++count;
        },
        error))
        << error;
    EXPECT_EQ(pieces, big);
    EXPECT_GT(count, 1);
    EXPECT_FALSE(engine::readFileInPieces(dir.file("big"), [](const uint8_t*, size_t) {}, error,
                                          big.size() - 1));
    EXPECT_NE(error.find("larger than the"), std::string::npos) << error;
    pieces.clear();
    ASSERT_TRUE(engine::readFileInPieces(
        "/proc/self/status",
        [&](const uint8_t* p, size_t n) { pieces.append(reinterpret_cast<const char*>(p), n); },
        error));
    EXPECT_NE(pieces.find("Name:"), std::string::npos);

    ASSERT_TRUE(engine::readWholeFile("/proc/self/maps", bytes, error)) << error;
    const std::string maps(bytes.begin(), bytes.end());
    EXPECT_GT(maps.size(), 4096u);  // more than one probe's worth
    EXPECT_EQ(maps.back(), '\n');
    EXPECT_FALSE(engine::readWholeFile("/proc/self/maps", bytes, error, 100));
    EXPECT_NE(error.find("larger than the 100 bytes"), std::string::npos) << error;
}

TEST(Files, DiskFilesRefusePathsThatLeaveTheRootAndLogWhy) {
    TempDir dir;
    const fs::path root = dir.path() / "assets";
    fs::create_directories(root / "base" / "data");
    fs::create_directories(root / "base" / "folder.ocg");
    std::ofstream(root / "base" / "data" / "in.txt") << "inside";
    std::ofstream(dir.path() / "secret.txt") << "outside";
    fs::create_symlink(dir.path() / "secret.txt", root / "base" / "out-link");
    fs::create_symlink(root / "base" / "data" / "in.txt", root / "base" / "in-link");
    engine::DiskFiles files(root.string());
    struct Case {
        const char* path;
        const char* logged;  // empty: read
    };
    const Case cases[] = {
        {"base/data/in.txt", ""},
        {"base/in-link", ""},
        {"base/../../secret.txt", "leaves the asset root"},
        {"/etc/passwd", "not a relative path inside the asset root"},
        {"base/out-link", "leads outside the asset root"},
        {"base/folder.ocg", "is a folder, not a file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::vector<std::string> logged;
        std::optional<std::vector<uint8_t>> bytes;
        {
            engine::ScopedLogCapture capture;
            bytes = files.readFile(files.fullPath(c.path));
            EXPECT_EQ(bytes.has_value(), *c.logged == '\0');
            if (*c.logged) {
                EXPECT_TRUE(capture.log().contains(c.logged))
                    << ::testing::PrintToString(capture.log().lines());
            }
            logged = capture.log().lines();
        }
        // Read in pieces, the same bytes or the same refusal with the same log lines.
        engine::ScopedLogCapture capture;
        std::vector<uint8_t> pieces;
        const bool read = files.readPieces(files.fullPath(c.path), [&](const uint8_t* p, size_t n) {
            pieces.insert(pieces.end(), p, p + n);
        });
        EXPECT_EQ(read, bytes.has_value());
        EXPECT_EQ(pieces, bytes.value_or(std::vector<uint8_t>()));
        EXPECT_EQ(capture.log().lines(), logged);
    }
    // Files held in memory are handed over whole.
    engine::MemoryFiles memory;
    memory.put("base/a.txt", {'a', 'b', 'c'});
    std::vector<uint8_t> pieces;
    EXPECT_TRUE(memory.readPieces("mem:/base/a.txt", [&](const uint8_t* p, size_t n) {
        pieces.insert(pieces.end(), p, p + n);
    }));
    EXPECT_EQ(pieces, (std::vector<uint8_t>{'a', 'b', 'c'}));
    EXPECT_FALSE(memory.readPieces("mem:/base/b.txt", [](const uint8_t*, size_t) {}));
}

TEST(Files, AWriteToAFullDiskFailsWithTheSystemsReason) {
    // Never write into /dev when the device is not there (a process on this machine may have
    // replaced it): the write would make a file in its place.
    if (!fs::is_character_file("/dev/full"))
        GTEST_SKIP() << "/dev/full is not the full device on this machine";
    std::string error;
    EXPECT_FALSE(engine::writeWholeFile("/dev/full", std::vector<uint8_t>(10000, 'x'), error));
    EXPECT_EQ(error, "/dev/full: No space left on device");
    TempDir dir;
    EXPECT_TRUE(engine::writeWholeFile(dir.file("ok"), {'a', 'b'}, error));
    std::vector<uint8_t> back;
    EXPECT_TRUE(engine::readWholeFile(dir.file("ok"), back, error));
    EXPECT_EQ(back, (std::vector<uint8_t>{'a', 'b'}));
}

}  // namespace

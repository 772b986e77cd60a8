// The build's output tree: paths it refuses, and a write to disk that leaves unchanged files
// alone, removes only the files an earlier build made and no longer makes, and keeps others.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "fixtures/TempDir.h"
#include "forge/OutputTree.h"
#include "forge/SourceText.h"

namespace fs = std::filesystem;

namespace {

// Binary mode keeps line endings as they are on disk, so contents compare byte for byte. A file
// that cannot be opened gives an empty string, not a failure.
std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(OutputTree, RefusesPathsThatLeaveTheTreeAndSecondWrites) {
    forge::OutputTree tree;
    // Each entry breaks a different rule: empty, absolute, climbing out at the start or in the
    // middle, a "." segment, an empty segment, a trailing slash, a backslash. The last is a
    // well-formed path, refused for its name alone.
    const char* const bad[] = {"",        "/etc/passwd", "../x", "base/../../x",      "base/./x",
                               "base//x", "base/",       "a\\b", "forge-manifest.txt"};
    for (const char* p : bad) {
        std::string error;
        EXPECT_FALSE(tree.addText(p, "x", &error)) << p;
        EXPECT_FALSE(error.empty());
    }
    EXPECT_TRUE(tree.addText("base/data/a.data", "1"));
    std::string error;
    EXPECT_FALSE(tree.addText("base/data/a.data", "2", &error));
    EXPECT_NE(error.find("written twice"), std::string::npos);
    // The refused second write must not touch the first one's content: the byte is still '1', not
    // '2'.
    EXPECT_EQ(*tree.find("base/data/a.data"), std::vector<uint8_t>{'1'});
}

TEST(OutputTree, WritesOnlyWhatChangedAndRemovesOnlyItsOwnStaleFiles) {
    TempDir dir;
    const fs::path root = dir.path() / "assets";
    forge::OutputTree first;
    first.addText("base/data/keep.data", "same");
    first.addText("base/data/old.data", "old");
    ASSERT_TRUE(first.writeTo(root));
    // The temporary stream is closed at the end of this statement, so the file is on disk before
    // the second write. Neither tree holds this path, so no manifest lists it.
    std::ofstream(root / "base/data/mine.txt") << "not the compiler's";
    const auto keptTime = fs::last_write_time(root / "base/data/keep.data");

    forge::OutputTree second;
    second.addText("base/data/keep.data", "same");
    second.addText("base/data/new.data", "new");
    ASSERT_TRUE(second.writeTo(root));

    EXPECT_EQ(readAll(root / "base/data/keep.data"), "same");
    EXPECT_EQ(fs::last_write_time(root / "base/data/keep.data"), keptTime);
    EXPECT_EQ(readAll(root / "base/data/new.data"), "new");
    EXPECT_FALSE(fs::exists(root / "base/data/old.data"));
    EXPECT_TRUE(fs::exists(root / "base/data/mine.txt"));
    // One path per line, each ended by a newline. The removed old.data and the foreign mine.txt
    // are absent, and so is the manifest itself.
    EXPECT_EQ(readAll(root / forge::OutputTree::kManifest),
              "base/data/keep.data\nbase/data/new.data\n");
}

TEST(OutputTree, AManifestNamingPathsOutsideTheTreeRemovesNothingThere) {
    TempDir dir;
    const fs::path root = dir.path() / "assets";
    // The folder has to exist first, because an ofstream creates no directories.
    fs::create_directories(root);
    std::ofstream(dir.path() / "precious.txt") << "keep";
    // A manifest as an earlier build might have left it. Neither entry is in the new tree, so by
    // the stale-file rule alone both would be removed; "../precious.txt" read from root is the
    // file written just above.
    std::ofstream(root / forge::OutputTree::kManifest) << "../precious.txt\n/tmp\n";
    forge::OutputTree tree;
    tree.addText("base/a", "a");
    ASSERT_TRUE(tree.writeTo(root));
    EXPECT_TRUE(fs::exists(dir.path() / "precious.txt"));
}

// A write that fails half way (here the file size limit, as a full disk would) leaves the
// old tree and its manifest whole, names the file and the system's reason, and leaves no
// temporary file or new folder behind.
TEST(OutputTree, AFailedWriteLeavesTheOldTreeWholeAndNamesTheFileAndReason) {
    TempDir dir;
    const fs::path root = dir.path() / "assets";
    forge::OutputTree first;
    first.addText("base/data/a.data", "old a");
    first.addText("base/data/z.data", "old z");
    ASSERT_TRUE(first.writeTo(root));
    const std::string manifest = readAll(root / forge::OutputTree::kManifest);

    forge::OutputTree second;
    // One changed file is added before the one that fails and one after it, so replacing files one
    // at a time would show up in a.data or z.data below.
    second.addText("base/data/a.data", "new a");
    second.addText("base/new/big.data", std::string(200000, 'x'));  // over the limit below
    second.addText("base/data/z.data", "new z");
    int fds[2];
    // After the fork the child has its own copy of memory, so its error text can reach the parent
    // only through this pipe.
    ASSERT_EQ(pipe(fds), 0);
    // Empties the stdio buffers before the fork, so the child does not inherit a copy of pending
    // output.
    std::fflush(nullptr);
    // The size limit is set in a child because it lasts for the life of the process, and the
    // parent still has to write the same tree without it at the end.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        const rlimit limit{100000, 100000};
        signal(SIGXFSZ, SIG_IGN);  // the write then fails with EFBIG instead of a signal
        std::string error;
        // Exit code 1 means the limit could not be set or the write succeeded, 2 that the message
        // was not sent whole, 0 that the write failed as wanted. _exit skips destructors, so the
        // child does not clean up the parent's TempDir.
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0 || second.writeTo(root, &error))
            _exit(1);
        const ssize_t n = write(fds[1], error.data(), error.size());
        _exit(n == static_cast<ssize_t>(error.size()) ? 0 : 2);
    }
    // With the parent's own write end closed, read returns 0 if the child exits without sending
    // anything; left open, it would block for ever.
    close(fds[1]);
    char buf[1024] = {};
    const ssize_t n = read(fds[0], buf, sizeof buf - 1);
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the write did not fail";
    // read gives -1 on failure; the clamp to 0 keeps that from turning into a huge size_t.
    const std::string error(buf, static_cast<size_t>(std::max<ssize_t>(n, 0)));
    EXPECT_EQ(error,
              (root / "base/new/big.data").string() + ": cannot write the file: File too large");

    EXPECT_EQ(readAll(root / "base/data/a.data"), "old a");
    EXPECT_EQ(readAll(root / "base/data/z.data"), "old z");
    EXPECT_EQ(readAll(root / forge::OutputTree::kManifest), manifest);
    // Only big.data needed this folder, so it must be gone along with the file.
    EXPECT_FALSE(fs::exists(root / "base/new"));
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        EXPECT_EQ(e.path().string().find(".forge-tmp"), std::string::npos) << e.path();
    }
    // Without the limit the same tree goes in whole.
    ASSERT_TRUE(second.writeTo(root));
    EXPECT_EQ(readAll(root / "base/data/a.data"), "new a");
    EXPECT_EQ(fs::file_size(root / "base/new/big.data"), 200000u);
}

TEST(SourceText, SplitsWordsQuotesAndCommentsAndKeepsLineNumbers) {
    forge::Diagnostics diag;
    const auto text = forge::SourceText::parse(
        "f.txt", "# heading\n\n  city 1 name \"Apple Lane\"  # a comment\nrow 2 . ?#x\n\"\"\n",
        &diag);
    ASSERT_EQ(text.lines().size(), 3u);
    EXPECT_EQ(text.lines()[0].number, 3);
    EXPECT_EQ(text.lines()[0].words, (std::vector<std::string>{"city", "1", "name", "Apple Lane"}));
    EXPECT_EQ(text.lines()[1].words, (std::vector<std::string>{"row", "2", ".", "?#x"}))
        << "a '#' inside a word is part of it";
    // A quoted empty word is still a word, so this line is not taken as blank.
    EXPECT_EQ(text.lines()[2].words, (std::vector<std::string>{""}));
    EXPECT_TRUE(diag.ok());
    EXPECT_EQ(forge::quoteWord("Apple Lane"), "\"Apple Lane\"");
    // Unquoted, a leading '#' would start a comment and the word would be lost when read back.
    EXPECT_EQ(forge::quoteWord("#1"), "\"#1\"");
    EXPECT_EQ(forge::quoteWord("plain"), "plain");
}

TEST(SourceText, NumbersAreWholeAndInRange) {
    struct Case {
        const char* word;
        std::optional<int> value;
    };
    // 2147483647 is the largest int; one more gives no value instead of wrapping. Trailing
    // letters, a plus sign, a hex prefix and a leading space are refused too, so the whole word
    // must be the number.
    const Case cases[] = {{"0", 0},           {"-12", -12}, {"2147483647", 2147483647},
                          {"2147483648", {}}, {"12x", {}},  {"", {}},
                          {"+3", {}},         {"0x10", {}}, {" 1", {}}};
    for (const Case& c : cases) EXPECT_EQ(forge::parseInt(c.word), c.value) << c.word;

    forge::Diagnostics diag;
    const auto text = forge::SourceText::parse("f.txt", "moves 99\n");
    // Words count from 0 with the keyword first: word 1 is "99", outside 1 to 50, and word 2 is
    // past the end of the line. Each call adds its own diagnostic.
    EXPECT_FALSE(forge::wordInt(text, text.lines()[0], 1, "moves", 1, 50, diag));
    EXPECT_FALSE(forge::wordInt(text, text.lines()[0], 2, "moves", 1, 50, diag));
    ASSERT_EQ(diag.all().size(), 2u);
    EXPECT_EQ(diag.all()[0].text(), "f.txt:1: moves: expected a number from 1 to 50, got '99'");
    EXPECT_EQ(diag.all()[1].text(), "f.txt:1: moves: a number from 1 to 50 is missing");
}

}  // namespace

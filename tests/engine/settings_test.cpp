// The SQLite settings store: visibility, durability at flush, damaged files, default path.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/Log.h"
#include "engine/Settings.h"
#include "fixtures/TempDir.h"

namespace {

// The name ":memory:" asks SQLite for a private in-memory database, so this test leaves no file
// behind. Nothing is flushed here: a store must return its own pending values at once.
TEST(SqliteSettings, SetIsVisibleAtOnceAndDefaultsApply) {
    engine::SqliteSettings store(":memory:");
    EXPECT_EQ(store.getString("missing", "fallback"), "fallback");
    store.setString("k", "v1");
    EXPECT_EQ(store.getString("k", ""), "v1");
    store.setString("k", "v2");
    // The explicit length of 3 keeps the zero byte. Built from the literal alone, the string would
    // end at that byte and hold just "a".
    store.setString("bytes", std::string("a\0b", 3));
    EXPECT_EQ(store.getString("k", ""), "v2");
    EXPECT_EQ(store.getString("bytes", ""), std::string("a\0b", 3));
}

TEST(SqliteSettings, OnlyFlushedValuesAreSeenByAnotherConnection) {
    TempDir dir;
    engine::SqliteSettings writer(dir.file("s.db"));
    // The reader is open before the first write, so it has to pick up later commits from the other
    // connection, not just what the file held at opening.
    engine::SqliteSettings reader(dir.file("s.db"));
    writer.setString("gold", "10");
    writer.flush();
    writer.setString("gold", "20");  // not flushed yet
    EXPECT_EQ(reader.getString("gold", ""), "10");
    writer.flush();
    EXPECT_EQ(reader.getString("gold", ""), "20");
}

TEST(SqliteSettings, ValuesSurviveReopening) {
    TempDir dir;
    {
        engine::SqliteSettings store(dir.file("nested/folder/s.db"));
        store.setString("a", "1");
        // The flush comes before the scope closes the store, so the test does not rely on the
        // destructor to save anything.
        store.flush();
    }
    engine::SqliteSettings again(dir.file("nested/folder/s.db"));
    EXPECT_EQ(again.getString("a", ""), "1");
}

TEST(SqliteSettings, DamagedFileIsMovedAsideAndLogged) {
    TempDir dir;
    const std::string path = dir.file("s.db");
    {
        // The inner scope closes the stream, which puts the bytes in the file before the store
        // opens it.
        std::ofstream f(path, std::ios::binary);
        f << "this is not a database, just bytes that happen to be here............";
    }
    // The capture has to exist before the store, because the damage is found while the store is
    // being constructed.
    engine::ScopedLogCapture capture;
    engine::SqliteSettings store(path);
    EXPECT_TRUE(store.isOpen());
    EXPECT_TRUE(capture.log().contains("damaged"));
    EXPECT_TRUE(std::filesystem::exists(path + ".damaged"));  // kept for inspection
    store.setString("a", "1");
    store.flush();
    EXPECT_EQ(store.getString("a", ""), "1");
}

TEST(SqliteSettings, DefaultPathFollowsXdgDataHome) {
    const char* old = std::getenv("XDG_DATA_HOME");
    // The text is copied because setenv may invalidate the pointer from getenv. Afterwards the old
    // pointer serves just as a flag for whether the variable was set.
    std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
    EXPECT_EQ(engine::defaultSettingsPath(), "/tmp/xdg-test/orchard/settings.db");
    unsetenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (home) {
        EXPECT_EQ(engine::defaultSettingsPath(),
                  std::string(home) + "/.local/share/orchard/settings.db");
    }
    if (old) setenv("XDG_DATA_HOME", saved.c_str(), 1);
}

}  // namespace

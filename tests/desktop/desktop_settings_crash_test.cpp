// Kills the real desktop game in the middle of play, many times, and checks that its settings
// file (at the default place, $XDG_DATA_HOME/orchard/settings.db) still holds everything a
// flush had committed before the kill, and opens cleanly. What the game commits during play
// here is the lives record: each round leaves the player with 1 life 25 minutes ago, so the
// game's first frame grants 2 and saves; the kill then lands anywhere after that.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "DesktopProcess.h"
#include "data/LifeDB.h"
#include "engine/Services.h"
#include "engine/Settings.h"
#include "fixtures/TempDir.h"
#include "frame/SystemTime.h"
#include "testkit/FixtureTree.h"

namespace {

// Opens the store at path for the lifetime of the object, as the game's records see it.
class Store {
public:
    explicit Store(const std::string& path) : store_(path), use_(services(&store_)) {}
    engine::SqliteSettings& store() { return store_; }

private:
    static engine::Services services(engine::SettingsStore* s) {
        engine::Services out = engine::services();
        out.settings = s;
        return out;
    }
    engine::SqliteSettings store_;
    engine::ScopedServices use_;
};

TEST(DesktopSettingsCrash, AKillInMidPlayLosesNothingAFlushCommitted) {
    desktoptest::VirtualDisplay display;
    ASSERT_FALSE(display.display().empty()) << "Xvfb did not start";
    TempDir dir;
    std::string error;
    const std::string tree = dir.file("tree");
    ASSERT_TRUE(simtest::writeTree(simtest::fixtureTree(), tree, error)) << error;
    const std::string dataHome = dir.file("xdg");
    setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
    const std::string path = engine::defaultSettingsPath();
    ASSERT_EQ(path, dataHome + "/orchard/settings.db");
    std::mt19937 rng(20261225);

    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        {
            Store s(path);
            LifeDB::loadRMS();
            LifeDB::saveDecLifeRMS(LifeDB::getLife() - 1);
            LifeDB::saveSetLifeTimeRMS(SystemTime::curSystemYearSec() - 25 * 60);
        }
        desktoptest::Program game(
            {"--assets", tree, "--stage", "1", "--mute"},
            {"DISPLAY=" + display.display(), "SDL_AUDIODRIVER=dummy", "XDG_DATA_HOME=" + dataHome},
            dir.file("out" + std::to_string(round)), dir.file("err" + std::to_string(round)));
        // The first frame has granted the lives and its save has returned.
        ASSERT_TRUE(game.waitForError("first frame drawn")) << game.err();
        std::this_thread::sleep_for(std::chrono::milliseconds(rng() % 400));
        game.signal(SIGKILL);
        EXPECT_EQ(game.wait(), -1) << game.err();

        Store s(path);
        ASSERT_TRUE(s.store().isOpen());
        ASSERT_FALSE(std::filesystem::exists(path + ".damaged")) << "the file did not open cleanly";
        LifeDB::loadRMS();
        EXPECT_EQ(LifeDB::getLife(), 3);
        EXPECT_LE(SystemTime::curSystemYearSec() - LifeDB::getLifeTime(), 60);
    }
    unsetenv("XDG_DATA_HOME");
}

}  // namespace

// The real `orchard` program on a virtual display with no window manager, driven by a second X
// client as a player's keyboard and window manager would drive it: F11 typed through the XTEST
// extension puts the window in full screen (the X server's geometry of the window covers the
// screen, and the game's picture is the design area stretched onto the new size) and back;
// Escape, and the close request a window manager's close button sends, quit cleanly (exit 0,
// the outcome line, the settings store closed with its records).
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "DesktopProcess.h"
#include "data/LifeDB.h"
#include "engine/Services.h"
#include "engine/Settings.h"
#include "fixtures/RenderHarness.h"
#include "fixtures/TempDir.h"
#include "frame/SystemTime.h"
#include "sim/InputLog.h"
#include "sim/SimRun.h"
#include "testkit/FixtureTree.h"

// Last: Xlib's macros must not meet the game's headers.
#include "XDisplayClient.h"

namespace {

namespace fs = std::filesystem;

constexpr long kSeed = 7;
// The frame the game's picture is taken at after F11: two and a half seconds in, long after
// the toggle (typed as soon as the first frame is drawn) has taken effect, and before the
// headless run, with no touches to play, ends on the board waiting for a move.
constexpr long kShotFrame = 75;

// The game's store, opened as its records see it, for as long as the object lives.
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

// Mean colour of each cell of a cols x rows grid laid over the whole image.
std::vector<double> cellMeans(const RgbaImage& img, int cols, int rows) {
    std::vector<double> out(static_cast<size_t>(cols) * rows * 3, 0.0);
    std::vector<long> counts(static_cast<size_t>(cols) * rows, 0);
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) {
            const size_t cell = static_cast<size_t>(y * rows / img.height) * cols +
                                static_cast<size_t>(x * cols / img.width);
            const uint8_t* p = img.at(x, y);
            for (int c = 0; c < 3; ++c) out[cell * 3 + c] += p[c];
            ++counts[cell];
        }
    }
    for (size_t cell = 0; cell < counts.size(); ++cell)
        for (int c = 0; c < 3; ++c) out[cell * 3 + c] /= std::max(1L, counts[cell]);
    return out;
}

class WindowKeys : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = new TempDir;
        std::string error;
        tree_ = dir_->file("tree");
        ASSERT_TRUE(simtest::writeTree(simtest::fixtureTree(), tree_, error)) << error;
        // No touches: with an input log the game clock steps 1/30 s a frame, so frame
        // kShotFrame is the headless renderer's frame kShotFrame.
        noTouches_ = dir_->file("none.log");
        ASSERT_TRUE(sim::InputLog{}.save(noTouches_, error)) << error;
        sim::RunConfig c;
        c.assetRoot = tree_;
        c.stageId = simtest::kWinnableStage;
        c.seed = kSeed;
        c.maxFrames = kShotFrame;
        c.renderAt = kShotFrame;
        c.renderFile = dir_->file("headless.png");
        const sim::RunResult r = sim::runGame(c);
        ASSERT_TRUE(r.ok) << r.error;
        ASSERT_TRUE(r.rendered) << "the headless run ended at frame " << r.frames;
    }
    static void TearDownTestSuite() { delete dir_; }

    void SetUp() override {
        ASSERT_FALSE(display_.display().empty()) << "Xvfb did not start";
        ASSERT_TRUE(x_.connected());
        ASSERT_TRUE(x_.hasXTest()) << "the X server has no XTEST extension";
    }

    // A store where the player has 1 life, lost 25 minutes ago: the game's first frame grants
    // 2 and saves the lives record.
    static std::string storeWithOneLife(const std::string& name) {
        const std::string data = dir_->file("data-" + name);
        fs::create_directories(data);
        Store s(data + "/settings.db");
        LifeDB::loadRMS();
        LifeDB::saveDecLifeRMS(LifeDB::getLife() - 1);
        LifeDB::saveSetLifeTimeRMS(SystemTime::curSystemYearSec() - 25 * 60);
        return data;
    }

    // After a clean quit the store holds the lives the game granted (the player had 1), and
    // its connection was closed (closing the last connection folds the write-ahead log into
    // the file and removes it; a killed game leaves it behind). On the wall clock 25 minutes
    // give 2 lives; a run on an input log keeps the game's own clock, far from the stamp, and
    // is granted every life.
    static void expectStoreClosedWithLives(const std::string& data, int lives) {
        EXPECT_FALSE(fs::exists(data + "/settings.db-wal")) << "the store was not closed";
        Store s(data + "/settings.db");
        ASSERT_TRUE(s.store().isOpen());
        LifeDB::loadRMS();
        EXPECT_EQ(LifeDB::getLife(), lives);
    }

    std::unique_ptr<desktoptest::Program> start(const std::string& name,
                                                const std::vector<std::string>& extra) {
        std::vector<std::string> args = {
            "--assets", tree_, "--stage", "1", "--seed", std::to_string(kSeed), "--mute", "--json"};
        args.insert(args.end(), extra.begin(), extra.end());
        return std::make_unique<desktoptest::Program>(
            args,
            std::vector<std::string>{"DISPLAY=" + display_.display(), "SDL_AUDIODRIVER=dummy"},
            dir_->file(name + ".out"), dir_->file(name + ".err"));
    }

    static std::string outcome(const std::string& out) {
        const std::regex re("\"outcome\":\"([a-z]+)\"");
        std::smatch m;
        return std::regex_search(out, m, re) ? m[1].str() : "";
    }

    desktoptest::VirtualDisplay display_;
    desktoptest::XDisplayClient x_{display_.display()};
    static TempDir* dir_;
    static std::string tree_;
    static std::string noTouches_;
};
TempDir* WindowKeys::dir_ = nullptr;
std::string WindowKeys::tree_;
std::string WindowKeys::noTouches_;

TEST_F(WindowKeys, F11TogglesFullScreenStretchingTheDesignAreaAndEscapeQuits) {
    const std::string data = storeWithOneLife("f11");
    const std::string shot = dir_->file("fullscreen.png");
    auto game = start("f11", {"--size", "640x960", "--data-dir", data, "--input", noTouches_,
                              "--screenshot-at", std::to_string(kShotFrame), shot});
    ASSERT_TRUE(game->waitForError("first frame drawn")) << game->err();
    const Window w = x_.findWindowOf(game->pid());
    ASSERT_NE(w, 0u) << "no window of the game on the display";
    const desktoptest::WindowGeometry windowed = x_.geometry(w);
    ASSERT_EQ(windowed.width, 640);
    ASSERT_EQ(windowed.height, 960);
    const desktoptest::WindowGeometry screen{0, 0, x_.screenWidth(), x_.screenHeight()};

    x_.typeKey(w, XK_F11);
    EXPECT_TRUE(x_.waitForGeometry(w, screen))
        << "full screen is " << x_.geometry(w).width << "x" << x_.geometry(w).height << " at "
        << x_.geometry(w).x << "," << x_.geometry(w).y << "\n"
        << game->err();
    ASSERT_TRUE(game->waitForError("screenshot of frame")) << game->err();

    // The game drew the whole screen: its picture is the size of the screen, and it is the
    // headless renderer's picture of the same frame stretched onto it (compared cell by cell:
    // stretching is not pixel-exact, and a picture drawn at the old size or cropped differs in
    // most cells).
    const RgbaImage full = readPng(shot);
    ASSERT_EQ(full.width, screen.width);
    ASSERT_EQ(full.height, screen.height);
    const RgbaImage headless = readPng(dir_->file("headless.png"));
    ASSERT_EQ(headless.width, 640);
    const int cols = 16, rows = 24;
    const std::vector<double> a = cellMeans(full, cols, rows), b = cellMeans(headless, cols, rows);
    int differing = 0;
    for (size_t cell = 0; cell < a.size() / 3; ++cell) {
        for (int c = 0; c < 3; ++c) {
            if (std::abs(a[cell * 3 + c] - b[cell * 3 + c]) > 10) {
                ++differing;
                break;
            }
        }
    }
    EXPECT_LE(differing, cols * rows / 50)
        << "full screen " << shot << " against " << dir_->file("headless.png");

    // F11 again gives the window back its place and size.
    x_.typeKey(w, XK_F11);
    EXPECT_TRUE(x_.waitForGeometry(w, windowed))
        << "windowed again is " << x_.geometry(w).width << "x" << x_.geometry(w).height << "\n"
        << game->err();

    x_.typeKey(w, XK_Escape);
    EXPECT_EQ(game->wait(60), 0) << game->err();
    EXPECT_EQ(outcome(game->out()), "unfinished") << game->out();
    expectStoreClosedWithLives(data, LifeDB::kMaxLife);
}

TEST_F(WindowKeys, StartedInFullScreenF11GivesTheWindowItsSize) {
    auto game = start("start-full",
                      {"--size", "640x960", "--data-dir", dir_->file("data-sf"), "--fullscreen"});
    ASSERT_TRUE(game->waitForError("first frame drawn")) << game->err();
    const Window w = x_.findWindowOf(game->pid());
    ASSERT_NE(w, 0u);
    const desktoptest::WindowGeometry screen{0, 0, x_.screenWidth(), x_.screenHeight()};
    EXPECT_TRUE(x_.waitForGeometry(w, screen))
        << x_.geometry(w).width << "x" << x_.geometry(w).height;
    x_.typeKey(w, XK_F11);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (x_.geometry(w).width != 640 && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(x_.geometry(w).width, 640);
    EXPECT_EQ(x_.geometry(w).height, 960);
    x_.typeKey(w, XK_Escape);
    EXPECT_EQ(game->wait(60), 0) << game->err();
}

TEST_F(WindowKeys, TheWindowManagersCloseRequestQuitsCleanly) {
    const std::string data = storeWithOneLife("close");
    auto game = start("close", {"--size", "640x960", "--data-dir", data});
    ASSERT_TRUE(game->waitForError("first frame drawn")) << game->err();
    const Window w = x_.findWindowOf(game->pid());
    ASSERT_NE(w, 0u);
    ASSERT_TRUE(x_.askToClose(w)) << "the window does not take WM_DELETE_WINDOW";
    EXPECT_EQ(game->wait(60), 0) << game->err();
    EXPECT_EQ(outcome(game->out()), "unfinished") << game->out();
    expectStoreClosedWithLives(data, 3);
}

}  // namespace

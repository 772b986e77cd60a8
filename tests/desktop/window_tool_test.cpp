// The real `orchard` program in a window on a virtual display (Xvfb), playing a fixture
// stage from an input log whose swipe makes a line: the move is counted, the board ends as the
// simulator's does, and the window's picture of that frame matches the headless renderer's;
// the same log at other window sizes (one of another aspect ratio) hits the same pieces; a
// polite termination quits cleanly; wrong arguments are refused with a message.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "DesktopProcess.h"
#include "fixtures/RenderHarness.h"
#include "fixtures/TempDir.h"
#include "sim/InputLog.h"
#include "sim/SimRun.h"
#include "testkit/FixtureTree.h"

namespace {

constexpr long kSeed = 7;

std::string field(const std::string& json, const std::string& key) {
    const std::regex re("\"" + key + "\":(\"[^\"]*\"|-?[0-9]+)");
    std::smatch m;
    return std::regex_search(json, m, re) ? m[1].str() : "";
}

class DesktopWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = new TempDir;
        std::string error;
        tree_ = dir_->file("tree");
        ASSERT_TRUE(simtest::writeTree(simtest::fixtureTree(), tree_, error)) << error;

        // The greedy bot's first move on the winnable stage, as a finger made it.
        sim::RunConfig c;
        c.assetRoot = tree_;
        c.stageId = simtest::kWinnableStage;
        c.seed = kSeed;
        c.bot = "greedy";
        c.maxFrames = 400;
        const sim::RunResult bot = sim::runGame(c);
        ASSERT_TRUE(bot.ok) << bot.error;
        ASSERT_GE(bot.log.events.size(), 5u);
        log_ = new sim::InputLog;
        log_->events.assign(bot.log.events.begin(), bot.log.events.begin() + 5);
        ASSERT_EQ(log_->events.back().kind, sim::TouchEvent::Up);
        logFile_ = dir_->file("swipe.log");
        ASSERT_TRUE(log_->save(logFile_, error)) << error;
        frame_ = log_->events.back().frame + 45;  // the line gone, the pieces above fallen

        // The same input headless, drawn on Mesa: the picture and the board to match.
        c.bot.clear();
        c.events = log_->events;
        c.maxFrames = frame_;
        c.renderAt = frame_;
        c.renderFile = dir_->file("headless.png");
        reference_ = new sim::RunResult(sim::runGame(c));
        ASSERT_TRUE(reference_->ok) << reference_->error;
        ASSERT_EQ(reference_->movesUsed, 1);
        ASSERT_GT(reference_->score, 0);
    }
    static void TearDownTestSuite() {
        delete reference_;
        delete log_;
        delete dir_;
    }

    // Runs the program on the display; answers its exit status.
    int play(const std::vector<std::string>& extra, std::string& out, std::string& err,
             const std::string& name) {
        std::vector<std::string> args = {"--assets",   tree_,
                                         "--stage",    "1",
                                         "--seed",     std::to_string(kSeed),
                                         "--data-dir", dir_->file("data-" + name),
                                         "--mute"};
        args.insert(args.end(), extra.begin(), extra.end());
        desktoptest::Program p(args, env(), dir_->file(name + ".out"), dir_->file(name + ".err"));
        const int status = p.wait();
        out = p.out();
        err = p.err();
        return status;
    }
    std::vector<std::string> env() const {
        return {"DISPLAY=" + display_.display(), "SDL_AUDIODRIVER=dummy"};
    }

    desktoptest::VirtualDisplay display_;
    static TempDir* dir_;
    static std::string tree_;
    static sim::InputLog* log_;
    static std::string logFile_;
    static long frame_;
    static sim::RunResult* reference_;
};
TempDir* DesktopWindow::dir_ = nullptr;
std::string DesktopWindow::tree_;
sim::InputLog* DesktopWindow::log_ = nullptr;
std::string DesktopWindow::logFile_;
long DesktopWindow::frame_ = 0;
sim::RunResult* DesktopWindow::reference_ = nullptr;

TEST_F(DesktopWindow, ASwipeMakesALineAndTheWindowShowsWhatTheHeadlessRendererDraws) {
    ASSERT_FALSE(display_.display().empty()) << "Xvfb did not start";
    const std::string shot = dir_->file("window.png");
    std::string out, err;
    const int status =
        play({"--size", "640x960", "--input", logFile_, "--screenshot-at", std::to_string(frame_),
              shot, "--quit-after", std::to_string(frame_), "--json"},
             out, err, "window");
    ASSERT_EQ(status, 0) << err;
    // The move was counted and the board is the simulator's, piece for piece.
    EXPECT_EQ(field(out, "moves_used"), "1") << out;
    EXPECT_EQ(field(out, "score"), std::to_string(reference_->score)) << out;
    EXPECT_EQ(field(out, "hash"), "\"" + reference_->hash + "\"") << out;
    EXPECT_EQ(field(out, "frames"), std::to_string(frame_));
    EXPECT_NE(err.find("first frame drawn"), std::string::npos) << err;

    const RgbaImage window = readPng(shot);
    const RgbaImage headless = readPng(dir_->file("headless.png"));
    ASSERT_EQ(window.width, 640);
    ASSERT_EQ(window.height, 960);
    ASSERT_EQ(headless.width, 640);
    ASSERT_EQ(headless.height, 960);
    long differing = 0;
    for (int y = 0; y < 960; ++y) {
        for (int x = 0; x < 640; ++x) {
            const uint8_t* a = window.at(x, y);
            const uint8_t* b = headless.at(x, y);
            for (int ch = 0; ch < 3; ++ch) {
                if (std::abs(a[ch] - b[ch]) > 8) {
                    ++differing;
                    break;
                }
            }
        }
    }
    // Both are llvmpipe; only rounding at the edges of blended pictures may differ.
    EXPECT_LT(differing, 640 * 960 / 200)
        << "window " << shot << " against headless " << dir_->file("headless.png");
}

TEST_F(DesktopWindow, TheSameTouchesHitTheSamePiecesAtOtherWindowSizes) {
    ASSERT_FALSE(display_.display().empty()) << "Xvfb did not start";
    // Half size (the same 2:3) and a square window: the stretch differs per axis.
    for (const std::string size : {"320x480", "600x600"}) {
        SCOPED_TRACE(size);
        std::string out, err;
        const int status = play(
            {"--size", size, "--input", logFile_, "--quit-after", std::to_string(frame_), "--json"},
            out, err, "size-" + size);
        ASSERT_EQ(status, 0) << err;
        EXPECT_EQ(field(out, "moves_used"), "1") << out;
        EXPECT_EQ(field(out, "hash"), "\"" + reference_->hash + "\"") << out;
    }
}

TEST_F(DesktopWindow, TerminationQuitsCleanlyWithTheOutcome) {
    ASSERT_FALSE(display_.display().empty()) << "Xvfb did not start";
    desktoptest::Program p({"--assets", tree_, "--stage", "1", "--data-dir",
                            dir_->file("data-term"), "--mute", "--json"},
                           env(), dir_->file("term.out"), dir_->file("term.err"));
    ASSERT_TRUE(p.waitForError("first frame drawn")) << p.err();
    p.signal(SIGTERM);  // what closing the window or the session asks of a program
    EXPECT_EQ(p.wait(), 0) << p.err();
    EXPECT_EQ(field(p.out(), "outcome"), "\"unfinished\"") << p.out();
}

TEST(DesktopOptions, HelpAndWrongArgumentsAreAnswered) {
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* says;  // in the output or the error
    };
    const std::vector<Case> cases = {
        {{"--help"}, 0, "usage: orchard [options]"},
        {{"--stage", "nine"}, 2, "--stage wants a whole number from 1 to"},
        {{"--size", "640"}, 2, "--size wants WIDTHxHEIGHT"},
        {{"--screenshot-at", "5"}, 2, "--screenshot-at wants a frame and a file name"},
        {{"--frobnicate"}, 2, "unknown argument '--frobnicate'"},
        {{"--assets", "/no/such/tree"}, 1, "no asset tree at /no/such/tree"},
    };
    TempDir dir;
    for (const Case& c : cases) {
        desktoptest::Program p(c.args, {"DISPLAY="}, dir.file("out"), dir.file("err"));
        EXPECT_EQ(p.wait(), c.status) << c.args[0];
        EXPECT_NE((p.out() + p.err()).find(c.says), std::string::npos) << p.out() << p.err();
    }
}

}  // namespace

// The runner with real GL: the same run gives the same hash with the null and the real back
// end, and a rendered frame shows the board.
#include <gtest/gtest.h>

#include <regex>

#include "engine/Files.h"
#include "fixtures/RenderHarness.h"
#include "fixtures/TempDir.h"
#include "sim/SimRun.h"
#include "testkit/FixtureTree.h"

namespace {

TEST(SimBackends, NullAndRealGLGiveTheSameHashAndTheFrameShowsTheBoard) {
    engine::MemoryFiles files;
    simtest::putTree(simtest::fixtureTree(), files);
    sim::RunConfig c;
    c.files = &files;
    c.stageId = simtest::kWinnableStage;
    c.bot = "random";
    c.seed = 9;
    const sim::RunResult null = sim::runGame(c);
    ASSERT_TRUE(null.ok) << null.error;

    TempDir dir;
    c.realGL = true;
    c.renderAt = 80;
    c.renderFile = dir.file("frame.png");
    c.dumpAt = {80};
    const sim::RunResult real = sim::runGame(c);
    ASSERT_TRUE(real.ok) << real.error;
    EXPECT_TRUE(real.rendered);
    EXPECT_EQ(real.hash, null.hash);
    EXPECT_EQ(real.outcome, null.outcome);
    EXPECT_EQ(real.log.events, null.log.events);

    const RgbaImage frame = readPng(c.renderFile);
    ASSERT_EQ(frame.width, 640);
    ASSERT_EQ(frame.height, 960);
    // The background is dark green, and every standing piece of the board dumped at that frame
    // shows its colour at its place.
    const uint8_t* bg = frame.at(600, 480);
    EXPECT_EQ(bg[0], 0x20);
    EXPECT_EQ(bg[1], 0x40);
    ASSERT_EQ(real.dumps.size(), 1u);
    const std::regex piece(
        "\"color\":([0-9]+),\"row\":[0-9]+,\"col\":[0-9]+,\"x\":([0-9]+),\"y\":([0-9]+),"
        "\"action\":0,");
    const std::string& dump = real.dumps[0].second;
    const uint32_t colours[4] = {0, 0xE03030, 0x30C040, 0x3060E0};
    int checked = 0;
    for (auto it = std::sregex_iterator(dump.begin(), dump.end(), piece);
         it != std::sregex_iterator(); ++it) {
        const int color = std::stoi((*it)[1]);
        const int x = std::stoi((*it)[2]) - 42;
        const int y = 959 - (std::stoi((*it)[3]) + 170);
        ASSERT_TRUE(color >= 1 && color <= 3);
        const uint8_t* p = frame.at(x, y);
        const uint32_t rgb = (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
        EXPECT_EQ(rgb, colours[color]) << "piece at " << x << ", " << y;
        ++checked;
    }
    EXPECT_GE(checked, 15);
}

}  // namespace

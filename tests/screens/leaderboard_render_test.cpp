// The score board drawn on Mesa over the application fixture tree and its text font: row
// plates, panel and tabs, the heads, the rows with their shadows, the first three white to
// gold, the crowns, and the player's own row at the bottom.
#include <gtest/gtest.h>

#include "data/OutputStream.h"
#include "fixtures/RenderHarness.h"
#include "net/CmdManager.h"
#include "net/CmdTop.h"
#include "screens/TopScore.h"
#include "sprite/SpriteList.h"
#include "testkit/AppTree.h"
#include "testkit/FixtureTree.h"

namespace {

class LeaderboardRender : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        simtest::putTree(simtest::appTree(), harness->files());
        const simtest::Tree fixture = simtest::fixtureTree();
        const std::string font = "base/" + std::string(SpriteList::kFontPath);
        harness->files().put(font, fixture.at(font));
        SpriteList::reset();
        SpriteList::loadFont();
        SpriteList::loadUI();
        CmdTop::getInstance()->init("http://h/top");
    }
    void TearDown() override {
        CmdTop::getInstance()->clearLists();
        SpriteList::reset();
        RenderTest::TearDown();
    }

    // A score reply of n rows named A, B, C... and the player's own row.
    static void scoreReply(int n) {
        OutputStream out;
        out.writeInt(n);
        for (int i = 0; i <= n; ++i) {
            out.writeInt(0);
            out.writeInt(i < n ? i + 1 : 42);
            out.writeUTF(i < n ? std::string(3, static_cast<char>('A' + i)) : "ME");
            out.writeInt(i < n ? 9000 - 100 * i : 1234);
            out.writeUTF("");
        }
        InputStream in;
        in.open(out.bytes());
        CmdTop::getInstance()->recv(101, in);
    }

    // Whether a pixel of the logical box is bluish-free gold, or near white.
    static bool any(RgbaImage& frame, int x0, int y0, int x1, int y1, bool gold) {
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const uint8_t* p = frame.at(x, 959 - y);
                const bool isGold = p[0] > 200 && p[1] > 150 && p[2] < 150;
                const bool isWhite = p[0] > 230 && p[1] > 230 && p[2] > 230;
                if (gold ? isGold : isWhite)
                    return true;
            }
        }
        return false;
    }
};

TEST_F(LeaderboardRender, RowsShadowedFirstThreeWhiteToGoldOwnRowAtTheBottom) {
    scoreReply(20);
    TopScore board;
    board.draw();
    RgbaImage frame = harness->read(0, 0, 640, 960);
    writePng("leaderboard-score.png", frame);
    ASSERT_EQ(board.shownRows(), 14);
    // Row 0 (y 715) ends in gold; row 5 (y 515) has no gold, only white.
    EXPECT_TRUE(any(frame, 200, 705, 300, 725, true));
    EXPECT_FALSE(any(frame, 200, 505, 300, 525, true));
    EXPECT_TRUE(any(frame, 200, 505, 300, 525, false));
    // The fourteenth row (y 195) is the last of the list: white, no gold.
    EXPECT_TRUE(any(frame, 200, 188, 300, 202, false));
    EXPECT_FALSE(any(frame, 200, 188, 300, 202, true));
    // The player's own row at y 160, white to gold too.
    EXPECT_TRUE(any(frame, 240, 150, 300, 170, true));
}

}  // namespace

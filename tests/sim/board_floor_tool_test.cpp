// The board's floor drawn by the game with the built art on real GL: a stage of the content
// with a hole punched in the middle of its board shows the wooden rim inside the hole, where
// no piece ever stands (without the floor the wall behind the board shows there).
#include <gtest/gtest.h>

#include <cstdlib>

#include "assetkit/StageWriter.h"
#include "board/StageFile.h"
#include "data/InputStream.h"
#include "engine/Files.h"
#include "fixtures/RenderHarness.h"
#include "fixtures/TempDir.h"
#include "sim/SimRun.h"

namespace {

// How near a pixel of the frame is to an RGB colour: the largest channel difference.
int distance(const RgbaImage& frame, int x, int y, uint32_t rgb) {
    const uint8_t* p = frame.at(x, 959 - y);  // game y points up, rows go down
    int worst = 0;
    for (int k = 0; k < 3; ++k) {
        const int want = static_cast<int>((rgb >> (16 - 8 * k)) & 0xFF);
        worst = std::max(worst, std::abs(p[k] - want));
    }
    return worst;
}

TEST(BoardFloor, TheRimAroundAHoleIsDrawn) {
    const std::string built = std::string(ORCHARD_ASSET_DIR) + "/base/data/stage/104.ocg";
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(engine::readWholeFile(built, bytes, error)) << error;
    InputStream in;
    in.open(bytes);
    StageFile stage;
    ASSERT_TRUE(StageFile::read(in, stage, error)) << error;

    // The first cell from the board's middle whose four neighbours are cells becomes a hole.
    auto isCell = [&](int r, int c) {
        return r >= 0 && r < stage.rows && c >= 0 && c < stage.cols &&
               stage.cell(r, c) == StageFormat::kCell;
    };
    int hole = -1;
    for (int i = 0; i < stage.rows * stage.cols && hole < 0; ++i) {
        const int r = (stage.rows / 2 + i / stage.cols) % stage.rows, c = i % stage.cols;
        if (isCell(r, c) && isCell(r + 1, c) && isCell(r - 1, c) && isCell(r, c - 1) &&
            isCell(r, c + 1))
            hole = r * stage.cols + c;
    }
    ASSERT_GE(hole, 0) << "stage 104 has no inner cell to punch a hole in";
    const int hr = hole / stage.cols, hc = hole % stage.cols;
    stage.cell(hr, hc) = StageFormat::kNoCell;
    std::erase_if(stage.pieces,
                  [&](const StagePieceRecord& p) { return p.row == hr && p.col == hc; });

    TempDir dir;
    const std::vector<uint8_t> holed = assetkit::StageWriter::write(stage);
    ASSERT_TRUE(engine::writeWholeFile(dir.file("holed.ocg"), holed, error)) << error;
    sim::RunConfig config;
    config.assetRoot = ORCHARD_ASSET_DIR;
    config.stageFile = dir.file("holed.ocg");
    config.seed = 3;
    config.realGL = true;
    config.renderAt = 100;  // the tips have gone, nobody has touched the board
    config.renderFile = dir.file("frame.png");
    config.maxFrames = 101;
    const sim::RunResult r = sim::runGame(config);
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_TRUE(r.rendered);
    const RgbaImage frame = readPng(config.renderFile);
    ASSERT_EQ(frame.width, 640);

    // The hole's square on the screen, and the rim inside it: the strip along its left side
    // is the darker rim right of the cell beyond it, the one along its bottom the lit rim
    // above the cell below it (content/art/tools/floor.py's colours).
    const int left = hc * 66 - 42, bottom = hr * 66 + 170;
    EXPECT_LE(distance(frame, left + 3, bottom + 33, 0xB07442), 12);
    EXPECT_LE(distance(frame, left + 33, bottom + 3, 0xD9A66B), 12);
}

}  // namespace

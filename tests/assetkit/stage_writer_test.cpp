// The stage file writer, read back int by int: the section order, payload lengths by event
// kind, the map's row order and the six object lists.
#include <gtest/gtest.h>

#include "assetkit/StageWriter.h"
#include "data/InputStream.h"

using assetkit::StageModel;
using assetkit::StageWriter;

namespace {

std::vector<int> intsOf(const std::vector<uint8_t>& bytes) {
    InputStream in;
    in.open(bytes);
    std::vector<int> ints;
    while (!in.atEnd()) ints.push_back(in.readInt());
    EXPECT_FALSE(in.failed()) << "a stage file is a whole number of ints";
    return ints;
}

StageModel sampleStage() {
    StageModel s;
    s.header = 77;
    s.events = {{20, 0, {1, 0, 1, 0, 0, 2}},  // colour set
                {8, 5, {}},                   // no payload
                {4, 0, {10, 20, 30, 40, 50, 60}},
                {2, 0, {25}}};
    s.rows = 2;
    s.cols = 3;
    s.mapUnused1 = -1;
    s.mapUnused2 = 9;
    s.cells = {1, 2, 3, 4, 5, 6};
    s.timbers = {{1, 1, 1}, {3, 1, 2}};
    s.pieces = {{13, 1, 1, 0}, {1, 1, 2, 0}, {6, 1, 2, 42}};
    s.builders = {{1, 1, 1}};
    s.ice = {{1, 1, 2}};
    s.locks = {};
    s.doors = {{25, 1, 1}, {5, 1, 2}};
    return s;
}

TEST(StageWriter, WritesTheSectionsInReaderOrder) {
    std::string error;
    const auto bytes = StageWriter::write(sampleStage(), &error);
    ASSERT_FALSE(bytes.empty()) << error;
    const std::vector<int> expected = {
        77,                                              // header
        4,                                               // events
        20, 0,  1,  0,  1,  0,  0,  2,                   // kind 20: six flags
        8,  5,                                           // kind 8: two ints in all
        4,  0,  10, 20, 30, 40, 50, 60,                  // kind 4: eight ints in all
        2,  0,  25,                                      // swaps
        2,  3,  -1, 9,                                   // rows, cols, the unused pair
        1,  2,  3,  4,  5,  6,                           // row 0 columns 0..2, then row 1
        2,  1,  1,  1,  3,  1,  2,                       // timbers
        3,  13, 1,  1,  0,  1,  1,  2,  0, 6, 1, 2, 42,  // pieces: four ints each
        1,  1,  1,  1,                                   // builders
        1,  1,  1,  2,                                   // ice
        0,                                               // locks
        2,  25, 1,  1,  5,  1,  2,                       // doors
    };
    EXPECT_EQ(intsOf(bytes), expected);
    EXPECT_EQ(bytes[0], 0);
    EXPECT_EQ(bytes[3], 77) << "big-endian";
}

TEST(StageWriter, MapCellsGoRowZeroFirst) {
    StageModel s;
    s.rows = 2;
    s.cols = 3;
    s.cells.assign(6, 0);
    s.cell(0, 2) = 5;  // bottom row, last column
    s.cell(1, 0) = 7;  // second row, first column
    const auto ints = intsOf(StageWriter::write(s));
    // header, event count, rows, cols, two unused, then cells
    ASSERT_GE(ints.size(), 12u);
    EXPECT_EQ(std::vector<int>(ints.begin() + 6, ints.begin() + 12),
              (std::vector<int>{0, 0, 5, 7, 0, 0}));
}

TEST(StageWriter, PayloadLengthByKind) {
    const std::pair<int, int> lengths[] = {{1, 1},  {3, 1},  {4, 6},  {5, 1},  {6, 1},  {7, 0},
                                           {8, 0},  {9, 0},  {10, 1}, {17, 1}, {18, 1}, {19, 1},
                                           {20, 6}, {21, 0}, {0, 0},  {-3, 0}};
    for (auto [kind, length] : lengths) {
        EXPECT_EQ(StageWriter::payloadLength(kind), length) << "kind " << kind;
    }
}

TEST(StageWriter, RefusesModelsTheReaderWouldMisread) {
    struct Case {
        const char* name;
        void (*spoil)(StageModel&);
        const char* error;
    };
    const Case cases[] = {
        {"short colour payload", [](StageModel& s) { s.events[0].payload.pop_back(); },
         "event 0 of kind 20 has 5 payload values, needs 6"},
        {"payload on a kind without one", [](StageModel& s) { s.events[1].payload = {1}; },
         "event 1 of kind 8 has 1 payload values, needs 0"},
        {"missing cell", [](StageModel& s) { s.cells.pop_back(); },
         "the map has 5 cell codes, needs rows * cols = 6"},
        {"negative size", [](StageModel& s) { s.rows = -2; }, "negative map size"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StageModel s = sampleStage();
        c.spoil(s);
        std::string error;
        EXPECT_TRUE(StageWriter::write(s, &error).empty());
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace

// Fuzz target: the stage loader on arbitrary bytes, served through in-memory files. A stage
// that loads becomes a World and is deleted again; a refused one must leave both registries
// empty. Seeds are stages written by the stage writer: every kind of every list, random
// colours with entrances, and a bare board.
#include "FuzzTarget.h"

#include <array>

#include "assetkit/StageWriter.h"
#include "board/ObjControl.h"
#include "board/OpenWorld.h"
#include "board/World.h"
#include "engine/Log.h"
#include "engine/Services.h"
#include "rules/EventControl.h"
#include "sprite/SpriteList.h"

namespace {

// Stores the input as a stage file, loads it, and on success builds a World and calls its updata
// once, with log sink and services swapped for the run. The loader and the checks meet in static
// registries, so ObjControl::init precedes the load and the clears follow it. Seeds are StageModel
// values started by board and serialised by StageWriter.
class QuietLog : public engine::LogSink {
public:
    void write(const std::string&, const std::string&) override {}
};

// Row 0 and column 0 stay 0 and every other cell becomes 1: board(9, 9) has 81 cells, 64 of them
// 1, while board(2, 2) has a single 1 at (1, 1).
assetkit::StageModel board(int rows, int cols) {
    assetkit::StageModel s;
    s.rows = rows;
    s.cols = cols;
    s.cells.assign(static_cast<size_t>(rows * cols), 0);
    for (int r = 1; r < rows; ++r) {
        for (int c = 1; c < cols; ++c) s.cell(r, c) = 1;
    }
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QuietLog quiet;
    engine::LogSink* previous = engine::setLogSink(&quiet);
    engine::MemoryFiles files;
    files.put("base/data/stage/1.ocg", std::vector<uint8_t>(data, data + size));
    {
        engine::ScopedServices services({nullptr, nullptr, &files});
        ObjControl::init();
        const std::array<WorldBase*, 3> layers = OpenWorld::load("base/data/stage/1.ocg");
        // The first layer alone tells a loaded stage from a refused one. The World is local to
        // this branch, so its destructor runs before the registries are cleared below.
        if (layers[0] != nullptr) {
            World world(layers);
            world.updata();
        } else if (ObjControl::getObjCount() != 0 || !EventControl::getEventList().empty()) {
            __builtin_trap();
        }
        // The fuzzer calls this function many times in one process, so entries left in these
        // static registries could reach the next input.
        ObjControl::clear();
        EventControl::clear();
        SpriteList::reset();
    }
    engine::setLogSink(previous);
    return 0;
}

std::vector<std::vector<uint8_t>> orchardFuzzSeeds() {
    using assetkit::StageWriter;
    assetkit::StageModel every = board(9, 9);
    every.events = {{1, 0, {60000}},
                    {2, 0, {20}},
                    {4, 0, {1, 2, 3, 4, 5, 6}},
                    {10, 0, {12}},
                    {20, 0, {1, 1, 1, 1, 0, 0}},
                    {8, 0, {}},
                    {19, 0, {100}}};
    every.timbers = {{1, 1, 1}, {2, 1, 2}, {3, 1, 3}};
    const int kinds[] = {1, 2, 3, 4, 5, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 6};
    int i = 0;
    for (int kind : kinds) {
        // Seven pieces to a row: i runs from 0 to 18, so the last kind, 6, lands at row 3, column
        // 5, and no two share a cell.
        every.pieces.push_back({kind, 1 + i / 7, 1 + i % 7, 5});
        ++i;
    }
    every.builders = {{1, 8, 1}, {2, 8, 2}, {3, 8, 3}, {4, 8, 4}, {5, 1, 8}};
    every.ice = {{1, 1, 1}, {1, 7, 7}};
    every.locks = {{1, 1, 2}};
    every.doors = {{4, 5, 1}, {24, 6, 8}};

    assetkit::StageModel random = board(5, 5);
    random.events = {{20, 0, {1, 1, 0, 0, 0, 0}}};
    for (int c = 1; c < 5; ++c) random.pieces.push_back({13, 1, c, 0});
    random.builders = {{1, 4, 1}, {1, 4, 2}};

    return {StageWriter::write(every), StageWriter::write(random), StageWriter::write(board(2, 2))};
}

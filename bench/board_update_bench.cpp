// The cost of one board frame: ObjControl::updataObjList on a full 9 x 9 board at rest, on a
// 9 x 9 board while every column falls (a cascade after the bottom row went), and on a full
// 64 x 64 board at rest, in its first frame (every piece placed and asked to stand at once)
// and in the middle of a big cascade, a 64 x 64 frame (draw and update) with blasts of every
// kind in flight, and the frames after a whole board was set to detonate in turn. Boards are
// placed through the
// registry's builders with sprites written in memory; the clock is virtual, so the frames are
// those of a run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <ctime>
#include <memory>
#include <vector>

#include "assetkit/SpriteWriter.h"
#include "board/EventLayer.h"
#include "board/GameControl.h"
#include "board/INIT_OBJ_DATA.h"
#include "board/MapLayer.h"
#include "board/ObjControl.h"
#include "board/ObjLayer.h"
#include "board/World.h"
#include "engine/Clock.h"
#include "engine/Files.h"
#include "engine/Services.h"
#include "frame/SystemTime.h"
#include "frame/Util.h"
#include "graphics/GraphicsGL.h"
#include "pieces/actions/ActionData.h"
#include "pieces/buffs/TimeBombBuff.h"
#include "pieces/bullets/Blow.h"
#include "pieces/objects/GameObjBase.h"
#include "pieces/objects/JarObj.h"
#include "rules/ComboEvent.h"
#include "rules/EventControl.h"
#include "rules/OneJarScoreEvent.h"
#include "sprite/SpriteList.h"

namespace {

// Piece sprites: polygon-only motions (no pictures), as many frames as the game's fixtures.
assetkit::SpriteDescription pieceSprite() {
    assetkit::SpriteDescription d;
    int id = 100;
    for (const auto& [name, frames] : std::vector<std::pair<const char*, int>>{
             {"stand", 1}, {"touch", 2}, {"bounce", 2}, {"dead", 3}, {"birth", 1}}) {
        d.addItem(assetkit::SpriteItemType::MovieClip, id, name);
        std::vector<assetkit::SpriteFrameRecord> list(static_cast<size_t>(frames));
        for (auto& frame : list) frame.polygons.push_back(assetkit::squarePolygon(0, 0, 30));
        d.addFrames(id, std::move(list));
        ++id;
    }
    return d;
}

// Blast sprites as the rules fire them, motion "s1" of kBlastFrames frames, the reach drawn
// as the cells it covers (one square of half side 30 per cell, 66 units apart): the bomb's
// 3 x 3 (1021), the double bomb's 5 x 5 (1022), a row and a column beam across the whole
// board (1029, 1030) and the row bomb's second blast two cells up and down (1031); and the
// light a dying piece starts (1026), which reaches nothing.
constexpr int kBlastFrames = 4;

assetkit::SpriteDescription blastSprite(const std::vector<assetkit::SpritePolygonRecord>& shapes) {
    assetkit::SpriteDescription d;
    d.addItem(assetkit::SpriteItemType::MovieClip, 100, "s1");
    std::vector<assetkit::SpriteFrameRecord> list(static_cast<size_t>(kBlastFrames));
    for (auto& frame : list) frame.polygons = shapes;
    d.addFrames(100, std::move(list));
    return d;
}

std::vector<assetkit::SpritePolygonRecord> cellSquares(int radius) {
    std::vector<assetkit::SpritePolygonRecord> shapes;
    for (int r = -radius; r <= radius; ++r) {
        for (int c = -radius; c <= radius; ++c)
            shapes.push_back(assetkit::squarePolygon(c * 66, r * 66, 30));
    }
    return shapes;
}

void putBlastSprites(engine::MemoryFiles& files) {
    const int beam = 64 * 66;
    const std::vector<std::pair<int, std::vector<assetkit::SpritePolygonRecord>>> blasts = {
        {1021, cellSquares(1)},
        {1022, cellSquares(2)},
        {1029, {assetkit::rectPolygon(-beam, -30, beam, 30)}},
        {1030, {assetkit::rectPolygon(-30, -beam, 30, beam)}},
        {1031, {assetkit::squarePolygon(0, 132, 30), assetkit::squarePolygon(0, -132, 30)}},
        {1026, {}},  // the light a dying piece shows: no shape
    };
    for (const auto& [id, shapes] : blasts) {
        files.put("base/sprite/effect/" + std::to_string(id) + "/data.ofd",
                  assetkit::SpriteWriter::write(blastSprite(shapes)));
    }
}

class BenchBoard {
public:
    // rows x cols playable cells (plus the row and column 0 every stage has); `emptyRows`
    // bottom rows left without pieces.
    BenchBoard(int rows, int cols, int emptyRows) {
        engine::services().clock = &clock;
        engine::services().files = &files;
        SystemTime::restartRunClock();
        SpriteList::reset();
        const std::vector<uint8_t> sprite = assetkit::SpriteWriter::write(pieceSprite());
        for (int k = 0; k < 6; ++k) {
            files.put("base/sprite/chips/" + std::to_string(1000 + k) + "/data.ofd", sprite);
        }
        putBlastSprites(files);
        Util::seedRandom(1);
        ObjControl::init();
        const int r = rows + 1;
        const int c = cols + 1;
        std::vector<int> cells(static_cast<size_t>(r * c), 0);
        for (int row = 1; row < r; ++row) {
            for (int col = 1; col < c; ++col) cells[static_cast<size_t>(row * c + col)] = 1;
        }
        map = new MapLayer();
        map->init(r, c, 0, 0, cells);
        world = std::make_unique<World>(
            std::array<WorldBase*, 3>{new EventLayer(), map, new ObjLayer()});
        GameControl::setMap(map);
        EventControl::buildOneJarScore()->init(10, 20, 30, 40, 50, 60);
        EventControl::buildCombo()->init(100);
        // Rows alternate two colours and columns cycle four: no line anywhere.
        for (int row = rows; row > emptyRows; --row) {
            for (int col = 1; col <= cols; ++col) {
                INIT_OBJ_DATA data;
                const NPOINT* centre = map->gridToView(row, col);
                data.x = centre->x;
                data.y = centre->y;
                data.row = row;
                data.col = col;
                data.color = (row + 2 * col) % 4 + 2;
                data.map = map;
                ObjControl::buildJar()->init(data);
            }
        }
        ObjControl::updataObjArray();
    }

    ~BenchBoard() {
        world.reset();
        GameControl::setMap(nullptr);
        SpriteList::reset();
        engine::services() = engine::Services();
    }

    void frame() {
        ++frames;
        clock.advanceMicros(1000000 / 30);
        ObjControl::updataObjList(0);
    }

    // A frame as the game screen runs it: the board drawn (only counted, as headless play
    // draws), which is where blasts hit, then updated.
    // Answers the seconds the draw took.
    double drawnFrame() {
        ++frames;
        clock.advanceMicros(1000000 / 30);
        GraphicsGL::setCountOnly(true);
        const auto start = std::chrono::steady_clock::now();
        ObjControl::drawObjList();
        const std::chrono::duration<double> drawn = std::chrono::steady_clock::now() - start;
        GraphicsGL::setCountOnly(false);
        ObjControl::updataObjList(0);
        return drawn.count();
    }

    MapLayer* getMap() const { return map; }

private:
    engine::VirtualClock clock;
    engine::MemoryFiles files;
    std::unique_ptr<World> world;
    MapLayer* map = nullptr;
    int frames = 0;
};

void settleFrames(BenchBoard& board, int n) {
    for (int k = 0; k < n; ++k) board.frame();
}

void BM_UpdateAtRest9x9(benchmark::State& state) {
    BenchBoard board(9, 9, 0);
    settleFrames(board, 10);
    for (auto _ : state) board.frame();
    state.counters["pieces"] = ObjControl::getGameObjCount();
}
BENCHMARK(BM_UpdateAtRest9x9);

// Every piece above an empty bottom row falls: the frame of a cascade.
void BM_UpdateFalling9x9(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto board = std::make_unique<BenchBoard>(9, 9, 1);
        board->frame();  // the first requests: every piece starts falling
        state.ResumeTiming();
        board->frame();
        state.PauseTiming();
        board.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_UpdateFalling9x9);

void BM_UpdateAtRest64x64(benchmark::State& state) {
    BenchBoard board(63, 63, 0);
    settleFrames(board, 6);
    for (auto _ : state) board.frame();
    state.counters["pieces"] = ObjControl::getGameObjCount();
}
BENCHMARK(BM_UpdateAtRest64x64)->Unit(benchmark::kMillisecond);

// The first frame of a full 64 x 64 board: every piece starts its stand action, and with it
// its landing search, in the same frame.
void BM_FirstFrame64x64(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto board = std::make_unique<BenchBoard>(63, 63, 0);
        state.ResumeTiming();
        board->frame();
        state.PauseTiming();
        board.reset();
        state.ResumeTiming();
    }
    state.counters["pieces"] = 63 * 63;
}
BENCHMARK(BM_FirstFrame64x64)->Unit(benchmark::kMillisecond)->Iterations(5);

// A frame in the middle of a big cascade on a 64 x 64 board: the bottom 16 rows were empty,
// and after kCascadeFrames frames about a thousand pieces are falling over the standing ones.
constexpr int kCascadeEmptyRows = 16;
constexpr int kCascadeFrames = 60;

void BM_UpdateFalling64x64(benchmark::State& state) {
    int falling = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto board = std::make_unique<BenchBoard>(63, 63, kCascadeEmptyRows);
        settleFrames(*board, kCascadeFrames - 1);
        falling = 0;
        for (GameObjBase* q : ObjControl::getGameList())
            falling += q->getActionType() == ACTION_DROP;
        state.ResumeTiming();
        board->frame();
        state.PauseTiming();
        board.reset();
        state.ResumeTiming();
    }
    state.counters["pieces"] = 63 * (63 - kCascadeEmptyRows);
    state.counters["falling"] = falling;
}
BENCHMARK(BM_UpdateFalling64x64)->Unit(benchmark::kMillisecond)->Iterations(5);

// Fires blasts of every kind on the board, as in their first frame: a row and a column beam
// crossing the board through its middle (a row bomb swapped with a column bomb), a bomb and a
// row bomb combined (a 3 x 3 blast, three row beams and the second blast), a double bomb's
// 5 x 5, and the 3 x 3 blasts of 24 bombs of one colour going off together (a colourful piece
// swapped with a bomb). Answers how many blasts are in flight.
int fireBlasts(BenchBoard& board) {
    MapLayer* map = board.getMap();
    auto at = [&](int row, int col, int id) {
        const NPOINT* centre = map->gridToView(row, col);
        Blow::fire(id, centre->x, centre->y, map);
    };
    at(32, 32, 1029);
    at(32, 32, 1030);
    at(12, 40, 1021);
    for (const int row : {11, 12, 13}) at(row, 40, 1029);
    at(12, 40, 1031);
    at(50, 20, 1022);
    for (int k = 0; k < 24; ++k) at(3 + (k * 7) % 58, 3 + (k * 11) % 58, 1021);
    int blasts = 0;
    for (ObjBase* obj : ObjControl::getList()) blasts += obj->getType() == OBJ_BLOW;
    return blasts;
}

// `later` frames after the blasts' first are played first, untimed.
void blastFrames(benchmark::State& state, int later) {
    int blasts = 0;
    int dying = 0;
    double drawSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto board = std::make_unique<BenchBoard>(63, 63, 0);
        settleFrames(*board, 6);
        blasts = fireBlasts(*board);
        for (int k = 0; k < later; ++k) board->drawnFrame();
        state.ResumeTiming();
        drawSeconds += board->drawnFrame();
        state.PauseTiming();
        dying = 0;
        for (GameObjBase* q : ObjControl::getGameList()) dying += q->getActionType() == ACTION_DEAD;
        board.reset();
        state.ResumeTiming();
    }
    state.counters["pieces"] = 63 * 63;
    state.counters["blasts"] = blasts;
    // The pieces dying after the frame (those the blasts hit).
    state.counters["dying"] = dying;
    // The draw's share of the frame (where the blasts hit), in milliseconds per frame.
    state.counters["draw_ms"] =
        benchmark::Counter(drawSeconds * 1000.0 / static_cast<double>(state.iterations()));
}

// A 64 x 64 frame with those blasts in their first frame: the frame draws the board, where
// every blast hits what it reaches, and updates it (the pieces hit start dying). The counter
// draw_ms is the draw's share.
void BM_Blasts64x64(benchmark::State& state) {
    blastFrames(state, 0);
}
BENCHMARK(BM_Blasts64x64)->Unit(benchmark::kMillisecond)->Iterations(10);

// The blasts' second frame: the pieces they reached are dying (a blast skips those without a
// test), so the frame is their search for pieces and the exact tests of the living ones.
void BM_BlastsSecondFrame64x64(benchmark::State& state) {
    blastFrames(state, 1);
}
BENCHMARK(BM_BlastsSecondFrame64x64)->Unit(benchmark::kMillisecond)->Iterations(10);

// Two colourful pieces swapped together: every piece of the board is set to detonate in turn,
// one every 100 ms, so for minutes every frame updates 3969 pending detonations while a few
// pieces die and the ones above them fall. The frame timed is the slowest of the first
// kDetonationFrames (the counter mean_ms is their mean), the frame that sets them all included,
// in processor time of this thread, as the benchmark's own time is.
constexpr int kDetonationFrames = 300;

double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_DetonateInTurn64x64(benchmark::State& state) {
    double slowest = 0;
    double total = 0;
    for (auto _ : state) {
        auto board = std::make_unique<BenchBoard>(63, 63, 0);
        settleFrames(*board, 6);
        slowest = 0;
        total = 0;
        for (int k = 0; k < kDetonationFrames; ++k) {
            const double start = threadSeconds();
            if (k == 0)
                TimeBombBuff::detonateInTurn(ObjControl::getGameList());
            board->drawnFrame();
            const double took = threadSeconds() - start;
            slowest = std::max(slowest, took);
            total += took;
        }
        state.SetIterationTime(slowest);
    }
    state.counters["slowest_ms"] = benchmark::Counter(slowest * 1000.0);
    state.counters["mean_ms"] = benchmark::Counter(total * 1000.0 / kDetonationFrames);
    state.counters["pieces"] = 63 * 63;
}
BENCHMARK(BM_DetonateInTurn64x64)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

}  // namespace

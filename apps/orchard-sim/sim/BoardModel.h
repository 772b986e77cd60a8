// A small copy of the board that the lookahead bot can play on without touching the game:
// one cell per grid cell with the piece, its buffs, the grass, timber, doors and entrances,
// and the unfinished missions. It is read from the game's registry when the board is still.
//
// What the model does exactly as the game: which swaps are legal (both pieces swappable,
// a combination or a line for either piece), the match list each swapped piece removes and
// the special piece its line makes (line of four, corner, five). A differential test holds
// those to the game's own searches on the boards real games produce.
//
// What it only estimates, because the game decides it later from things the model cannot
// know: the colours entrances feed (new pieces are unknown and never match), the colour a
// colourful piece picks (the most common colour), rolls and portals (pieces fall straight
// down only), and the timing of blasts (all at once). The bot needs a fair ranking of moves,
// not the game's exact future.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sim {

enum class ModelKind : uint8_t {
    Hole,     // no cell
    Empty,    // a cell without a piece
    Unknown,  // a piece an entrance will feed: some colour, never matches in the model
    Jar,
    RowBomb,
    ColBomb,
    Bomb,
    Colorful,
    TimeBomb,
    Cherry,
    Black,
    Stone,
    Grass,
};

// The four special pieces.
inline bool isSpecialKind(ModelKind k) {
    return k == ModelKind::RowBomb || k == ModelKind::ColBomb || k == ModelKind::Bomb ||
           k == ModelKind::Colorful;
}

// The kinds that can be swapped and fall (the game's movable piece types).
inline bool isMovableKind(ModelKind k) {
    return k == ModelKind::Jar || isSpecialKind(k) || k == ModelKind::TimeBomb ||
           k == ModelKind::Cherry || k == ModelKind::Black || k == ModelKind::Unknown;
}

// Jars, specials and time bombs: the kinds whose removal breaks timber, grass and ice nearby.
inline bool isColourKind(ModelKind k) {
    return k == ModelKind::Jar || isSpecialKind(k) || k == ModelKind::TimeBomb ||
           k == ModelKind::Unknown;
}

struct ModelCell {
    ModelKind kind = ModelKind::Hole;
    int8_t color = 0;  // 1 to 6 for coloured pieces, 0 otherwise
    bool ice = false;
    bool lock = false;
    int8_t grass = 0;      // layers left, for Grass
    int8_t timber = 0;     // layers of timber under the cell
    int8_t countdown = 0;  // moves left, for TimeBomb
    bool door = false;     // a cherry door: a cherry standing here leaves the board
    bool entrance = false;
};

// What one move (with its cascade) did, as the bot values it.
struct ModelOutcome {
    int removed = 0;
    int colour[7] = {};  // pieces a colour mission counts, by colour
    int timber = 0;      // timber layers broken
    int grass = 0;       // grass layers broken
    int cherriesOut = 0;
    int cherryDrop = 0;  // rows the cherries came down
    int specialsMade = 0;
    int specialValue = 0;  // worth of the special pieces made (a colourful piece most)
    int blasts = 0;        // special pieces set off
    int shields = 0;       // ice and locks broken
    int timeBombsRemoved = 0;
    int cascades = 0;
    int blackRemoved = 0;
    int minCountdown = 99;  // the lowest time bomb countdown after the move (99: none)
    int useful = 0;         // what the unfinished missions gained, capped (a cherry counts 3)
    int score = 0;          // an estimate of the points
    int scoreGain = 0;      // of which the score mission still needed
    bool missionsDone = false;
};

struct ModelMove {
    int row = 0;
    int col = 0;
    int dir = 0;  // 0 up, 1 down, 2 left, 3 right
};

class BoardModel {
public:
    static constexpr int kMaxSize = 64;

    // The board the game has now (the registry, the map, the missions).
    static BoardModel fromGame();
    // An empty model of the given size; every cell a hole.
    BoardModel(int rows, int cols);

    int rows() const { return rowCount; }
    int cols() const { return colCount; }
    ModelCell& at(int row, int col) {
        return cells[static_cast<std::size_t>(row * colCount + col)];
    }
    const ModelCell& at(int row, int col) const {
        return cells[static_cast<std::size_t>(row * colCount + col)];
    }
    bool inside(int row, int col) const {
        return row > 0 && col > 0 && row < rowCount && col < colCount;
    }

    // Remaining counts of the unfinished missions (0 when done or absent).
    int needColour[7] = {};
    int needTimber = 0;
    int needGrass = 0;
    int needCherry = 0;
    int needScore = 0;
    int movesLeft = -1;  // -1: no move limit

    // Whether the piece can be swapped (a movable kind without ice or lock).
    bool canSwap(int row, int col) const;
    // Whether swiping (row, col) in `dir` is a combination of two pieces.
    bool combines(int row, int col, int dir) const;
    // The cells of the lines the piece from `from` makes standing at `to` (the other piece
    // in `from`), in the game's order: down, up, the piece itself; left, right, the piece
    // again. Empty when it makes no line.
    std::vector<int> lineCells(int fromRow, int fromCol, int toRow, int toCol) const;
    // The special piece a match list makes for its owner at (row, col), swiped in `dir`:
    // 0 none, 1 row bomb, 2 column bomb, 3 bomb, 4 colourful (the game's line types).
    int lineType(int row, int col, const std::vector<int>& list, int dir) const;

    std::vector<ModelMove> legalMoves() const;
    // Plays the swap and everything that follows it until the board settles; the missions'
    // remaining counts go down by what it did.
    ModelOutcome play(const ModelMove& move);

    int cellIndex(int row, int col) const { return row * colCount + col; }

private:
    void hit(int row, int col, ModelOutcome& out, std::vector<int>& blasts);
    void remove(int row, int col, ModelOutcome& out);
    void fire(int row, int col, ModelKind kind, int color, ModelOutcome& out,
              std::vector<int>& blasts);
    void resolveBlasts(std::vector<int>& blasts, ModelOutcome& out);
    void settle(ModelOutcome& out);
    bool cascadeOnce(ModelOutcome& out);
    int commonColour() const;
    void count(const ModelCell& c, ModelOutcome& out);

    int rowCount = 0;
    int colCount = 0;
    std::vector<ModelCell> cells;
    // Cells hit in the current step (each piece takes one hit per step, as a match or a blast
    // hits a piece once).
    std::vector<uint8_t> hitMark;
    // Grass and black sprites next to a removal, hit once the removals of the step are done.
    std::vector<int> pendingNeighbourHits;
    // Iced pieces next to a removal, whose ice ends once the hits of the step are done.
    std::vector<int> pendingNeighbourIce;
};

}  // namespace sim

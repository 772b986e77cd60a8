// The board model's estimate of what a swap sets off: the removals of its lines or its
// combination, blasts and their chains, what removals do to their neighbours, falls, refills
// from the entrances, cherries leaving, the cascade, and the missions' remaining counts.
#include <algorithm>

#include "board/GameControl.h"
#include "sim/BoardModel.h"

namespace sim {

namespace {

// Plays one swap on the model and adds up its effects in a ModelOutcome. play() sends the matched
// or blasted cells through hit(), which calls remove() and queues special pieces; resolveBlasts()
// fires that queue, and each blast may add to it. settle() then drops and refills the columns, and
// cascadeOnce() repeats the cycle for lines that form by themselves. hitMark gives each cell one
// hit until it is cleared for the next step, and the two pending lists hold a removal's effect on
// its neighbours until resolveBlasts() runs.
constexpr int kDirRow[4] = {1, -1, 0, 0};
// Must number the directions as the table behind legalMoves() does, since play() takes the dir of
// those moves.
constexpr int kDirCol[4] = {0, 0, -1, 1};

// Every number but 1 to 3 gives a colourful piece, so the caller must rule out 0, no special
// piece, beforehand.
ModelKind specialOf(int lineType) {
    switch (lineType) {
        case 1:
            return ModelKind::RowBomb;
        case 2:
            return ModelKind::ColBomb;
        case 3:
            return ModelKind::Bomb;
        default:
            return ModelKind::Colorful;
    }
}

// Weights for ranking moves, not points. cascadeOnce() has 25 and 60 written out for lines of four
// and five, so a change here belongs there too.
int specialWorth(ModelKind k) {
    switch (k) {
        case ModelKind::RowBomb:
        case ModelKind::ColBomb:
            return 25;
        case ModelKind::Bomb:
            return 35;
        case ModelKind::Colorful:
            return 60;
        default:
            return 0;
    }
}

// Blast records: cell index, kind and colour packed in one int.
int packBlast(int index, ModelKind kind, int color) {
    // Colour takes the low three bits, the kind the next five and the index the rest. A bomb (kind
    // 6) of colour 2 at index 40 becomes 10240 + 48 + 2 = 10290. resolveBlasts() undoes this with
    // the same widths.
    return (index << 8) | (static_cast<int>(kind) << 3) | color;
}

}  // namespace

void BoardModel::count(const ModelCell& c, ModelOutcome& out) {
    // The colour missions count jars and the three bombs, not colourful pieces or time bombs.
    if (c.kind == ModelKind::Jar || c.kind == ModelKind::RowBomb || c.kind == ModelKind::ColBomb ||
        c.kind == ModelKind::Bomb) {
        out.colour[c.color] += 1;
    }
}

// Takes the piece away but leaves what belongs to the cell: the remaining timber, the door and the
// entrance. It only queues the effect on neighbours, so resolveBlasts() must run afterwards.
void BoardModel::remove(int row, int col, ModelOutcome& out) {
    ModelCell& cell = at(row, col);
    // Both this and count() need the kind, so they come before it is overwritten with Empty.
    const bool colourPiece = isColourKind(cell.kind);
    count(cell, out);
    if (cell.kind == ModelKind::TimeBomb)
        ++out.timeBombsRemoved;
    if (cell.kind == ModelKind::Black)
        ++out.blackRemoved;
    ++out.removed;
    if (colourPiece && cell.timber > 0) {
        --cell.timber;
        ++out.timber;
    }
    cell.kind = ModelKind::Empty;
    cell.color = 0;
    cell.ice = cell.lock = false;
    if (!colourPiece)
        return;
    // A colour piece's removal breaks a grass layer, a neighbour's ice and black sprites next
    // to it.
    for (int d = 0; d < 4; ++d) {
        const int r = row + kDirRow[d];
        const int c = col + kDirCol[d];
        if (!inside(r, c))
            continue;
        ModelCell& n = at(r, c);
        // If a neighbour's ice ended right here, a later hit of the same step would find the piece
        // bare and remove it. A cell may be queued twice; its mark, or its ice being gone, makes
        // the second entry do nothing.
        if (n.kind == ModelKind::Grass || n.kind == ModelKind::Black) {
            pendingNeighbourHits.push_back(cellIndex(r, c));
        } else if (n.ice && isMovableKind(n.kind)) {
            pendingNeighbourIce.push_back(cellIndex(r, c));
        }
    }
}

void BoardModel::hit(int row, int col, ModelOutcome& out, std::vector<int>& blasts) {
    // Blast loops may run past the edge and leave it to this test to drop those cells.
    if (!inside(row, col))
        return;
    const int index = cellIndex(row, col);
    if (hitMark[static_cast<size_t>(index)] != 0)
        return;
    // Set before anything else happens, so blasts that reach each other cannot set off the same
    // piece twice and the chain ends.
    hitMark[static_cast<size_t>(index)] = 1;
    ModelCell& cell = at(row, col);
    if (cell.kind == ModelKind::Hole || cell.kind == ModelKind::Empty ||
        cell.kind == ModelKind::Stone)
        return;
    // One hit takes one shield, ice before lock, and the piece stays. A piece with both outlasts
    // two hits.
    if (cell.ice || cell.lock) {
        (cell.ice ? cell.ice : cell.lock) = false;
        ++out.shields;
        return;
    }
    switch (cell.kind) {
        // Hits do nothing to a cherry; it leaves only by a door, in settle().
        case ModelKind::Cherry:
            return;
        case ModelKind::Grass:
            ++out.grass;
            // Grass with two layers stays with one; the last layer empties the cell. It is counted
            // under grass, not under removed.
            if (--cell.grass <= 0) {
                cell.kind = ModelKind::Empty;
                cell.grass = 0;
            }
            return;
        case ModelKind::RowBomb:
        case ModelKind::ColBomb:
        case ModelKind::Bomb:
        case ModelKind::Colorful: {
            // Saved first, because remove() clears both and the blast record still needs them.
            const ModelKind kind = cell.kind;
            const int color = cell.color;
            remove(row, col, out);
            blasts.push_back(packBlast(index, kind, color));
            return;
        }
        default:
            remove(row, col, out);
            return;
    }
}

int BoardModel::commonColour() const {
    int counts[7] = {};
    for (const ModelCell& c : cells) {
        if ((c.kind == ModelKind::Jar || c.kind == ModelKind::TimeBomb) && c.color > 0)
            ++counts[c.color];
    }
    int best = 1;
    for (int k = 2; k <= 5; ++k) {
        // Only a larger count replaces the best, so a tie goes to the lower number, and a board
        // without coloured pieces gives 1.
        if (counts[k] > counts[best])
            best = k;
    }
    return best;
}

// The firing piece is already gone from its cell. The loops pay no heed to edges, shields or
// repeats, as hit() sorts those out: a bomb at row 1, column 1 asks for nine cells and reaches
// four.
void BoardModel::fire(int row, int col, ModelKind kind, int color, ModelOutcome& out,
                      std::vector<int>& blasts) {
    ++out.blasts;
    switch (kind) {
        case ModelKind::RowBomb:
            for (int c = 1; c < colCount; ++c) hit(row, c, out, blasts);
            break;
        case ModelKind::ColBomb:
            for (int r = 1; r < rowCount; ++r) hit(r, col, out, blasts);
            break;
        case ModelKind::Bomb:
            for (int r = row - 1; r <= row + 1; ++r)
                for (int c = col - 1; c <= col + 1; ++c) hit(r, c, out, blasts);
            break;
        case ModelKind::Colorful: {
            // A colourful piece made by play() has colour 0, so its target is chosen from the
            // board as it is when the piece fires.
            const int target = color > 0 ? color : commonColour();
            for (int r = 1; r < rowCount; ++r) {
                for (int c = 1; c < colCount; ++c) {
                    const ModelCell& cell = at(r, c);
                    if (cell.color == target && isColourKind(cell.kind))
                        hit(r, c, out, blasts);
                }
            }
            break;
        }
        default:
            break;
    }
}

void BoardModel::resolveBlasts(std::vector<int>& blasts, ModelOutcome& out) {
    // fire() adds to the list while it is being walked, so the loop uses an index and checks the
    // size again each round. It runs one round past the last blast when neighbours are still
    // waiting.
    for (size_t k = 0;
         k < blasts.size() || !pendingNeighbourHits.empty() || !pendingNeighbourIce.empty(); ++k) {
        // A removal acts on its neighbours once it is over, after the hits of its step: their
        // ice ends (unless a hit of the step already ended it), grass and black sprites take
        // a hit (one a step).
        while (!pendingNeighbourIce.empty()) {
            const int index = pendingNeighbourIce.back();
            pendingNeighbourIce.pop_back();
            ModelCell& cell = cells[static_cast<size_t>(index)];
            if (cell.ice && hitMark[static_cast<size_t>(index)] == 0) {
                // The cell's mark stays clear, so a later blast of the same step can still hit the
                // freed piece.
                cell.ice = false;
                ++out.shields;
            }
        }
        while (!pendingNeighbourHits.empty()) {
            const int index = pendingNeighbourHits.back();
            pendingNeighbourHits.pop_back();
            hit(index / colCount, index % colCount, out, blasts);
        }
        if (k >= blasts.size())
            break;
        // Copied out of the vector, because fire() may add records and move its storage.
        const int b = blasts[k];
        const int index = b >> 8;
        // For the record 10290 the shift by 8 gives index 40, the middle bits give kind 6 and the
        // low bits colour 2.
        fire(index / colCount, index % colCount, static_cast<ModelKind>((b >> 3) & 31), b & 7, out,
             blasts);
    }
    blasts.clear();
}

// Lets pieces fall, feeds the entrances and takes out cherries, column by column. Only a cherry
// leaving opens a new gap, so only that calls for another pass, up to four in all.
void BoardModel::settle(ModelOutcome& out) {
    for (int pass = 0; pass < 4; ++pass) {
        bool cherryLeft = false;
        for (int c = 1; c < colCount; ++c) {
            // Straight falls: each empty cell takes the nearest piece above it that may fall,
            // over empty cells only; a hole or a fixed piece ends the search.
            for (int r = 1; r < rowCount; ++r) {
                if (at(r, c).kind != ModelKind::Empty)
                    continue;
                for (int s = r + 1; s < rowCount; ++s) {
                    ModelCell& above = at(s, c);
                    if (above.kind == ModelKind::Empty)
                        continue;
                    if (isMovableKind(above.kind) && !above.ice && !above.lock) {
                        ModelCell& target = at(r, c);
                        // Timber, door and entrance stay with the cell, so they are saved before
                        // the copy of the falling piece overwrites them; the cell it came from
                        // gets the same care below.
                        const int8_t timber = target.timber;
                        const bool door = target.door;
                        const bool entrance = target.entrance;
                        if (above.kind == ModelKind::Cherry)
                            out.cherryDrop += s - r;
                        target = above;
                        target.timber = timber;
                        target.door = door;
                        target.entrance = entrance;
                        const int8_t t2 = above.timber;
                        const bool d2 = above.door;
                        const bool e2 = above.entrance;
                        above = ModelCell();
                        above.kind = ModelKind::Empty;
                        above.timber = t2;
                        above.door = d2;
                        above.entrance = e2;
                    }
                    break;
                }
            }
            // Entrances feed the empty cells below them with pieces of unknown colour.
            bool fed = false;
            // Goes from the top down and carries the feed through empty cells. An entrance in row
            // 8 with rows 8 to 6 empty fills all three; a piece or a hole stops it. An entrance
            // with a piece in its own cell feeds nothing.
            for (int r = rowCount - 1; r >= 1; --r) {
                ModelCell& cell = at(r, c);
                if (cell.kind == ModelKind::Hole) {
                    fed = false;
                    continue;
                }
                if (cell.entrance)
                    fed = true;
                if (cell.kind == ModelKind::Empty) {
                    if (fed)
                        cell.kind = ModelKind::Unknown;
                } else {
                    fed = false;
                }
            }
            for (int r = 1; r < rowCount; ++r) {
                ModelCell& cell = at(r, c);
                if (cell.kind == ModelKind::Cherry && cell.door) {
                    cell.kind = ModelKind::Empty;
                    ++out.cherriesOut;
                    // The door cell is now empty after this column's falls, so another pass is
                    // needed to fill it.
                    cherryLeft = true;
                }
            }
        }
        if (!cherryLeft)
            return;
    }
}

// Marks all lines on the settled board before hitting any, so a cell shared by a row and a column
// is removed once and the first removal cannot break up the second line. Returns false, with the
// board untouched, when there is no line.
bool BoardModel::cascadeOnce(ModelOutcome& out) {
    std::vector<uint8_t> inLine(cells.size(), 0);
    bool any = false;
    auto colourAt = [&](int r, int c) {
        const ModelCell& cell = at(r, c);
        // Colour 0 stands for cells that cannot match, unknown pieces included. Ice and locks are
        // not looked at, so shielded pieces still count towards a line.
        return isColourKind(cell.kind) && cell.kind != ModelKind::Unknown ? cell.color : 0;
    };
    // The first round scans columns from bottom to top, the second rows from left to right.
    for (int horizontal = 0; horizontal < 2; ++horizontal) {
        const int outer = horizontal ? rowCount : colCount;
        const int inner = horizontal ? colCount : rowCount;
        for (int o = 1; o < outer; ++o) {
            int start = 1;
            while (start < inner) {
                const int color = horizontal ? colourAt(o, start) : colourAt(start, o);
                int end = start + 1;
                while (end < inner && (horizontal ? colourAt(o, end) : colourAt(end, o)) == color)
                    ++end;
                // Neighbouring empty cells form runs of colour 0, which the first test keeps out.
                if (color > 0 && end - start >= GameControl::kMinLine) {
                    any = true;
                    // A longer line only adds to the totals. No special piece is put on the board,
                    // unlike the swapped pieces' lines in play().
                    if (end - start >= 4) {
                        ++out.specialsMade;
                        out.specialValue += end - start >= 5 ? 60 : 25;
                    }
                    for (int k = start; k < end; ++k)
                        inLine[static_cast<size_t>(horizontal ? cellIndex(o, k)
                                                              : cellIndex(k, o))] = 1;
                }
                start = end;
            }
        }
    }
    if (!any)
        return false;
    ++out.cascades;
    // Each cascade is a new step; with the old marks, cells hit earlier could not be hit again.
    std::fill(hitMark.begin(), hitMark.end(), 0);
    std::vector<int> blasts;
    for (size_t k = 0; k < inLine.size(); ++k) {
        if (inLine[k] != 0)
            hit(static_cast<int>(k) / colCount, static_cast<int>(k) % colCount, out, blasts);
    }
    // Blast records name cells, so they must all fire before settle() moves pieces to other cells.
    resolveBlasts(blasts, out);
    settle(out);
    return true;
}

// A swap that canSwap() refuses returns the default outcome and changes nothing. Whether the swap
// matches anything is not checked: one without a line or combination would still be carried out
// and use up a move, so moves should come from legalMoves().
ModelOutcome BoardModel::play(const ModelMove& move) {
    ModelOutcome out;
    const int r1 = move.row;
    const int c1 = move.col;
    const int r2 = r1 + kDirRow[move.dir];
    const int c2 = c1 + kDirCol[move.dir];
    if (!canSwap(r1, c1) || !canSwap(r2, c2))
        return out;
    std::fill(hitMark.begin(), hitMark.end(), 0);
    std::vector<int> blasts;

    if (combines(r1, c1, move.dir)) {
        // Copies, not references, because remove() empties both cells while their kinds and
        // colours are still needed.
        ModelCell a = at(r1, c1);
        ModelCell b = at(r2, c2);
        // The two pieces go; what they set off is centred on the cell swiped into.
        hitMark[static_cast<size_t>(cellIndex(r1, c1))] = 1;
        hitMark[static_cast<size_t>(cellIndex(r2, c2))] = 1;
        remove(r1, c1, out);
        remove(r2, c2, out);
        // The pair's effect is played out directly below and never queued, so fire() does not
        // count these two.
        out.blasts += 2;
        const bool aColorful = a.kind == ModelKind::Colorful;
        const bool bColorful = b.kind == ModelKind::Colorful;
        // The arguments are half widths: (0, 0) hits one row and one column through the target
        // cell, (1, 1) three of each.
        auto lines = [&](int rowsHalf, int colsHalf) {
            for (int dr = -rowsHalf; dr <= rowsHalf; ++dr)
                for (int c = 1; c < colCount; ++c) hit(r2 + dr, c, out, blasts);
            for (int dc = -colsHalf; dc <= colsHalf; ++dc)
                for (int r = 1; r < rowCount; ++r) hit(r, c2 + dc, out, blasts);
        };
        if (aColorful && bColorful) {
            // Every cell takes a single hit, so shielded pieces lose one shield and stay.
            for (int r = 1; r < rowCount; ++r)
                for (int c = 1; c < colCount; ++c) hit(r, c, out, blasts);
        } else if (aColorful || bColorful) {
            const ModelCell& other = aColorful ? b : a;
            const int color = other.color > 0 ? other.color : commonColour();
            // With a special partner, unshielded jars of its colour change into its kind just
            // before they are hit, so that hit() queues a blast for each. With a jar or a time
            // bomb they are simply hit.
            const ModelKind turnInto = isSpecialKind(other.kind) ? other.kind : ModelKind::Jar;
            for (int r = 1; r < rowCount; ++r) {
                for (int c = 1; c < colCount; ++c) {
                    ModelCell& cell = at(r, c);
                    if (cell.color != color || !isColourKind(cell.kind))
                        continue;
                    if (turnInto != ModelKind::Jar && cell.kind == ModelKind::Jar && !cell.ice &&
                        !cell.lock)
                        cell.kind = turnInto;
                    hit(r, c, out, blasts);
                }
            }
        } else {
            const bool aBomb = a.kind == ModelKind::Bomb;
            const bool bBomb = b.kind == ModelKind::Bomb;
            if (aBomb && bBomb) {
                // Two bombs together reach two cells each way, a 5 by 5 square.
                for (int r = r2 - 2; r <= r2 + 2; ++r)
                    for (int c = c2 - 2; c <= c2 + 2; ++c) hit(r, c, out, blasts);
            } else if (aBomb || bBomb) {
                lines(1, 1);
            } else {
                lines(0, 0);
            }
        }
        resolveBlasts(blasts, out);
    } else {
        // Both lists must be made before the swap, since lineCells() reads the old board and swaps
        // the two pieces in its head.
        std::vector<int> first = lineCells(r1, c1, r2, c2);
        std::vector<int> second = lineCells(r2, c2, r1, c1);
        std::swap(at(r1, c1), at(r2, c2));
        // The line above swapped whole cells; this one and the next two swap back what belongs to
        // the cell and not to the piece.
        std::swap(at(r1, c1).timber, at(r2, c2).timber);
        std::swap(at(r1, c1).door, at(r2, c2).door);
        std::swap(at(r1, c1).entrance, at(r2, c2).entrance);
        // Each swapped piece removes its own line; a jar or time bomb whose line is a four,
        // a corner or a five becomes that special piece in its cell.
        const int opposite = move.dir ^ 1;
        // The partner travels the opposite way: the XOR turns 0 into 1 and 2 into 3, and back.
        struct Owner {
            int row, col, dir;
            const std::vector<int>* list;
        } owners[2] = {{r2, c2, move.dir, &first}, {r1, c1, opposite, &second}};
        for (const Owner& o : owners) {
            if (o.list->empty())
                continue;
            const int type = lineType(o.row, o.col, *o.list, o.dir);
            ModelCell& owner = at(o.row, o.col);
            const int index = cellIndex(o.row, o.col);
            if (type > 0 && (owner.kind == ModelKind::Jar || owner.kind == ModelKind::TimeBomb) &&
                hitMark[static_cast<size_t>(index)] == 0) {
                // Marked before the line's cells are hit below, or the new special piece would be
                // removed along with its own line.
                hitMark[static_cast<size_t>(index)] = 1;
                const int color = owner.color;
                // The old piece still counts as removed, with its timber and neighbour effects,
                // before the special piece takes its cell.
                remove(o.row, o.col, out);
                ModelCell& made = at(o.row, o.col);
                made.kind = specialOf(type);
                made.color = static_cast<int8_t>(type == 4 ? 0 : color);
                ++out.specialsMade;
                out.specialValue += specialWorth(made.kind);
            }
            // A crossing cell is in the list twice; the mark lets only its first hit work.
            for (int cell : *o.list) hit(cell / colCount, cell % colCount, out, blasts);
        }
        // Needed even when no special piece was hit, because this call also works off the waiting
        // neighbours.
        resolveBlasts(blasts, out);
    }
    settle(out);
    // Follows at most six cascades, so lines still standing after that are left on the board.
    for (int k = 0; k < 6 && cascadeOnce(out); ++k) {
    }
    // The move spends a swap and a tick of every time bomb's countdown.
    if (movesLeft > 0)
        --movesLeft;
    out.minCountdown = 99;
    for (ModelCell& cell : cells) {
        if (cell.kind != ModelKind::TimeBomb)
            continue;
        // Stops at 0, so a bomb that had one move left reports a minCountdown of 0.
        if (cell.countdown > 0)
            --cell.countdown;
        out.minCountdown = std::min<int>(out.minCountdown, cell.countdown);
    }
    // What the unfinished missions gain, each capped at what it still needs.
    for (int k = 1; k <= 6; ++k) {
        // Five red pieces against a need of three gain 3 and leave a need of 0.
        const int gain = std::min(out.colour[k], needColour[k]);
        out.useful += gain;
        needColour[k] -= gain;
    }
    const int timber = std::min(out.timber, needTimber);
    const int grass = std::min(out.grass, needGrass);
    const int cherries = std::min(out.cherriesOut, needCherry);
    out.useful += timber + grass + 3 * cherries;
    needTimber -= timber;
    needGrass -= grass;
    needCherry -= cherries;
    // Three pieces and one broken ice give 75 + 135 = 210. Special pieces made and the number of
    // cascades add nothing here.
    out.score = out.removed * 25 + out.shields * 135 + out.grass * 80 + out.cherriesOut * 250;
    const int scoreGain = std::min(out.score, needScore);
    needScore -= scoreGain;
    out.scoreGain = scoreGain;
    // Missions that are absent need 0, so a board without missions counts as done after any swap
    // that was played.
    out.missionsDone = needTimber == 0 && needGrass == 0 && needCherry == 0 && needScore == 0;
    for (int k = 1; k <= 6; ++k) out.missionsDone = out.missionsDone && needColour[k] == 0;
    return out;
}

}  // namespace sim

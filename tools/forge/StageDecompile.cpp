// Stage files back into text: reading them with the game's reader, and the writer of the
// canonical source form.
#include <algorithm>
#include <sstream>

#include "board/StageFile.h"
#include "data/InputStream.h"
#include "forge/StageGrid.h"
#include "forge/StageNames.h"
#include "forge/StageSource.h"

namespace forge {

std::optional<assetkit::StageModel> readStageFile(const std::vector<uint8_t>& bytes,
                                                  std::string* error, size_t* trailing) {
    if (bytes.empty()) {
        if (error)
            *error = "the file is empty";
        return std::nullopt;
    }
    // The game's own reader, so that forge takes exactly the files the game takes.
    InputStream in;
    in.open(bytes);
    assetkit::StageModel m;
    std::string why;
    if (!StageFile::read(in, m, why)) {
        if (error)
            *error = why;
        return std::nullopt;
    }
    // Bytes left after the stage are not an error here; their count goes to the caller, and it is
    // set only when the read succeeded.
    if (trailing)
        *trailing = static_cast<size_t>(in.remaining());
    return m;
}

namespace {

using namespace StageFormat;

// A keyword line is chosen only when the payload lies in the range tested for that keyword. A case
// that breaks out of the switch ends at the raw event line, which spells out the kind, the
// reserved value and the payload.
std::string eventLine(const assetkit::StageEventRecord& e) {
    const std::vector<int>& p = e.payload;
    auto allAtLeast = [&](int min) {
        return std::all_of(p.begin(), p.end(),
                           [min](int v) { return v >= min && v <= kStageSourceMax; });
    };
    if (e.reserved == 0) {
        switch (e.kind) {
            case kEventTime:
                // The text holds thousands, so the value must divide evenly: 90000 becomes "time
                // 90", while 90500 goes to the raw line.
                if (p[0] > 0 && p[0] % 1000 == 0 && p[0] / 1000 <= kStageSourceMax / 1000)
                    return "time " + std::to_string(p[0] / 1000);
                break;
            case kEventSwaps:
                if (allAtLeast(1))
                    return "moves " + std::to_string(p[0]);
                break;
            case kEventExp:
            case kEventCombo:
            case kEventThreeStar:
            case kEventRewardGold: {
                const char* key = e.kind == kEventExp         ? "exp"
                                  : e.kind == kEventCombo     ? "combo"
                                  : e.kind == kEventThreeStar ? "stars"
                                                              : "gold";
                if (allAtLeast(0))
                    return std::string(key) + " " + std::to_string(p[0]);
                break;
            }
            case kEventScores:
                if (allAtLeast(0)) {
                    std::string s = "scores";
                    for (int v : p) s += " " + std::to_string(v);
                    return s;
                }
                break;
            case kEventColors: {
                std::string s = "colours";
                bool flagsOnly = true;
                for (size_t i = 0; i < p.size(); ++i) {
                    flagsOnly = flagsOnly && (p[i] == 0 || p[i] == 1);
                    // The position in the payload is the colour: flags 1, 0, 1 name colours 1 and
                    // 3.
                    if (p[i] == 1)
                        s += std::string(" ") + colourName(static_cast<int>(i) + 1);
                }
                // With no flag set the line would be a bare "colours", and a flag other than 0 or
                // 1 has no name, so both go to the raw line.
                if (flagsOnly && s != "colours")
                    return s;
                break;
            }
            default:
                if (missionName(e.kind) && allAtLeast(1)) {
                    return std::string("mission ") + missionName(e.kind) + " " +
                           std::to_string(p[0]);
                }
        }
    }
    std::string s = "event " + std::to_string(e.kind) + " " + std::to_string(e.reserved);
    for (int v : p) s += " " + std::to_string(v);
    return s;
}

using CellList = std::vector<assetkit::StageCellRecord>;

// Whether a list's records stand one per cell on the board in the grid's reading order (top
// row first, columns left to right) with kinds `fits` accepts, so the grid can hold them.
template <typename Record, typename Fits>
bool inGridOrder(const std::vector<Record>& list, const assetkit::StageModel& m, Fits fits) {
    int last = -1;  // reading position of the previous record
    for (const Record& r : list) {
        // The bounds are tested before fits runs, because the ice and lock tests index the grid
        // with the record's row and column.
        if (r.row < 0 || r.row >= m.rows || r.col < 0 || r.col >= m.cols || !fits(r)) {
            return false;
        }
        // The grid text carries no record order, so a list in another order has to stay raw. On a
        // 9 x 9 board, row 8 column 0 is position 0 and row 7 column 2 is position 11. Requiring a
        // strict rise also turns away two records on one cell.
        const int position = (m.rows - 1 - r.row) * m.cols + r.col;
        if (position <= last)
            return false;
        last = position;
    }
    return true;
}

std::string pad(const std::string& s, size_t width) {
    return s.size() >= width ? s : s + std::string(width - s.size(), ' ');
}

std::string writeText(const assetkit::StageModel& m, bool useGrid) {
    std::vector<GridCell> grid(static_cast<size_t>(m.rows * m.cols));
    auto at = [&](int r, int c) -> GridCell& { return grid[static_cast<size_t>(r * m.cols + c)]; };

    // cellToken itself decides whether a piece can be written, so this test cannot drift from the
    // token rules. One piece without a token, such as a time bomb with a countdown of 1000000,
    // sends the whole list to raw lines.
    const bool piecesInGrid =
        useGrid && inGridOrder(m.pieces, m, [&](const assetkit::StagePieceRecord& p) {
            GridCell probe;
            probe.isCell = true;
            probe.pieceKind = p.kind;
            probe.pieceParam = p.param;
            return cellToken(probe).has_value();
        });
    // Pieces must be in the grid before the plans below are built, because onPiece looks there to
    // accept ice and locks.
    if (piecesInGrid) {
        for (const auto& p : m.pieces) {
            at(p.row, p.col).pieceKind = p.kind;
            at(p.row, p.col).pieceParam = p.param;
        }
    }
    auto onPiece = [&](const assetkit::StageCellRecord& r) {
        return piecesInGrid && at(r.row, r.col).pieceKind != 0;
    };
    struct ListPlan {
        const CellList* list;
        const char* raw;
        int GridCell::*field;
        bool inGrid;
    };
    ListPlan plans[] = {
        {&m.timbers, "timber", &GridCell::timberKind,
         useGrid &&
             inGridOrder(m.timbers, m,
                         [&](auto& r) { return r.kind == kTimberOne || r.kind == kTimberTwo; })},
        {&m.builders, "builder", &GridCell::builderKind,
         useGrid && inGridOrder(m.builders, m, [&](auto& r) { return isBuilderKind(r.kind); })},
        {&m.ice, "ice", &GridCell::iceKind,
         useGrid &&
             inGridOrder(m.ice, m, [&](auto& r) { return r.kind == kBuffOn && onPiece(r); })},
        {&m.locks, "lock", &GridCell::lockKind,
         useGrid &&
             inGridOrder(m.locks, m, [&](auto& r) { return r.kind == kBuffOn && onPiece(r); })},
        {&m.doors, "door", &GridCell::doorKind,
         useGrid &&
             inGridOrder(m.doors, m,
                         [&](auto& r) { return isInDoorKind(r.kind) || isOutDoorKind(r.kind); })},
    };
    // A list kept out of the grid leaves its field at 0, so its records do not appear twice.
    for (const ListPlan& plan : plans) {
        if (!plan.inGrid)
            continue;
        for (const auto& r : *plan.list) at(r.row, r.col).*plan.field = r.kind;
    }
    std::ostringstream cellLines;
    for (int r = 0; r < m.rows; ++r) {
        for (int c = 0; c < m.cols; ++c) {
            const int code = m.cells[static_cast<size_t>(r * m.cols + c)];
            GridCell& g = at(r, c);
            // A piece's token implies a cell, whatever the stored code says. Where the code
            // differs from what the token implies, a cell line records it: a piece on code 0 adds
            // "cell R C 0".
            g.isCell = g.pieceKind != 0 || code == kCell;
            if (code != (g.isCell ? kCell : kNoCell)) {
                cellLines << "cell " << r << " " << c << " " << code << "\n";
            }
        }
    }

    std::ostringstream out;
    if (m.header != 0)
        out << "header " << m.header << "\n";
    for (const auto& e : m.events) out << eventLine(e) << "\n";
    if (!m.events.empty() || m.header != 0)
        out << "\n";
    out << "board " << m.rows << " " << m.cols;
    // The two values are positional, so both are written as soon as either is nonzero.
    if (m.mapUnused1 != 0 || m.mapUnused2 != 0)
        out << " " << m.mapUnused1 << " " << m.mapUnused2;
    out << "\n";

    std::vector<std::string> tokens;
    size_t width = 2;
    for (int r = m.rows - 1; r >= 0; --r) {
        for (int c = 0; c < m.cols; ++c) {
            tokens.push_back(cellToken(at(r, c)).value_or("."));
            width = std::max(width, tokens.back().size());
        }
    }
    // Digits of the highest row number, to line the columns up: 12 rows give 2, so tokens start
    // after 4 + 2 + 1 = 7 characters.
    const size_t label = std::to_string(m.rows - 1).size();
    std::string header = pad("#", 4 + label + 1);
    for (int c = 0; c < m.cols; ++c) {
        header += pad(std::to_string(c), c + 1 < m.cols ? width + 1 : 0);
    }
    out << header << "\n";
    // Walks the tokens in the order they were pushed, so this loop must visit rows and columns
    // just as the one above does.
    size_t t = 0;
    for (int r = m.rows - 1; r >= 0; --r) {
        std::string line = "row " + pad(std::to_string(r), label + 1);
        for (int c = 0; c < m.cols; ++c) {
            line += c + 1 < m.cols ? pad(tokens[t], width + 1) : tokens[t];
            ++t;
        }
        out << line << "\n";
    }

    std::ostringstream raw;
    raw << cellLines.str();
    auto rawList = [&](const ListPlan& plan) {
        if (plan.inGrid)
            return;
        for (const auto& r : *plan.list) {
            raw << plan.raw << " " << r.kind << " " << r.row << " " << r.col << "\n";
        }
    };
    // plans[0] has to remain the timber list: it is written before the pieces, and the loop below
    // starts at 1 to avoid writing it again.
    rawList(plans[0]);
    if (!piecesInGrid) {
        for (const auto& p : m.pieces) {
            raw << "piece " << p.kind << " " << p.row << " " << p.col << " " << p.param << "\n";
        }
    }
    for (size_t i = 1; i < std::size(plans); ++i) rawList(plans[i]);
    if (!raw.str().empty())
        out << "\n" << raw.str();
    return out.str();
}

}  // namespace

std::string decompileStage(const assetkit::StageModel& stage) {
    const std::vector<uint8_t> original = assetkit::StageWriter::write(stage);
    const std::string text = writeText(stage, true);
    // The grid form is the one to read; it is kept only when it reads back to the same file.
    Diagnostics quiet;
    // Problems found in this trial parse go to a throwaway Diagnostics, since a failure here just
    // selects the other form.
    auto back =
        parseStageSource(SourceText::parse("decompiled", text), quiet, StageChecks::FormOnly);
    if (back && assetkit::StageWriter::write(back->model) == original)
        return text;
    return writeText(stage, false);
}

}  // namespace forge

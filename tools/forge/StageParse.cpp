// Reading a stage source into a stage model, with every problem reported at its line.
#include <limits>
#include <map>

#include "board/BoardArea.h"
#include "board/StageFormat.h"
#include "forge/StageGrid.h"
#include "forge/StageNames.h"
#include "forge/StageSource.h"
#include "forge/StageWindow.h"

namespace forge {

namespace {

using namespace StageFormat;

// Turns the lines of a stage source into a StageSource in two passes. Reading sends each line to a
// handler by its first word: rules become model events at once, while grid cells and raw records
// are held back. If that gave no error, assemble moves the held data into the model's lists, and
// the playability checks then look at the finished model. Line numbers are stored beside the data
// throughout, so that a late check can still point at the line to blame. One error anywhere means
// no stage is returned, but reading goes on to collect further errors.
constexpr int kMaxBoard = kMaxRows;
constexpr int kBig = kStageSourceMax;
// Values copied from a stage file as they stand (the header, raw events and records, the map's
// extra ints): any int, so that every file the game reads decompiles and builds again.
constexpr int kIntMin = std::numeric_limits<int>::min();
constexpr int kIntMax = std::numeric_limits<int>::max();

// A raw line waits here until assemble, because its record must follow the grid's records in the
// same list. Only pieces carry a param; the other lists get 0.
struct RawRecord {
    ObjectList list;
    int kind, row, col, param;
    int line;
};

// An instance serves one run: the collected events, cells and flags are not cleared afterwards. It
// keeps references to the text and the diagnostics, so both must outlive it.
class StageParser {
public:
    // The error count is noted before reading because the Diagnostics object may already hold
    // errors from elsewhere; those must not make this stage fail.
    StageParser(const SourceText& text, Diagnostics& diag, StageChecks checks)
        : text_(text), diag_(diag), checks_(checks), errorsBefore_(diag.errorCount()) {}

    std::optional<StageSource> run() {
        for (const SourceLine& line : text_.lines()) readLine(line);
        // A board line that could not be read leaves nextRow_ at -1, so neither message here is
        // added to the one already reported for that line.
        if (!haveBoard_ && !badBoardLine_) {
            error(0, "no 'board' line");
        } else if (nextRow_ >= 0) {
            error(lastLine(), "the board grid stops before row " + std::to_string(nextRow_));
        }
        // assemble relies on a board that was read whole and on cell codes that lie on it, so it
        // must not run after an error.
        if (diag_.errorCount() > errorsBefore_)
            return std::nullopt;
        assemble();
        if (checks_ == StageChecks::Playable)
            checkPlayable();
        // Counted again because assemble reports ice or locks without a piece, even under
        // FormOnly, and checkPlayable adds its own errors.
        if (diag_.errorCount() > errorsBefore_)
            return std::nullopt;
        return out_;
    }

private:
    void error(int line, const std::string& message) { diag_.error(text_.name(), line, message); }
    int lastLine() const { return text_.lines().empty() ? 0 : text_.lines().back().number; }

    // Reads word i of the line as an int within min and max. Callers treat an empty result as
    // already reported and add no message of their own. Without explicit limits the range is 0 to
    // kBig.
    std::optional<int> num(const SourceLine& l, size_t i, const char* what, int min = 0,
                           int max = kBig) {
        return wordInt(text_, l, i, what, min, max, diag_);
    }

    // Events and their line numbers grow together here, so index i means the same event in both
    // vectors. checkPlayable depends on that; pushing an event elsewhere would shift the lines it
    // reports.
    void addEvent(const SourceLine& l, int kind, std::vector<int> payload, int reserved = 0) {
        out_.model.events.push_back({kind, reserved, std::move(payload)});
        eventLines_.push_back(l.number);
    }

    // Handles one line by its first word. The order of the tests matters: "row" comes first so
    // that a surplus grid row gets readRow's own message and not the one about declarations after
    // the board.
    void readLine(const SourceLine& l) {
        const std::string& key = l.key();
        if (key == "row")
            return readRow(l);
        // Once row 0 has been read, only raw records and bot ranges may follow. While grid rows
        // are still due, a rule such as "moves" is accepted between them.
        if (gridDone() && !isRawKey(key) && key != "bot") {
            return error(l.number, "'" + key + "' belongs before the board");
        }
        if (key == "header") {
            if (expectWords(text_, l, 2, "header N", diag_)) {
                if (auto v = num(l, 1, "header", kIntMin, kIntMax))
                    out_.model.header = *v;
            }
        } else if (key == "bot") {
            // `bot MIN MAX` is the greedy bot's range; `bot NAME MIN MAX` names the bot.
            const size_t at = l.words.size() == 4 ? 2 : 1;
            // With four words the second names the bot and the numbers start at word 2; with three
            // they start at word 1. The name is checked first, so "bot fast 40 90" is refused for
            // its name.
            if (l.words.size() == 4 && l.words[1] != "greedy" && l.words[1] != "lookahead")
                return error(l.number,
                             "bot: the bot is greedy or lookahead, not '" + l.words[1] + "'");
            if (l.words.size() != 4 &&
                !expectWords(text_, l, 3, "bot [greedy|lookahead] MIN% MAX%", diag_))
                return;
            auto lo = num(l, at, "bot", 0, 100);
            auto hi = num(l, at + 1, "bot", 0, 100);
            // Equal ends are allowed: "bot 50 50" is a range of one value. The comparison needs
            // both numbers, so it is skipped if either could not be read.
            if (lo && hi && *lo > *hi)
                return error(l.number, "bot: the range is reversed");
            // The unnamed form and "greedy" share one range, so "bot 40 90" followed by "bot
            // greedy 30 80" counts as given twice, while a "lookahead" range may stand beside
            // either.
            auto& range =
                at == 2 && l.words[1] == "lookahead" ? out_.lookaheadWinRate : out_.botWinRate;
            if (range)
                return error(l.number, "bot: this bot's range is given twice");
            if (lo && hi)
                range = std::make_pair(*lo, *hi);
        } else if (key == "moves" || key == "exp" || key == "combo" || key == "stars" ||
                   key == "gold") {
            if (!expectWords(text_, l, 2, (key + " N").c_str(), diag_))
                return;
            const int kind = key == "moves"   ? kEventSwaps
                             : key == "exp"   ? kEventExp
                             : key == "combo" ? kEventCombo
                             : key == "stars" ? kEventThreeStar
                                              : kEventRewardGold;
            // A move limit must be at least 1; the other four rules accept 0.
            if (auto v = num(l, 1, key.c_str(), key == "moves" ? 1 : 0))
                addEvent(l, kind, {*v});
        } else if (key == "time") {
            if (!expectWords(text_, l, 2, "time SECONDS", diag_))
                return;
            // The event holds thousandths of a second: "time 90" stores 90000. Capping the seconds
            // at kBig / 1000, which is 1000000, keeps the product within kBig and so within an
            // int.
            if (auto v = num(l, 1, "time", 1, kBig / 1000))
                addEvent(l, kEventTime, {*v * 1000});
        } else if (key == "scores") {
            if (!expectWords(text_, l, 1 + kScoreValues, "scores S1 S2 S3 S4 S5 S6", diag_))
                return;
            std::vector<int> values;
            for (size_t i = 1; i <= kScoreValues; ++i) {
                // A bad number is skipped so that the remaining ones are still checked and
                // reported. The size test below then drops the event, because the later scores
                // would have moved to the wrong places.
                if (auto v = num(l, i, "scores"))
                    values.push_back(*v);
            }
            if (values.size() == kScoreValues)
                addEvent(l, kEventScores, values);
        } else if (key == "mission") {
            if (!expectWords(text_, l, 3, "mission GOAL N", diag_))
                return;
            const int kind = missionKind(l.words[1]);
            if (kind == 0) {
                return error(l.number,
                             "unknown mission '" + l.words[1] + "' (" + missionNameList() + ")");
            }
            if (auto v = num(l, 2, "mission", 1))
                addEvent(l, kind, {*v});
        } else if (key == "colours" || key == "colors") {
            readColours(l);
        } else if (key == "event") {
            readRawEvent(l);
        } else if (key == "board") {
            readBoard(l);
        } else if (isRawKey(key)) {
            readRawRecord(l);
        } else {
            error(l.number, "unknown declaration '" + key + "'");
        }
    }

    // readRawRecord turns these words into lists and takes whatever it does not test for as a
    // door. A word added here therefore needs its own branch there.
    static bool isRawKey(const std::string& k) {
        return k == "cell" || k == "timber" || k == "piece" || k == "builder" || k == "ice" ||
               k == "lock" || k == "door";
    }
    // nextRow_ is -1 before the board line as well as after row 0, so haveBoard_ is needed to tell
    // the two apart.
    bool gridDone() const { return haveBoard_ && nextRow_ < 0; }

    // Builds one flag per colour code, at index code - 1, whatever order the words have: "colours
    // blue red" stores 1 0 1 0 0 0. An unknown or repeated colour drops the whole event.
    void readColours(const SourceLine& l) {
        if (l.size() < 2)
            return error(l.number, "colours: name at least one colour");
        std::vector<int> flags(kColorFlags, 0);
        for (size_t i = 1; i < l.size(); ++i) {
            const int c = colourCode(l.words[i]);
            if (c == 0) {
                return error(l.number,
                             "unknown colour '" + l.words[i] + "' (" + colourNameList() + ")");
            }
            if (flags[c - 1])
                return error(l.number, "colour '" + l.words[i] + "' given twice");
            flags[c - 1] = 1;
        }
        addEvent(l, kEventColors, flags);
    }

    // Takes any int as kind, reserved value and payload, but the number of payload words must
    // match the kind. checkPlayable reads payload[0] of mission events without a size test and
    // relies on this.
    void readRawEvent(const SourceLine& l) {
        if (l.size() < 3)
            return error(l.number, "'event' takes the form 'event KIND RESERVED ...'");
        auto kind = num(l, 1, "event kind", kIntMin, kIntMax);
        auto reserved = num(l, 2, "event reserved", kIntMin, kIntMax);
        if (!kind || !reserved)
            return;
        const int length = eventPayloadLength(*kind);
        // The key, the kind and the reserved value are the three words that do not belong to the
        // payload.
        if (static_cast<int>(l.size()) - 3 != length) {
            return error(l.number, "event kind " + std::to_string(*kind) + " takes " +
                                       std::to_string(length) + " value(s)");
        }
        std::vector<int> payload;
        for (size_t i = 3; i < l.size(); ++i) {
            if (auto v = num(l, i, "event value", kIntMin, kIntMax))
                payload.push_back(*v);
        }
        if (static_cast<int>(payload.size()) == length)
            addEvent(l, *kind, payload, *reserved);
    }

    // Sets up the grid for the rows that follow. haveBoard_ is set only after every number on the
    // line was read, so a half-read line leaves no board behind.
    void readBoard(const SourceLine& l) {
        if (haveBoard_ || badBoardLine_)
            return error(l.number, "a second 'board' line");
        // Until the line is read whole, the grid and the records after it have no board to
        // be checked against: the mistake is this line's alone.
        badBoardLine_ = true;
        if (l.size() != 3 && l.size() != 5) {
            return error(l.number, "'board' takes the form 'board ROWS COLS [EXTRA1 EXTRA2]'");
        }
        auto rows = num(l, 1, "board rows", 1, kMaxBoard);
        auto cols = num(l, 2, "board columns", 1, kMaxBoard);
        if (!rows || !cols)
            return;
        if (l.size() == 5) {
            auto a = num(l, 3, "board extra", kIntMin, kIntMax);
            auto b = num(l, 4, "board extra", kIntMin, kIntMax);
            if (!a || !b)
                return;
            out_.model.mapUnused1 = *a;
            out_.model.mapUnused2 = *b;
        }
        haveBoard_ = true;
        badBoardLine_ = false;
        out_.model.rows = *rows;
        out_.model.cols = *cols;
        // Rows arrive from the top but are stored by number, row 0 first. "board 10 9" expects row
        // 9 next and makes 90 cells, with row r starting at index r * 9.
        nextRow_ = *rows - 1;
        grid_.assign(static_cast<size_t>(*rows * *cols), GridCell{});
        rowLines_.assign(static_cast<size_t>(*rows), 0);
    }

    // Accepts the rows strictly downwards, nextRow_ being the one due. After a bad board line it
    // stays silent, since each row would only repeat that line's mistake.
    void readRow(const SourceLine& l) {
        if (badBoardLine_)
            return;
        if (!haveBoard_)
            return error(l.number, "a grid row before the 'board' line");
        if (nextRow_ < 0)
            return error(l.number, "more grid rows than the board has");
        auto row = num(l, 1, "row", 0, kMaxBoard - 1);
        if (!row)
            return;
        // If row 7 is due and the line says 6, the line is reported and counts as row 7, so a
        // following "row 6" is accepted without another error.
        if (*row != nextRow_) {
            error(l.number, "expected row " + std::to_string(nextRow_) +
                                " (rows go from the top, row " +
                                std::to_string(out_.model.rows - 1) + ", down to row 0)");
            // The line stands in the place of the row expected, so the rows after it are
            // still counted right.
            --nextRow_;
            return;
        }
        const int cols = out_.model.cols;
        // The key and the row number are not cells, hence the 2. A row of the wrong width is
        // reported once and its cells are left unread, yet it still counts as the row that was
        // due.
        if (static_cast<int>(l.size()) - 2 != cols) {
            error(l.number, "row " + std::to_string(*row) + " has " + std::to_string(l.size() - 2) +
                                " cells, the board " + std::to_string(cols));
        } else {
            for (int c = 0; c < cols; ++c) {
                std::string why;
                auto cell = parseCellToken(l.words[static_cast<size_t>(c) + 2], &why);
                if (!cell) {
                    error(l.number, "column " + std::to_string(c) + ": " + why);
                    // Going on with the next column lets one pass report each bad token of the
                    // row.
                    continue;
                }
                grid_[static_cast<size_t>(*row * cols + c)] = *cell;
            }
        }
        rowLines_[static_cast<size_t>(*row)] = l.number;
        --nextRow_;
    }

    // Checks a raw line and holds it for assemble. Numbers may be any int, so a record can lie off
    // the board; only "cell" must lie on it, because assemble writes its code straight into the
    // model's cell array.
    void readRawRecord(const SourceLine& l) {
        const std::string& key = l.key();
        if (badBoardLine_)
            return;
        if (!gridDone())
            return error(l.number, "'" + key + "' lines come after the board grid");
        const bool isPiece = key == "piece";
        const bool isCell = key == "cell";
        const char* form = isPiece  ? "piece KIND ROW COL PARAM"
                           : isCell ? "cell ROW COL CODE"
                                    : "KIND ROW COL";
        if (!expectWords(text_, l, isPiece ? 5 : 4, form, diag_))
            return;
        std::vector<int> v;
        for (size_t i = 1; i < l.size(); ++i) {
            if (auto n = num(l, i, key.c_str(), kIntMin, kIntMax))
                v.push_back(*n);
        }
        if (v.size() != l.size() - 1)
            return;
        if (isCell) {
            if (v[0] < 0 || v[0] >= out_.model.rows || v[1] < 0 || v[1] >= out_.model.cols) {
                return error(l.number, "cell: row and column must lie on the board");
            }
            // The values of a cell line are row, column and code, whereas the records below start
            // with their kind.
            cellCodes_.push_back({v[0], v[1], v[2], l.number});
            return;
        }
        const ObjectList list = key == "timber"    ? kTimbers
                                : isPiece          ? kPieces
                                : key == "builder" ? kBuilders
                                : key == "ice"     ? kIce
                                : key == "lock"    ? kLocks
                                                   : kDoors;
        raw_.push_back({list, v[0], v[1], v[2], isPiece ? v[3] : 0, l.number});
    }

    // Fills the model in an order that decides the result: cell codes from the grid, then "cell"
    // lines over them, then grid records from the top row down and left to right, and last the raw
    // records in line order.
    void assemble() {
        assetkit::StageModel& m = out_.model;
        m.cells.assign(grid_.size(), 0);
        for (size_t i = 0; i < grid_.size(); ++i) m.cells[i] = grid_[i].isCell ? kCell : kNoCell;
        // Runs in line order, so when two lines name the same cell the later code stays.
        for (const auto& c : cellCodes_) m.cell(c.row, c.col) = c.code;
        for (int r = m.rows - 1; r >= 0; --r) {
            for (int c = 0; c < m.cols; ++c) {
                const GridCell& g = grid_[static_cast<size_t>(r * m.cols + c)];
                if (g.timberKind)
                    m.timbers.push_back({g.timberKind, r, c});
                if (g.pieceKind) {
                    m.pieces.push_back({g.pieceKind, r, c, g.pieceParam});
                    // Pushed together with the piece, and likewise for doors below, so that
                    // checkPlayable can find a record's line by its index in the model's list.
                    pieceLines_.push_back(rowLines_[static_cast<size_t>(r)]);
                }
                if (g.builderKind)
                    m.builders.push_back({g.builderKind, r, c});
                if (g.iceKind)
                    m.ice.push_back({g.iceKind, r, c});
                if (g.lockKind)
                    m.locks.push_back({g.lockKind, r, c});
                if (g.doorKind) {
                    m.doors.push_back({g.doorKind, r, c});
                    doorLines_.push_back(rowLines_[static_cast<size_t>(r)]);
                }
                // Looks at the cell's own token: a piece given for this cell by a raw line does
                // not count here, and ice or locks from raw lines are not tested.
                if ((g.iceKind || g.lockKind) && !g.pieceKind) {
                    error(rowLines_[static_cast<size_t>(r)],
                          "column " + std::to_string(c) +
                              ": ice and locks need a piece on their cell");
                }
            }
        }
        for (const RawRecord& r : raw_) {
            // Pieces have a fourth value, so they cannot go through cellList as the other kinds of
            // record do.
            if (r.list == kPieces) {
                m.pieces.push_back({r.kind, r.row, r.col, r.param});
                pieceLines_.push_back(r.line);
                continue;
            }
            if (r.list == kDoors)
                doorLines_.push_back(r.line);
            m.cellList(r.list).push_back({r.kind, r.row, r.col});
        }
    }

    void checkPlayable();
    void checkCellsOnScreen();

    struct CellCode {
        int row, col, code, line;
    };

    const SourceText& text_;
    Diagnostics& diag_;
    StageChecks checks_;
    int errorsBefore_;
    StageSource out_;
    bool haveBoard_ = false;
    bool badBoardLine_ = false;  // a 'board' line was given but could not be read
    // The row the next grid line must give; -1 both before the board line and after row 0.
    int nextRow_ = -1;
    std::vector<GridCell> grid_;
    // Indexed by row number, not by reading order, so a cell's row leads straight to its line.
    std::vector<int> rowLines_;
    std::vector<int> eventLines_;
    std::vector<CellCode> cellCodes_;
    std::vector<RawRecord> raw_;
    std::vector<int> pieceLines_;  // the line of each record of the model's piece list
    std::vector<int> doorLines_;   // and of its door list
};

// Looks for reasons the game could not play the stage as meant, and carries on after each error so
// that one run reports them together. It needs the model and the line vectors as assemble leaves
// them.
void StageParser::checkPlayable() {
    const assetkit::StageModel& m = out_.model;
    std::map<int, int> firstLine;  // event kind -> line of its first declaration
    for (size_t i = 0; i < m.events.size(); ++i) {
        const int kind = m.events[i].kind;
        const int line = eventLines_[i];
        // The kinds that build nothing may repeat.
        if (firstLine.count(kind) && (kind < kEventNoneFirst || kind > kEventNoneLast)) {
            error(line,
                  "the stage already has this rule at line " + std::to_string(firstLine[kind]));
        }
        // emplace leaves an existing entry alone, so a repeated kind keeps the line of its first
        // declaration.
        firstLine.emplace(kind, line);
    }
    // Something missing has no line of its own, so such errors are placed at the last line of the
    // source.
    const int end = lastLine();
    const bool moves = firstLine.count(kEventSwaps), time = firstLine.count(kEventTime);
    if (!moves && !time)
        error(end, "the stage needs a limit: 'moves N' or 'time SECONDS'");
    if (moves && time)
        error(firstLine[kEventTime], "the stage has both a move and a time limit");
    if (!firstLine.count(kEventScores))
        error(end, "the stage needs 'scores' (the points of a match)");
    if (!firstLine.count(kEventThreeStar))
        error(end, "the stage needs 'stars' (the score of three stars)");
    bool mission = false;
    for (int k = kEventMissionFirst; k <= kEventMissionLast; ++k)
        mission = mission || firstLine.count(k);
    if (!mission)
        error(end, "the stage needs at least one 'mission'");

    auto where = [](int row, int col) {
        return "row " + std::to_string(row) + " column " + std::to_string(col);
    };
    checkCellsOnScreen();
    bool colourPieces = false;
    int cherries = 0, grass = 0, cherrySources = 0, cherryDoors = 0;
    for (size_t i = 0; i < m.pieces.size(); ++i) {
        const auto& p = m.pieces[i];
        const int line = pieceLines_[i];
        // Raw pieces may carry any row and column, so this test must come before the cell array is
        // indexed; the conditions below rely on it through their order.
        const bool onBoard = p.row >= 0 && p.row < m.rows && p.col >= 0 && p.col < m.cols;
        if (onBoard && m.cell(p.row, p.col) == kCell && !BoardArea::isCellVisible(p.row, p.col)) {
            // Its cell is already reported as off the screen.
        } else if (!onBoard || p.row == 0 || p.col == 0) {
            error(line, where(p.row, p.col) + ": row 0 and column 0 hold no pieces");
        } else if (m.cells[static_cast<size_t>(p.row * m.cols + p.col)] != kCell) {
            error(line, where(p.row, p.col) + ": a piece outside the board's cells");
        }
        if (isTimeBombKind(p.kind) && p.param < 1) {
            error(line, where(p.row, p.col) + ": a time bomb needs at least 1 move");
        }
        colourPieces = colourPieces || p.kind == kRandomJar;
        cherries += p.kind == kCherry;
        // A grass piece adds 1 whatever its level, so the grass mission below is compared with the
        // number of pieces, not the sum of levels.
        grass += grassLevel(p.kind) != 0;
    }
    // Builders matter in three ways: entrances draw random colours, cherry entrances supply
    // cherries, and cherry doors let them out.
    for (const auto& b : m.builders) {
        colourPieces = colourPieces || isEntranceKind(b.kind);
        cherrySources += b.kind == kCherryEntrance;
        cherryDoors += b.kind == kCherryDoor;
    }
    // Declaring the event is not enough, since a raw "event" line can give flags that are all 0;
    // at least one flag must be 1.
    bool colours = false;
    if (firstLine.count(kEventColors)) {
        for (const auto& e : m.events) {
            for (int f : e.kind == kEventColors ? e.payload : std::vector<int>())
                colours = colours || f == 1;
        }
    }
    if (colourPieces && !colours) {
        error(end, "random pieces and entrances need 'colours' to draw from");
    }
    for (const auto& e : m.events) {
        const int line = firstLine.count(e.kind) ? firstLine[e.kind] : end;
        // The cherry goal is not compared with a count, because entrances can supply more than the
        // board starts with. Timbers and grass are compared: "mission timber 5" with 4 timbers is
        // an error.
        if (e.kind == kEventMissionCherry && cherries + cherrySources == 0) {
            error(line, "a cherry mission on a board without cherries or cherry entrances");
        }
        if (e.kind == kEventMissionTimber && e.payload[0] > static_cast<int>(m.timbers.size())) {
            error(line, "the timber mission asks for more timbers than the board has (" +
                            std::to_string(m.timbers.size()) + ")");
        }
        if (e.kind == kEventMissionGrass && e.payload[0] > grass) {
            error(line, "the grass mission asks for more grass than the board has (" +
                            std::to_string(grass) + ")");
        }
    }
    if ((cherries || cherrySources) && !cherryDoors) {
        error(end, "cherries can leave the board only through a cherry door (a 'v' mark)");
    }
    // The two ends of a portal differ in kind by kOutDoorOffset. The partner may stand anywhere in
    // the door list; doors that are neither entry nor exit are passed over.
    for (size_t i = 0; i < m.doors.size(); ++i) {
        const auto& d = m.doors[i];
        const bool in = isInDoorKind(d.kind);
        const bool out = isOutDoorKind(d.kind);
        if (!in && !out)
            continue;
        const int partner = in ? d.kind + kOutDoorOffset : d.kind - kOutDoorOffset;
        bool found = false;
        for (const auto& o : m.doors) found = found || o.kind == partner;
        if (!found) {
            const std::string n = std::to_string(doorNumber(d.kind));
            error(doorLines_[i], where(d.row, d.col) + ": portal " + n + " has no " +
                                     (in ? "exit '<" : "entry '>") + n + "'");
        }
    }
}

// Every playable cell must lie in the window of the screen the board is seen through. One
// message per line that made such cells (a grid row, or a raw 'cell' line), naming them.
void StageParser::checkCellsOnScreen() {
    std::map<int, std::vector<std::pair<int, int>>> byLine;  // line -> (row, col), in order
    for (const auto& [r, c] : cellsOffScreen(out_.model)) {
        // The grid row is blamed unless a raw "cell" line set this cell's code, in which case that
        // line is.
        int line = rowLines_[static_cast<size_t>(r)];
        for (const auto& code : cellCodes_) {
            if (code.row == r && code.col == c)
                line = code.line;  // the last 'cell' line of a cell is the one that counts
        }
        // Cells come in top row first and left to right, and keep that order within a line, which
        // nameCells needs to join neighbours. The map then gives the messages in line order.
        byLine[line].push_back({r, c});
    }
    for (const auto& [line, cells] : byLine) error(line, nameCells(cells) + offScreenReason());
}

}  // namespace

std::optional<StageSource> parseStageSource(const SourceText& text, Diagnostics& diag,
                                            StageChecks checks) {
    // A new parser for each call, so nothing carries over from one source to the next.
    return StageParser(text, diag, checks).run();
}

}  // namespace forge

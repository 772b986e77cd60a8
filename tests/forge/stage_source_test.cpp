// Stage sources: the canonical text coming back from its stage file, the grid's tokens and
// the records they place, the raw lines that keep what the grid cannot say, the stage file
// reader's refusals, and errors that name the file and line.
#include <gtest/gtest.h>

#include "forge/StageGrid.h"
#include "forge/StageSource.h"

using assetkit::StageModel;
using forge::Diagnostics;
using forge::SourceText;

namespace {

// Every base token and mark on one board, written as decompile-stage writes it.
const char* const kCanonical =
    "moves 20\n"
    "scores 0 0 60 120 200 300\n"
    "stars 3000\n"
    "combo 100\n"
    "mission cherry 2\n"
    "mission grass 2\n"
    "mission timber 3\n"
    "colours red green blue orange\n"
    "gold 10\n"
    "exp 5\n"
    "\n"
    "board 7 7\n"
    "#     0   1   2   3   4   5   6\n"
    "row 6 .   ?^  ?^C ?^T ?^K ?^  .\n"
    "row 5 .   r   g   b   y   p   .\n"
    "row 4 .   Tr9 ?il C   K   ?   .\n"
    "row 3 .   G1  G2  G3  S   ?>1 .\n"
    "row 2 .   ?w  ?W  .   ?<1 ?w  .\n"
    "row 1 .   ?v  ?v  ?v  ?v  ?v  .\n"
    "row 0 .   .   .   .   .   .   .\n";

// Splitting into words and parsing report into the same diag, so a quote left open shows up beside
// the grammar errors. The fixed name "stage.txt" is what the expected messages below begin with.
std::optional<forge::StageSource> parse(const std::string& text, Diagnostics& diag,
                                        forge::StageChecks checks = forge::StageChecks::Playable) {
    return forge::parseStageSource(SourceText::parse("stage.txt", text, &diag), diag, checks);
}

// For texts that must be valid: each diagnostic fails the test, even if a stage came back. On
// refusal the caller gets an empty model, so it can go on without testing for null.
StageModel parsed(const std::string& text) {
    Diagnostics diag;
    auto stage = parse(text, diag);
    EXPECT_TRUE(stage.has_value());
    for (const auto& d : diag.all()) ADD_FAILURE() << d.text();
    return stage ? stage->model : StageModel{};
}

std::string throughFile(const StageModel& model) {
    std::string error;
    auto back = forge::readStageFile(assetkit::StageWriter::write(model), &error);
    EXPECT_TRUE(back.has_value()) << error;
    return back ? forge::decompileStage(*back) : std::string();
}

TEST(StageSource, CanonicalTextComesBackFromItsStageFile) {
    // The comparison is exact, so it also fixes the layout of the text: the order of the rule
    // lines, the column header and the padding of the cells.
    EXPECT_EQ(throughFile(parsed(kCanonical)), kCanonical);
}

TEST(StageSource, CommentsAndTheBotRangeStayInTheSourceOnly) {
    const std::string annotated =
        std::string("# a tutorial stage\nbot 20 60   # intended\n") + kCanonical;
    Diagnostics diag;
    auto stage = parse(annotated, diag);
    ASSERT_TRUE(stage);
    ASSERT_TRUE(stage->botWinRate);
    EXPECT_EQ(*stage->botWinRate, std::make_pair(20, 60));
    // The bytes match although the annotated text has two more lines, so neither the comments nor
    // the bot line reach the stage file.
    EXPECT_EQ(assetkit::StageWriter::write(stage->model),
              assetkit::StageWriter::write(parsed(kCanonical)));
}

TEST(StageSource, EachBotHasItsOwnRange) {
    Diagnostics diag;
    // "bot greedy" fills the same botWinRate as a plain "bot" line. That is why the third bad text
    // below, with one line of each form, counts as giving a range twice. The others have an
    // unknown bot, a lower bound above the upper one, and a missing bound.
    auto both = parse(std::string("bot greedy 20 60\nbot lookahead 50 90\n") + kCanonical, diag);
    ASSERT_TRUE(both);
    EXPECT_EQ(*both->botWinRate, std::make_pair(20, 60));
    EXPECT_EQ(*both->lookaheadWinRate, std::make_pair(50, 90));
    for (const char* bad : {"bot clever 20 60\n", "bot lookahead 60 20\n",
                            "bot 20 60\nbot greedy 30 70\n", "bot lookahead 20\n"}) {
        Diagnostics d;
        EXPECT_FALSE(parse(std::string(bad) + kCanonical, d)) << bad;
    }
}

TEST(StageSource, GridPlacesRecordsInReadingOrderWithTheirKinds) {
    StageModel m = parsed(kCanonical);
    EXPECT_EQ(m.rows, 7);
    EXPECT_EQ(m.cols, 7);
    EXPECT_EQ(m.cell(6, 1), 1);
    // Row 2 reads ". ?w ?W . ?<1 ?w ." from column 0, so column 3 is the second '.'.
    EXPECT_EQ(m.cell(2, 3), 0) << "a hole";
    EXPECT_EQ(m.cell(0, 1), 0);
    // Events in line order, with time and colour payloads in file form.
    ASSERT_EQ(m.events.size(), 10u);
    EXPECT_EQ(m.events[0].kind, 2);
    EXPECT_EQ(m.events[4].kind, 16);
    EXPECT_EQ(m.events[7].kind, 20);
    // One flag per colour in a fixed order, not a list of the names given: red, green and blue set
    // the first three, the next two stay 0, and orange sets the last.
    EXPECT_EQ(m.events[7].payload, (std::vector<int>{1, 1, 1, 0, 0, 1}));
    // The top row comes first in every list.
    ASSERT_FALSE(m.pieces.empty());
    // Column 0 of row 6 is '.', which places no piece, so the first record is the '?' in column 1,
    // kind 13.
    EXPECT_EQ(m.pieces.front().row, 6);
    EXPECT_EQ(m.pieces.front().kind, 13);
    // A cell without a piece gives kind -1, so a missing record fails the kind check below with
    // its row and column in the trace.
    auto piece = [&](int row, int col) {
        for (const auto& p : m.pieces) {
            if (p.row == row && p.col == col)
                return p;
        }
        return assetkit::StagePieceRecord{-1, row, col, 0};
    };
    struct Case {
        int row, col, kind, param;
    };
    // The grass tokens G1, G2 and G3 map to kinds 11, 14 and 22, which are not consecutive. "Tr9"
    // at row 4, column 1 is the one token here with a parameter: kind 15, param 9.
    const Case pieces[] = {{5, 1, 1, 0},  {5, 5, 5, 0},  {4, 1, 15, 9}, {4, 3, 10, 0},
                           {4, 4, 21, 0}, {3, 1, 11, 0}, {3, 2, 14, 0}, {3, 3, 22, 0},
                           {3, 4, 12, 0}, {2, 4, 13, 0}};
    for (const Case& c : pieces) {
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.col));
        EXPECT_EQ(piece(c.row, c.col).kind, c.kind);
        EXPECT_EQ(piece(c.row, c.col).param, c.param);
    }
    auto kinds = [](const std::vector<assetkit::StageCellRecord>& list) {
        std::vector<std::tuple<int, int, int>> out;
        for (const auto& r : list) out.emplace_back(r.kind, r.row, r.col);
        return out;
    };
    using T = std::vector<std::tuple<int, int, int>>;
    // A plain ^ gives kind 1, ^C 2, ^T 3, ^K 4 and v 5. The five marks of row 6 come first and
    // those of row 1 last, each row from left to right.
    EXPECT_EQ(kinds(m.builders), (T{{1, 6, 1},
                                    {2, 6, 2},
                                    {3, 6, 3},
                                    {4, 6, 4},
                                    {1, 6, 5},
                                    {5, 1, 1},
                                    {5, 1, 2},
                                    {5, 1, 3},
                                    {5, 1, 4},
                                    {5, 1, 5}}));
    // The single token "?il" at row 4, column 2 puts one record in the ice list and one in the
    // lock list, besides its piece.
    EXPECT_EQ(kinds(m.ice), (T{{1, 4, 2}}));
    EXPECT_EQ(kinds(m.locks), (T{{1, 4, 2}}));
    EXPECT_EQ(kinds(m.timbers), (T{{1, 2, 1}, {2, 2, 2}, {1, 2, 5}}));
    // The two ends of portal 1 have different kinds: "?>1" gives 1 and "?<1" gives 21.
    EXPECT_EQ(kinds(m.doors), (T{{1, 3, 5}, {21, 2, 4}}));
}

TEST(StageGrid, TokensReadBackAsWritten) {
    const char* const tokens[] = {".",   "-",  "r",   "g",   "b",         "y",  "p",   "?",
                                  "C",   "S",  "K",   "G1",  "G2",        "G3", "Tr9", "To12",
                                  "?i",  "?l", "?il", "-w",  "?W",        ".^", "?^C", "?^T",
                                  "?^K", "?v", "?>3", "?<9", "Tb1ilW^T>2"};
    for (const char* t : tokens) {
        std::string error;
        auto cell = forge::parseCellToken(t, &error);
        ASSERT_TRUE(cell) << t << ": " << error;
        EXPECT_EQ(forge::cellToken(*cell).value_or("<none>"), t);
    }
}

TEST(StageGrid, MalformedTokensAreRefusedWithTheReason) {
    struct Case {
        const char* token;
        const char* reason;
    };
    // A time bomb needs both its colour and its count: "T9" lacks the first, "Tr" the second,
    // "Tq3" has an unknown colour, and all three get the same message. "r^v" is refused like
    // "r^^", so ^ and v share one place in a cell.
    const Case cases[] = {
        {"x", "unknown cell 'x'"},   {"G4", "G1 to G3"},         {"T9", "a time bomb is T"},
        {"Tq3", "a time bomb is T"}, {"Tr", "a time bomb is T"}, {"r^^", "two entrances"},
        {"r^v", "two entrances"},    {"?>0", "1 to 9"},          {"?<", "1 to 9"},
        {"rii", "given twice"},      {"?wW", "two timbers"},     {"?>1<1", "two portal doors"},
        {"?z", "unknown mark 'z'"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(forge::parseCellToken(c.token, &error)) << c.token;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.token << ": " << error;
    }
}

// Stage files the grid cannot describe come back as raw lines that build the same bytes.
TEST(StageSource, DecompilingKeepsWhatTheGridCannotSay) {
    struct Case {
        const char* what;
        void (*change)(StageModel&);
        const char* rawLine;
    };
    const Case cases[] = {
        {"pieces out of reading order", [](StageModel& m) { std::swap(m.pieces[0], m.pieces[1]); },
         "piece 13 6 2 0"},
        {"an unknown piece kind", [](StageModel& m) { m.pieces[0].kind = 7; }, "piece 7 6 1 0"},
        {"a jar with a parameter", [](StageModel& m) { m.pieces[0].param = 3; }, "piece 13 6 1 3"},
        {"two timbers on one cell",
         [](StageModel& m) {
             // The canonical board already has a timber here from "?w" in row 2, column 1, and a
             // cell token takes only one timber mark.
             m.timbers.push_back({1, 2, 1});
         },
         "timber 1 2 1"},
        {"an unknown door kind",
         [](StageModel& m) {
             m.doors.push_back({15, 5, 1});
         },
         "door 15 5 1"},
        {"ice on an empty cell",
         [](StageModel& m) {
             // Row 2, column 3 is a hole in the canonical board.
             m.ice.push_back({1, 2, 3});
         },
         "ice 1 2 3"},
        {"an odd cell code", [](StageModel& m) { m.cell(2, 3) = 2; }, "cell 2 3 2"},
        {"a piece outside the board",
         [](StageModel& m) {
             m.pieces.push_back({1, 70, -2, 0});
         },
         "piece 1 70 -2 0"},
        {"a reserved value", [](StageModel& m) { m.events[0].reserved = 4; }, "event 2 4 20"},
        {"an event of kind 8",
         [](StageModel& m) {
             m.events.push_back({8, 0, {}});
         },
         "event 8 0"},
        {"colour flags other than 0 and 1", [](StageModel& m) { m.events[7].payload[5] = 2; },
         "event 20 0 1 1 1 0 0 2"},
        {"a time limit of part of a second",
         [](StageModel& m) {
             // Takes the place of the move limit. The value is in thousandths, so 20500 is 20.5
             // seconds, which whole seconds cannot express.
             m.events[0] = {1, 0, {20500}};
         },
         "event 1 0 20500"},
        {"a header and the unused map values",
         [](StageModel& m) {
             // The raw line shows only the map values; the header is covered by the comparison of
             // bytes at the end of the loop.
             m.header = 3;
             m.mapUnused1 = -1;
         },
         "board 7 7 -1 0"},
        // Found by forge_stage_file_fuzz: values a named line cannot say, and file values at
        // the ends of the int range.
        {"a swap limit beyond what 'moves' takes",
         [](StageModel& m) {
             m.events[0] = {2, 0, {1073741844}};
         },
         "event 2 0 1073741844"},
        {"the smallest int as header, record and map value",
         [](StageModel& m) {
             // 2147483648 does not fit an int, so the smallest int is written as a subtraction.
             m.header = -2147483647 - 1;
             m.mapUnused2 = 2147483647;
             m.pieces.push_back({10, 262149, -2147483647 - 1, 2147483647});
         },
         "piece 10 262149 -2147483648 2147483647"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StageModel m = parsed(kCanonical);
        c.change(m);
        const std::vector<uint8_t> bytes = assetkit::StageWriter::write(m);
        ASSERT_FALSE(bytes.empty());
        // The newline put in front lets the search below match whole lines, even when the wanted
        // line is the first.
        const std::string text = "\n" + throughFile(m);
        EXPECT_NE(text.find(std::string("\n") + c.rawLine + "\n"), std::string::npos) << text;
        Diagnostics diag;
        // Some of these models are no stage anyone could play, such as one with a piece at row 70
        // of a board of 7 rows, so only the form is checked here.
        auto back = parse(text, diag, forge::StageChecks::FormOnly);
        ASSERT_TRUE(back) << (diag.all().empty() ? "" : diag.all()[0].text());
        // Finding the raw line is not enough: the rebuilt model must give the same bytes, so any
        // other value lost or moved on the way through the text also fails.
        EXPECT_EQ(assetkit::StageWriter::write(back->model), bytes);
    }
}

TEST(StageFileReader, RefusesEveryCutOfAFileAndCountsTrailingBytes) {
    const std::vector<uint8_t> bytes = assetkit::StageWriter::write(parsed(kCanonical));
    // Runs over every proper prefix, the empty file included, and stops before the full length,
    // which is valid.
    for (size_t n = 0; n < bytes.size(); ++n) {
        std::string error;
        EXPECT_FALSE(forge::readStageFile({bytes.begin(), bytes.begin() + n}, &error))
            << "cut at " << n;
        EXPECT_FALSE(error.empty());
    }
    std::vector<uint8_t> longer = bytes;
    longer.insert(longer.end(), {0, 0, 0, 1, 9});
    size_t trailing = 0;
    // Extra bytes after a complete stage are not an error; their number comes back through the
    // third argument, here the five just added.
    ASSERT_TRUE(forge::readStageFile(longer, nullptr, &trailing));
    EXPECT_EQ(trailing, 5u);

    std::vector<uint8_t> negative = bytes;
    negative[4] = 0xff;  // the event count
    std::string error;
    EXPECT_FALSE(forge::readStageFile(negative, &error));
    EXPECT_NE(error.find("event"), std::string::npos);
}

// A small stage of `rules` and a board 4 columns wide with the given rows above row 0.
std::string stageText(const std::string& rules, const std::vector<std::string>& rowsTopFirst) {
    // The board gets one row more than the list, because row 0 is added at the end: two rows give
    // "board 3 4" with rows 2, 1 and 0. Column 0 is always '.', so each entry holds the three
    // cells of columns 1 to 3.
    std::string text = rules + "board " + std::to_string(rowsTopFirst.size() + 1) + " 4\n";
    int row = static_cast<int>(rowsTopFirst.size());
    for (const std::string& r : rowsTopFirst)
        text += "row " + std::to_string(row--) + " . " + r + "\n";
    return text + "row 0 . . . .\n";
}

const char* const kRules =
    "moves 10\nscores 0 0 60 120 200 300\nstars 100\nmission red 5\ncolours red green\n";

TEST(StageSource, ErrorsNameTheFileAndLine) {
    struct Case {
        std::string text;
        const char* expected;  // the start of one diagnostic
    };
    // Valid rows, for the cases whose mistake lies in the rules or after the board.
    const std::vector<std::string> grid = {"?^ ?^ ?^", "? ? ?"};
    const Case cases[] = {
        {stageText(std::string(kRules) + "frobnicate 3\n", grid),
         "stage.txt:6: unknown declaration 'frobnicate'"},
        {stageText("moves 0\n" + std::string(kRules).substr(9), grid),
         "stage.txt:1: moves: expected a number from 1 to"},
        {stageText(std::string(kRules) + "mission plum 3\n", grid),
         "stage.txt:6: unknown mission 'plum'"},
        {stageText(std::string(kRules) + "colours red red\n", grid),
         "stage.txt:6: colour 'red' given twice"},
        {stageText(std::string(kRules) + "scores 1 2 3\n", grid),
         "stage.txt:6: 'scores' takes the form"},
        {stageText(std::string(kRules) + "event 4 0 1 2\n", grid),
         "stage.txt:6: event kind 4 takes 6 value(s)"},
        {stageText(kRules, {"?^ ?^ ?^", "? ?"}), "stage.txt:8: row 1 has 3 cells, the board 4"},
        {stageText(kRules, {"?^ ?^ ?^", "? ? G7"}), "stage.txt:8: column 3: 'G7'"},
        {stageText(kRules, {"?^ ?^ ?^", "-i ? ?"}),
         "stage.txt:8: column 1: ice and locks need a piece"},
        {stageText(kRules, {"?^ ?^ ?^", "? ?>2 ?"}),
         "stage.txt:8: row 1 column 2: portal 2 has no exit '<2'"},
        {stageText(kRules, {"?^ ?^ ?^", "? ? C"}),
         "stage.txt:9: cherries can leave the board only through a cherry door"},
        {stageText(std::string(kRules) + "time 30\n", grid),
         "stage.txt:6: the stage has both a move and a time limit"},
        {stageText(std::string(kRules) + "moves 12\n", grid),
         "stage.txt:6: the stage already has this rule at line 1"},
        {stageText(std::string(kRules) + "mission timber 1\n", grid),
         "stage.txt:6: the timber mission asks for more timbers than the board has (0)"},
        {stageText(std::string(kRules).substr(0, std::string(kRules).find("colours")), grid),
         "stage.txt:8: random pieces and entrances need 'colours'"},
        {stageText(std::string(kRules).substr(9), grid), "stage.txt:8: the stage needs a limit"},
        {"board 3 4\nrow 1 . ? ? ?\n", "stage.txt:2: expected row 2"},
        {"moves 5\n", "stage.txt: no 'board' line"},
        {stageText(kRules, grid) + "stars 5\n", "stage.txt:10: 'stars' belongs before the board"},
        {stageText(kRules, grid) + "piece 1 2\n", "stage.txt:10: 'piece' takes the form"},
        {stageText(kRules, grid) + "piece 1 0 1 0\n",
         "stage.txt:10: row 0 column 1: row 0 and column 0 hold no pieces"},
        {stageText(std::string(kRules) + "gold \"lots\n", grid),
         "stage.txt:6: a quoted word is not closed"},
    };
    for (const Case& c : cases) {
        Diagnostics diag;
        EXPECT_FALSE(parse(c.text, diag)) << c.expected;
        bool found = false;
        std::string all;
        for (const auto& d : diag.all()) {
            // One mistake may lead to several diagnostics, so any of them may match. rfind with
            // position 0 asks whether the message starts with the expected text.
            found = found || d.text().rfind(c.expected, 0) == 0;
            all += d.text() + "\n";
        }
        EXPECT_TRUE(found) << "expected: " << c.expected << "\ngot:\n" << all << c.text;
    }
}

// The screen shows rows 1 to 9 and columns 1 to 9 of a board; every playable cell beyond them
// is named once, at the line that made it (its grid row, or a later 'cell' line), and a piece
// on such a cell adds no second message.
TEST(StageSource, CellsOutsideTheScreenWindowAreRefusedAndNamedAtTheirLine) {
    std::string text = std::string(kRules) + "board 12 11\n";  // the board line is line 6
    for (int r = 11; r >= 0; --r) {
        text += "row " + std::to_string(r);
        for (int c = 0; c < 11; ++c) {
            const bool inWindow = r >= 1 && r <= 9 && c >= 1 && c <= 9;
            // One run of three cells above the window, and single cells above, to the right and
            // below. The run must come back as one message, "columns 3 to 5".
            const bool beyond = (r == 11 && c >= 3 && c <= 5) || (r == 10 && c == 1) ||
                                (r == 5 && c == 10) || (r == 0 && c == 2);
            text += inWindow || beyond ? " ?" : " .";
        }
        text += "\n";
    }
    text += "cell 10 7 1\n";  // line 19
    Diagnostics diag;
    EXPECT_FALSE(parse(text, diag));
    std::vector<std::string> got;
    for (const auto& d : diag.all()) got.push_back(d.text());
    const std::string tail =
        ": outside the part of the screen the board is drawn on (rows 1 to 9 and columns 1 to 9 "
        "show)";
    const std::vector<std::string> expected = {
        "stage.txt:7: row 11 columns 3 to 5" + tail, "stage.txt:8: row 10 column 1" + tail,
        "stage.txt:13: row 5 column 10" + tail,      "stage.txt:18: row 0 column 2" + tail,
        "stage.txt:19: row 10 column 7" + tail,
    };
    // Compares the whole list, so an extra message, a missing one or a different order fails.
    EXPECT_EQ(got, expected) << text;
}

// Without this check the error cases could be refused for a fault in the shared rules or rows
// instead of the one each case adds.
TEST(StageSource, TheSmallStageOfTheErrorCasesIsItselfPlayable) {
    Diagnostics diag;
    EXPECT_TRUE(parse(stageText(kRules, {"?^ ?^ ?^", "? ? ?"}), diag));
    EXPECT_TRUE(diag.all().empty());
}

}  // namespace

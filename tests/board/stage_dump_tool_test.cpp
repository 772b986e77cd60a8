// The stage dump of orchard-sim, run in-process on stage files written with assetkit into a
// temporary folder: a stage with every kind of object loads, and the dump shows every object
// in the cell the file gave it; a damaged file gives the loader's reason.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "StageDump.h"
#include "board/ObjControl.h"
#include "fixtures/StageFixtures.h"
#include "fixtures/TempDir.h"
#include "pieces/objects/ObjType.h"
#include "rules/EventControl.h"

using assetkit::StageModel;

namespace {

// Binary mode keeps the bytes exact: in text mode some platforms turn each 0x0A into two bytes,
// which would shift every int behind it. The stream closes on return, so the file is complete
// before a test loads it.
void writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// getline drops the newline and yields no empty line after a final one, so back() is the last line
// with text on it. The check for the closing brace relies on that.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The lines of one list of the dump, one record a line.
std::vector<std::string> section(const std::vector<std::string>& lines, const std::string& name) {
    // Takes the lines between the list's header and its closing bracket. An absent list and an
    // empty one both give an empty result.
    std::vector<std::string> out;
    bool inside = false;
    for (const std::string& line : lines) {
        // rfind from position 0 is a prefix test. The two leading spaces tie the match to the top
        // level of the dump, so the same name deeper inside a record does not match.
        if (line.rfind("  \"" + name + "\": [", 0) == 0) {
            // A list written on one line does not end in an opening bracket, so inside stays false
            // and none of the following lines are taken for its records.
            inside = line.back() == '[';
            continue;
        }
        // A prefix is enough here, since the bracket may be followed by a comma.
        if (inside && line.rfind("  ]", 0) == 0)
            break;
        if (inside)
            out.push_back(line);
    }
    return out;
}

StageModel everyKind() {
    StageModel s = stagetest::openStage(9, 9);
    // The kind 8 event carries no values and builds nothing, so the dump must still show it, with
    // a null.
    s.events = {{2, 0, {30}}, {10, 0, {12}}, {20, 0, {1, 1, 1, 0, 0, 0}}, {8, 0, {}}};
    s.timbers = {{1, 1, 1}, {2, 1, 2}, {3, 1, 3}};
    // Eighteen kinds that build a piece, then kind 6, which builds none.
    const int kinds[] = {1, 2, 3, 4, 5, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 6};
    int i = 0;
    for (int kind : kinds) {
        // Seven pieces a row, starting at row 1, column 1: kind 15 is at index 10, so it lands in
        // row 2, column 4. Its fourth field, 9, is the countdown the dump is expected to print.
        s.pieces.push_back({kind, 1 + i / 7, 1 + i % 7, kind == 15 ? 9 : 0});
        ++i;
    }
    s.builders = {{1, 8, 1}, {2, 8, 2}, {3, 8, 3}, {4, 8, 4}, {5, 1, 8}, {9, 8, 5}};
    // Ice and lock sit on the first two pieces, at (1, 1) and (1, 2); they need a piece in their
    // cell to act on.
    s.ice = {{1, 1, 1}};
    s.locks = {{1, 1, 2}};
    s.doors = {{4, 5, 1}, {24, 6, 8}, {30, 6, 1}};
    return s;
}

TEST(StageDump, ShowsEveryObjectWhereTheFilePutIt) {
    TempDir dir;
    const StageModel s = everyKind();
    const std::string path = dir.file("every_kind.ocg");
    writeFile(path, stagetest::bytesOf(s));

    std::string json;
    std::string error;
    ASSERT_TRUE(dumpStage(path, json, error)) << error;
    const std::vector<std::string> lines = linesOf(json);
    EXPECT_EQ(lines.front(), "{");
    EXPECT_EQ(lines.back(), "}");

    const std::vector<std::string> events = section(lines, "events");
    ASSERT_EQ(events.size(), 4u);
    // The kind in the file and the type of the built event are separate numbers: kind 2 gives type
    // 22.
    EXPECT_NE(events[0].find("\"kind\": 2, \"reserved\": 0, \"values\": [30], \"built\": "
                             "\"SwapEvent\", \"type\": 22"),
              std::string::npos);
    EXPECT_NE(events[2].find("\"values\": [1, 1, 1, 0, 0, 0], \"built\": \"ColorEvent\""),
              std::string::npos);
    EXPECT_NE(events[3].find("\"kind\": 8, \"reserved\": 0, \"values\": [], \"built\": null"),
              std::string::npos);
    EXPECT_NE(json.find("\"map\": {\"rows\": 9, \"cols\": 9"), std::string::npos);
    EXPECT_NE(json.find("\n    [0, 1, 1, 1, 1, 1, 1, 1, 1]"), std::string::npos) << "row 1";

    struct List {
        const char* name;
        std::vector<assetkit::StageCellRecord> records;
    };
    std::vector<assetkit::StageCellRecord> pieces;
    // Piece records have a fourth field. Dropping it lets all six lists share one record type and
    // one loop.
    for (const auto& p : s.pieces) pieces.push_back({p.kind, p.row, p.col});
    const List lists[] = {{"timbers", s.timbers}, {"pieces", pieces}, {"builders", s.builders},
                          {"ice", s.ice},         {"locks", s.locks}, {"doors", s.doors}};
    int objects = 0;
    for (const List& list : lists) {
        const std::vector<std::string> dumped = section(lines, list.name);
        // Records that build nothing are counted too. The check is fatal because the loop below
        // indexes both lists with the same i.
        ASSERT_EQ(dumped.size(), list.records.size()) << list.name;
        for (size_t i = 0; i < dumped.size(); ++i) {
            const auto& r = list.records[i];
            SCOPED_TRACE(dumped[i]);
            const std::string cell =
                "\"row\": " + std::to_string(r.row) + ", \"col\": " + std::to_string(r.col);
            // Position 4 means the record opens right after the four-space indent, with its fields
            // in this order.
            EXPECT_EQ(dumped[i].find("{\"kind\": " + std::to_string(r.kind) + ", " + cell), 4u);
            // Kind 3 timbers, kind 6 pieces, kind 9 builders and kind 30 doors build nothing.
            const bool nothing = (std::string(list.name) == "timbers" && r.kind == 3) ||
                                 (std::string(list.name) == "pieces" && r.kind == 6) ||
                                 (std::string(list.name) == "builders" && r.kind == 9) ||
                                 (std::string(list.name) == "doors" && r.kind == 30);
            if (nothing) {
                EXPECT_NE(dumped[i].find("\"built\": null"), std::string::npos);
                continue;
            }
            // A cell is 66 wide and its centre 33 further, x from the column and y from the row:
            // row 8, column 5 gives x 363 and y 561.
            const std::string where = cell + ", \"x\": " + std::to_string(r.col * 66 + 33) +
                                      ", \"y\": " + std::to_string(r.row * 66 + 33);
            EXPECT_NE(dumped[i].find("\"built\": {\"id\": "), std::string::npos);
            // The search starts at the built part, so the cell is the one the object reports and
            // not the one copied from the file.
            EXPECT_NE(dumped[i].find(where, dumped[i].find("\"built\"")), std::string::npos);
            // Ice and locks report the piece they hold, which the piece list has counted already.
            if (std::string(list.name) != "ice" && std::string(list.name) != "locks")
                ++objects;
        }
    }
    // Timbers, pieces, builders and doors, each less its one kind that builds nothing: 27 in all.
    EXPECT_EQ(objects, 2 + 18 + 5 + 2);
    // Kind 15 is colour 1 with its countdown, kind 22 is grass of level 3, and door kind 24 is
    // exit number 24 - 20 = 4.
    EXPECT_NE(json.find("\"what\": \"TimeBomb colour 1 countdown 9\""), std::string::npos);
    EXPECT_NE(json.find("\"what\": \"GrassObj level 3\""), std::string::npos);
    EXPECT_NE(json.find("\"what\": \"OutDoor number 4\""), std::string::npos);
    EXPECT_NE(json.find("\"warnings\": []"), std::string::npos);
    // The dump leaves nothing behind.
    EXPECT_EQ(ObjControl::getObjCount(), 0);
    EXPECT_TRUE(EventControl::getEventList().empty());
}

TEST(StageDump, ADamagedFileGivesTheLoadersReason) {
    TempDir dir;
    std::vector<uint8_t> bytes = stagetest::bytesOf(everyKind());
    // The door list ends the file with 3 records of 3 ints, 36 bytes. Cutting 6 leaves 30, which
    // is 7 whole ints and 2 stray bytes, hence the 7 in the message.
    bytes.resize(bytes.size() - 6);
    const std::string path = dir.file("cut.ocg");
    writeFile(path, bytes);
    std::string json;
    std::string error;
    EXPECT_FALSE(dumpStage(path, json, error));
    EXPECT_TRUE(json.empty());
    EXPECT_EQ(error, "stage file " + path +
                         " refused: the door list claims 3 records of 3 ints, but only 7 ints "
                         "are left in the file");

    // error still holds the first reason, so this also shows that a later failure replaces it.
    EXPECT_FALSE(dumpStage(dir.file("missing.ocg"), json, error));
    EXPECT_EQ(error,
              "stage file " + dir.file("missing.ocg") + " refused: the file is missing or empty");
    EXPECT_EQ(ObjControl::getObjCount(), 0);
}

TEST(StageDump, CommandLine) {
    TempDir dir;
    const std::string path = dir.file("s.ocg");
    writeFile(path, stagetest::bytesOf(stagetest::openStage()));
    std::string arg = path;
    std::string json = "--json";
    // The arguments start at the stage path, with no program name before it. They must be writable
    // char pointers, hence the named strings.
    char* good[] = {arg.data(), json.data()};
    testing::internal::CaptureStdout();
    EXPECT_EQ(runStageCommand(2, good), 0);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("\"map\": {\"rows\": 6"),
              std::string::npos);
    // The exit codes differ: 0 for a dump, 1 for a stage that was refused, 2 for a call without
    // arguments.
    EXPECT_EQ(runStageCommand(0, nullptr), 2);
    std::string missing = dir.file("missing.ocg");
    char* bad[] = {missing.data()};
    testing::internal::CaptureStderr();
    EXPECT_EQ(runStageCommand(1, bad), 1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("refused: the file is missing or empty"),
              std::string::npos);
}

}  // namespace

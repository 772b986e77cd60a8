// orchard-forge end to end: the real content builds without errors and twice to the same
// bytes, every content stage decompiles to a source that builds the same file, a built stage
// loads through the stage loader with its objects where the source put them, and the
// command line reports errors as file:line with a failing exit and nothing written; check
// names what a tree lacks.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>

#include "assetkit/TableWriter.h"
#include "board/ObjControl.h"
#include "board/OpenWorld.h"
#include "board/World.h"
#include "engine/Log.h"
#include "fixtures/BoardFixtures.h"
#include "fixtures/TempDir.h"
#include "forge/BuildContext.h"
#include "forge/Commands.h"
#include "forge/Modules.h"
#include "forge/StageSource.h"
#include "pieces/objects/GameObjBase.h"
#include "pieces/objects/ObjType.h"

namespace fs = std::filesystem;

namespace {

// The project's real content, used here as input. Whatever the tests write, damage or remove goes
// into a TempDir instead.
const fs::path kContent = fs::path(ORCHARD_SOURCE_DIR) / "content";

// What one run left behind. In these tests a status of 0 means the work was done, 1 that it failed
// or found something wrong, and 2 that the command line itself was not usable.
struct ForgeRun {
    int status = 0;
    std::string out, err;
};

// Runs the tool inside the test process, with string streams in place of the console. The streams
// are new for each call, so a test can compare two runs without the text of one leaking into the
// other.
ForgeRun forgeRun(const forge::Args& args) {
    std::ostringstream out, err;
    ForgeRun r;
    r.status = forge::runForge(args, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}

// Binary mode keeps the bytes as they are on disk, with no newline translation. A file that cannot
// be opened gives an empty string and no error, so a caller that depends on the content has to
// check it.
std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Creates the missing parent folders and replaces a file that is already there. The stream is a
// temporary, so it is flushed and closed by the end of the statement and the next run sees the
// complete file.
void writeFile(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

// The whole content, built once in memory for the tests that read it (a build rasterises
// every picture, so it is not cheap).
class ForgeContent : public ::testing::Test {
protected:
    // Fills the tree and diagnostics that all tests of the suite share. The build's result is not
    // asserted here: errors are kept in diag, where BuildsWithoutErrors reports them. Tests must
    // leave both objects unchanged, so those that damage files first write the tree out to a
    // folder of their own.
    static void SetUpTestSuite() {
        diag = new forge::Diagnostics;
        tree = new forge::OutputTree;
        forge::Progress quiet;
        forge::runBuild({kContent, {}, false}, *tree, *diag, quiet);
    }
    static void TearDownTestSuite() {
        delete diag;
        delete tree;
    }
    static forge::Diagnostics* diag;
    static forge::OutputTree* tree;
};
forge::Diagnostics* ForgeContent::diag = nullptr;
forge::OutputTree* ForgeContent::tree = nullptr;

TEST_F(ForgeContent, BuildsWithoutErrors) {
    // Warnings are tolerated in the real content; a diagnostic that is not a warning fails the
    // test with its own text.
    for (const auto& d : diag->all()) EXPECT_TRUE(d.warning) << d.text();
    for (const char* table :
         {"base/data/world_map.data", "base/data/stage.data", "base/data/item.data"}) {
        EXPECT_TRUE(tree->has(table)) << table;
    }
    for (int stage = 100; stage < 115; ++stage) {
        EXPECT_TRUE(tree->has(forge::stagePath(stage))) << stage;
    }
}

// A second build, through the command line onto the disk, gives the same files and bytes;
// so does a third over the tree it wrote, which takes its slow steps' results from the cache
// the second left beside the tree.
TEST_F(ForgeContent, TwoBuildsGiveTheSameBytes) {
    TempDir dir;
    const ForgeRun run = forgeRun({"build", kContent.string(), "-o", dir.file("out")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("forge: stages: "), std::string::npos) << run.out;
    const ForgeRun again = forgeRun({"build", kContent.string(), "-o", dir.file("out")});
    ASSERT_EQ(again.status, 0) << again.err;
    // Nothing changed: every slow step's result comes from the cache.
    EXPECT_NE(again.out.find(" results reused, 0 made"), std::string::npos) << again.out;
    // The check above would also accept a cache line with 0 results reused and 0 made. This one
    // rules that out, so at least one result must really have come from the cache.
    EXPECT_EQ(again.out.find("cache: 0 results reused"), std::string::npos) << again.out;
    size_t files = 0;
    for (const auto& e : fs::recursive_directory_iterator(dir.path() / "out")) {
        if (!e.is_regular_file())
            continue;
        // The generic form uses forward slashes on every platform, as the keys of the in-memory
        // tree do.
        const std::string rel = fs::relative(e.path(), dir.path() / "out").generic_string();
        // The manifest and the cache folder belong to the output on disk and have no counterpart
        // in the in-memory tree, so looking them up would fail the test. Calling rfind with
        // position 0 tests for a prefix.
        if (rel == forge::OutputTree::kManifest || rel.rfind(forge::kCacheFolder, 0) == 0)
            continue;
        const std::vector<uint8_t>* bytes = tree->find(rel);
        ASSERT_NE(bytes, nullptr) << rel;
        const std::string disk = readAll(e.path());
        // Compared inside EXPECT_TRUE so that a difference prints the file's path and not two
        // dumps of its bytes.
        EXPECT_TRUE(std::vector<uint8_t>(disk.begin(), disk.end()) == *bytes) << rel;
        ++files;
    }
    // The loop shows that each file on disk is in the tree with equal bytes. Equal counts add the
    // other direction: a file the tree holds but the disk lacks would leave this number too small.
    EXPECT_EQ(files, tree->files().size());
}

TEST_F(ForgeContent, CheckFindsEverythingTheGameAsksForAndNamesWhatIsTakenAway) {
    TempDir dir;
    const fs::path root = dir.path() / "assets";
    ASSERT_TRUE(tree->writeTo(root));
    const ForgeRun full = forgeRun({"check", root.string()});
    EXPECT_EQ(full.status, 0) << full.out;
    // The word must not occur at all, so a complete tree may not even be summed up as having 0
    // missing.
    EXPECT_EQ(full.out.find("missing"), std::string::npos) << full.out;

    // One file of each of four kinds goes: a piece's sprite, a sound, a stage and a city marker.
    // All four are expected by path and reason, and the total of 4 shows that nothing else is
    // reported along with them.
    fs::remove(root / "base/sprite/chips/2000/data.ofd");
    fs::remove(root / "base/sounds/drop_crash_7.mp3");
    fs::remove(root / forge::stagePath(107));
    fs::remove(root / "base/sprite/chips/3103/data.ofd");  // the third city's marker
    const ForgeRun partial = forgeRun({"check", root.string()});
    EXPECT_EQ(partial.status, 1);
    // Each text is searched for on its own, so the order of the report is free, while the closing
    // newline pins the end of each line.
    for (const char* line :
         {"missing: base/sprite/chips/2000/data.ofd (stone)\n",
          "missing: base/sounds/drop_crash_7.mp3 (landing sound)\n",
          "missing: base/data/stage/107.ocg (stage 107)\n",
          "missing: base/sprite/chips/3103/data.ofd (marker of city 3)\n", ", 4 missing\n"}) {
        EXPECT_NE(partial.out.find(line), std::string::npos) << line << partial.out;
    }
}

// A tree that has every file can still fail the game: a table that cannot be read, a sprite
// whose "stand" is misspelt (the piece would be invisible), a folder in place of a table.
TEST_F(ForgeContent, CheckFailsOnADamagedTableAMisspeltMotionAndAFolderForATable) {
    TempDir dir;
    const fs::path root = dir.path() / "assets";
    ASSERT_TRUE(tree->writeTo(root));
    const fs::path stageTable = root / "base/data/stage.data";
    const std::string table = readAll(stageTable);
    // Dropping the last five bytes leaves the file in place, so it has to be reported as damaged
    // and not as missing.
    writeFile(stageTable, table.substr(0, table.size() - 5));
    const ForgeRun cut = forgeRun({"check", root.string()});
    EXPECT_EQ(cut.status, 1) << cut.out;
    EXPECT_NE(cut.out.find("damaged: base/data/stage.data (the stage table is cut short)"),
              std::string::npos)
        << cut.out;
    EXPECT_NE(cut.out.find(", 1 damaged\n"), std::string::npos) << cut.out;
    // The whole table goes back before the next damage, so that the runs below can read the stage
    // table again.
    writeFile(stageTable, table);

    const fs::path jar = root / "base/sprite/chips/1000/data.ofd";
    std::string sprite = readAll(jar);
    // The length is passed because the literal starts with a zero byte, at which a plain C string
    // would end. Two bytes hold the length 5 and five letters follow, which makes 7.
    const std::string stand("\0\5stand", 7);  // the name as the item table stores it
    ASSERT_NE(sprite.find(stand), std::string::npos);
    // The new name is as long as the old one, so the length in front of it and the position of
    // everything after it stay right. The file still reads well and only the name is unknown.
    sprite.replace(sprite.find(stand), stand.size(), std::string("\0\5stnad", 7));
    // The misspelt sprite stays in the tree for the runs below, so each of those is told apart by
    // its own message and not by its exit status.
    writeFile(jar, sprite);
    const ForgeRun misspelt = forgeRun({"check", root.string()});
    EXPECT_EQ(misspelt.status, 1) << misspelt.out;
    EXPECT_NE(misspelt.out.find(
                  "missing motion: base/sprite/chips/1000/data.ofd \"stand\" (jar of colour 1)\n"),
              std::string::npos)
        << misspelt.out;

    // A stage file built elsewhere with a cell in row 0, which the screen does not show.
    const fs::path stageFile = root / forge::stagePath(107);
    const std::string stageBytes = readAll(stageFile);
    std::string why;
    auto stage =
        forge::readStageFile(std::vector<uint8_t>(stageBytes.begin(), stageBytes.end()), &why);
    ASSERT_TRUE(stage) << why;
    // Column 5 is within the columns that show, 1 to 9, and row 0 is just outside the rows 1 to 9,
    // so the row alone is at fault. Writing the model back through StageWriter gives a well-formed
    // file, which keeps this case apart from a damaged one.
    stage->cell(0, 5) = 1;
    const std::vector<uint8_t> moved = assetkit::StageWriter::write(*stage);
    writeFile(stageFile, std::string(moved.begin(), moved.end()));
    const ForgeRun offScreen = forgeRun({"check", root.string()});
    EXPECT_EQ(offScreen.status, 1) << offScreen.out;
    for (const char* line :
         {"off the screen: base/data/stage/107.ocg (stage 107): row 0 column 5: outside the part "
          "of the screen the board is drawn on (rows 1 to 9 and columns 1 to 9 show)\n",
          ", 1 stage with cells off the screen\n"}) {
        EXPECT_NE(offScreen.out.find(line), std::string::npos) << line << offScreen.out;
    }
    writeFile(stageFile, stageBytes);

    // The file has to go first, because a folder cannot be created at a path that a regular file
    // holds.
    fs::remove(root / "base/data/world_map.data");
    fs::create_directories(root / "base/data/world_map.data");
    const ForgeRun folder = forgeRun({"check", root.string()});
    EXPECT_EQ(folder.status, 1);
    EXPECT_NE(folder.out.find("damaged: base/data/world_map.data (is a folder, not a file)"),
              std::string::npos)
        << folder.out;
}

TEST(ForgeCheck, AnEmptyTreeLacksTheTablesAndTheFontAndADamagedTableIsNamed) {
    TempDir dir;
    fs::create_directories(dir.path() / "base/data");
    const ForgeRun empty = forgeRun({"check", dir.path().string()});
    EXPECT_EQ(empty.status, 1);
    EXPECT_NE(empty.out.find("missing: base/1000.omfd (text font)\n"), std::string::npos);
    EXPECT_NE(empty.out.find("missing: base/data/stage.data (stage table)\n"), std::string::npos);
    // The length 4 keeps the leading zero bytes in the string. Now that the table exists but ends
    // after these four bytes, the report must change from missing to damaged.
    writeFile(dir.path() / "base/data/stage.data", std::string("\0\0\0\5", 4));
    const ForgeRun damaged = forgeRun({"check", dir.path().string()});
    EXPECT_NE(damaged.out.find("damaged: base/data/stage.data"), std::string::npos) << damaged.out;
    // A folder that is not there is a failed check, status 1, while leaving the folder out of the
    // command is a usage error, status 2.
    EXPECT_EQ(forgeRun({"check", dir.file("nowhere")}).status, 1);
    EXPECT_EQ(forgeRun({"check"}).status, 2);
}

// The markers come from the tree's own world table, so a city added to the content is
// checked without a change to the list: here a table of two cities, one with a marker sprite
// no content draws, and then a damaged table.
TEST(ForgeCheck, AsksForTheMarkerOfEveryCityOfTheWorldTable) {
    TempDir dir;
    const fs::path table = dir.path() / "base/data/world_map.data";
    excworldmap meadow;
    meadow.id = 7;
    meadow.sprite = 3999;
    meadow.lock = "no";
    meadow.stageList = {700, 701};
    // The copy takes over the lock and the stage list, so the two cities differ only in id and
    // marker.
    excworldmap orchard = meadow;
    orchard.id = 8;
    orchard.sprite = 3101;
    const std::vector<uint8_t> bytes = assetkit::TableWriter::writeWorldMap({meadow, orchard});
    writeFile(table, std::string(bytes.begin(), bytes.end()));
    // This text is no real sprite, yet the run below must not mention 3101: for a marker it is
    // enough that the file exists.
    writeFile(dir.path() / "base/sprite/chips/3101/data.ofd", "drawn");
    const ForgeRun run = forgeRun({"check", dir.path().string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("missing: base/sprite/chips/3999/data.ofd (marker of city 7)\n"),
              std::string::npos)
        << run.out;
    EXPECT_EQ(run.out.find("chips/3101"), std::string::npos) << run.out;

    // Without its last three bytes the table cannot be read to the end. The run must then name the
    // table itself and ask for none of its markers, not even the one of the first city, whose
    // bytes are intact.
    writeFile(table, std::string(bytes.begin(), bytes.end() - 3));
    const ForgeRun damaged = forgeRun({"check", dir.path().string()});
    EXPECT_NE(damaged.out.find("damaged: base/data/world_map.data ("), std::string::npos)
        << damaged.out;
    EXPECT_EQ(damaged.out.find("chips/3999"), std::string::npos) << damaged.out;
}

TEST_F(ForgeContent, EveryStageDecompilesToASourceThatBuildsTheSameFile) {
    int stages = 0;
    for (const auto& [path, bytes] : tree->files()) {
        if (path.rfind("base/data/stage/", 0) != 0)
            continue;
        SCOPED_TRACE(path);
        ++stages;
        std::string error;
        const auto model = forge::readStageFile(bytes, &error);
        ASSERT_TRUE(model) << error;
        const std::string text = forge::decompileStage(*model);
        // The leading newline makes this match only at the start of a line, so the word elsewhere
        // in the text does no harm.
        EXPECT_EQ(text.find("\npiece "), std::string::npos) << "content stages use the grid";
        forge::Diagnostics again;
        const auto back = forge::parseStageSource(forge::SourceText::parse(path, text), again);
        ASSERT_TRUE(back) << text;
        EXPECT_EQ(assetkit::StageWriter::write(back->model), bytes);
    }
    // Without a lower bound the test would pass on a tree in which the loop found no stage at all.
    EXPECT_GE(stages, 15);
}

TEST(ForgeStages, FirstCityStagesDeclareTheBotsWinRate) {
    for (int stage = 100; stage < 115; ++stage) {
        SCOPED_TRACE(stage);
        forge::Diagnostics diag;
        const auto text = forge::SourceText::load(
            kContent / "stages" / (std::to_string(stage) + ".txt"), "stage", diag);
        // The asserts come before each dereference and leave the test at the first stage that
        // fails, which the trace names by its number.
        ASSERT_TRUE(text);
        const auto source = forge::parseStageSource(*text, diag);
        ASSERT_TRUE(source);
        ASSERT_TRUE(source->botWinRate);
        // The two ends of the rate must differ: the comparison is strict, so a range of a single
        // value fails.
        EXPECT_LT(source->botWinRate->first, source->botWinRate->second);
    }
}

// A stage whose objects the test looks for where the source put them.
const char* const kPlacedStage =
    "moves 12\n"
    "scores 0 0 60 120 200 300\n"
    "stars 900\n"
    "mission cherry 1\n"
    "colours red green blue\n"
    "board 5 5\n"
    "row 4 .   ?^C ?^  ?^  r>1\n"
    "row 3 .   Tg4 G2  S   -\n"
    "row 2 .   bil C   K   ?<1\n"
    "row 1 .   ?W  ?v  ?   ?\n"
    "row 0 .   .   .   .   .\n";

// Follows one stage source through the command line, the file on disk and the loader. Places are
// checked against the loader's report, colours and buffs on the live objects.
TEST(ForgeStage, ABuiltStageLoadsWithItsObjectsWhereTheSourcePutThem) {
    TempDir dir;
    writeFile(dir.path() / "src/stages/5.txt", kPlacedStage);
    const ForgeRun run = forgeRun({"build", dir.file("src"), "-o", dir.file("out"), "--quiet"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string bytes = readAll(dir.path() / "out" / forge::stagePath(5));
    ASSERT_FALSE(bytes.empty());

    BoardFixture board;
    engine::ScopedLogCapture capture;
    StageLoadReport report;
    // The loader keeps a plain pointer to this local report, so it has to be set before the load
    // for the records to arrive.
    OpenWorld::setReport(&report);
    // The loader reads through the game's file layer and not from the disk, so the built bytes are
    // installed there under the same path that load is given.
    board.files().put("base/data/stage/5.ocg", std::vector<uint8_t>(bytes.begin(), bytes.end()));
    const auto layers = OpenWorld::load("base/data/stage/5.ocg");
    // Cleared before the assert below, which can leave the test early and would otherwise let the
    // loader keep a pointer to a report that no longer exists.
    OpenWorld::setReport(nullptr);
    ASSERT_NE(layers[0], nullptr) << OpenWorld::getError();
    World world(layers);

    // One object the report must contain. The list belongs to the key along with row and column,
    // since one cell can put objects into two lists.
    struct Expect {
        const char* list;
        int row, col, objType;
    };
    // Rows are the numbers written in the source and columns count from 0. In row 4 the last cell,
    // r>1, is column 4 and gives two entries, a jar among the pieces and an entry door. Its
    // partner is ?<1 in row 2, column 4, which gives the exit door.
    const Expect expected[] = {
        {"pieces", 4, 4, OBJ_JAR},
        {"pieces", 3, 1, OBJ_TIME_BOMB},
        {"pieces", 3, 2, OBJ_GRASS},
        {"pieces", 3, 3, OBJ_STONE},
        {"pieces", 2, 2, OBJ_CHERRY},
        {"pieces", 2, 3, OBJ_BLACK_SPRITE},
        {"timbers", 1, 1, OBJ_TIMBER1},
        {"builders", 4, 1, OBJ_CHERRY_EMITTER},
        {"builders", 4, 2, OBJ_GAME_OBJ_EMITTER},
        {"builders", 1, 2, OBJ_CHERRY_DOOR},
        {"doors", 4, 4, OBJ_IN_DOOR},
        {"doors", 2, 4, OBJ_OUT_DOOR},
    };
    for (const Expect& e : expected) {
        SCOPED_TRACE(std::string(e.list) + " " + std::to_string(e.row) + "," +
                     std::to_string(e.col));
        // Tracked separately because an object absent from the report would make no comparison at
        // all and so pass unnoticed.
        bool found = false;
        for (const auto& r : report.records) {
            if (r.list == e.list && r.row == e.row && r.col == e.col) {
                found = true;
                EXPECT_EQ(r.objType, e.objType) << r.what;
            }
        }
        EXPECT_TRUE(found);
    }
    GameObjBase* red = ObjControl::getGameObj(4, 4);
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->getColor(), COLOR_RED);
    GameObjBase* bomb = ObjControl::getGameObj(3, 1);
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(bomb->getColor(), COLOR_GREEN);
    // The cell reads bil, and all three letters must survive: the colour blue, then ice as buff 2
    // and lock as buff 1.
    GameObjBase* blue = ObjControl::getGameObj(2, 1);
    ASSERT_NE(blue, nullptr);
    EXPECT_EQ(blue->getColor(), COLOR_BLUE);
    EXPECT_NE(blue->getBuff(2), nullptr) << "ice";
    EXPECT_NE(blue->getBuff(1), nullptr) << "lock";
    // The source has a dash in this cell, which must leave it without an object.
    EXPECT_EQ(ObjControl::getGameObj(3, 4), nullptr) << "an empty cell";
    EXPECT_TRUE(report.warnings.empty());
}

TEST(ForgeCommandLine, AnErrorNamesFileAndLineFailsAndWritesNothing) {
    TempDir dir;
    std::string broken = kPlacedStage;
    broken.replace(broken.find("G2"), 2, "G9");
    writeFile(dir.path() / "src/stages/5.txt", broken);
    // A correct stage next to the broken one shows that a single error holds back the whole build
    // and not just the file it is in.
    writeFile(dir.path() / "src/stages/6.txt", kPlacedStage);
    const ForgeRun run = forgeRun({"build", dir.file("src"), "-o", dir.file("out")});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(dir.file("src") + "/stages/5.txt:8: column 2: 'G9'"), std::string::npos)
        << run.err;
    EXPECT_NE(run.out.find("1 error(s), nothing written"), std::string::npos) << run.out;
    // Even the output folder must not have been created.
    EXPECT_FALSE(fs::exists(dir.path() / "out"));
}

TEST(ForgeCommandLine, DecompileStagePrintsTheSourceOfABuiltFile) {
    TempDir dir;
    writeFile(dir.path() / "src/stages/5.txt", kPlacedStage);
    ASSERT_EQ(forgeRun({"build", dir.file("src"), "-o", dir.file("out"), "--quiet"}).status, 0);
    const ForgeRun run =
        forgeRun({"decompile-stage", (dir.path() / "out" / forge::stagePath(5)).string()});
    ASSERT_EQ(run.status, 0) << run.err;
    // The row comes back exactly as it was written, column spacing included.
    EXPECT_NE(run.out.find("row 2 .   bil C   K   ?<1\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("mission cherry 1\n"), std::string::npos);

    writeFile(dir.path() / "junk.ocg", "abc");
    const ForgeRun junk = forgeRun({"decompile-stage", dir.file("junk.ocg")});
    EXPECT_EQ(junk.status, 1);
    EXPECT_NE(junk.err.find("not a stage file"), std::string::npos) << junk.err;
    // The command line is complete here, so a file that does not exist gives 1 and not the usage
    // status 2.
    EXPECT_EQ(forgeRun({"decompile-stage", dir.file("missing.ocg")}).status, 1);
}

TEST(ForgeCommandLine, EveryCommandAnswersHelpAndRefusesBadUsage) {
    TempDir dir;
    for (const forge::ForgeCommand& c : forge::forgeCommands()) {
        SCOPED_TRACE(c.name);
        const ForgeRun help = forgeRun({c.name, "--help"});
        EXPECT_EQ(help.status, 0);
        EXPECT_NE(help.out.find(std::string("usage: orchard-forge ") + c.name), std::string::npos);
        // Every option the help lists is accepted (the run then stops for want of its
        // arguments), and one it does not list is refused by name.
        static const std::regex listed("\n  (?:-h, )?(-{1,2}[a-z][a-z-]*)( [^ \n]+)?(?:  |\n)");
        int options = 0;
        // The first group is the option's name and the second its value, if it takes one. A line
        // such as "  -o DIR  text" gives -o and DIR, and "  -h, --help  text" gives --help. Two
        // spaces or a line end must follow, which separates the value from the description.
        for (auto it = std::sregex_iterator(help.out.begin(), help.out.end(), listed);
             it != std::sregex_iterator(); ++it) {
            const std::string option = (*it)[1].str();
            // Asking for help ends a run successfully, and that case has been checked above.
            if (option == "--help")
                continue;
            ++options;
            forge::Args args = {c.name, option};
            // An option that takes a value gets a path with nothing at it, so that it is not
            // refused merely for lacking one.
            if ((*it)[2].matched)
                args.push_back(dir.file("nothing"));
            const ForgeRun r = forgeRun(args);
            // The run may fail for other reasons, such as arguments that are not given, so only
            // the refusal of the option itself counts.
            EXPECT_EQ(r.err.find("not expected"), std::string::npos) << option << ": " << r.err;
        }
        // The two commands known to have options must list at least one. If the help changed its
        // layout and the pattern stopped matching, the loop would check nothing and this would
        // catch it.
        EXPECT_GE(options,
                  std::string(c.name) == "build" || std::string(c.name) == "preview" ? 1 : 0);
        const ForgeRun unknown =
            forgeRun({c.name, "x", "--no-such-option", "-o", dir.file("unwritten")});
        EXPECT_EQ(unknown.status, 2);
        EXPECT_NE(unknown.err.find("--no-such-option"), std::string::npos) << unknown.err;
    }
    EXPECT_EQ(forgeRun({}).status, 2);
    EXPECT_EQ(forgeRun({"build"}).status, 2);
    EXPECT_EQ(forgeRun({"build", "content"}).status, 2) << "no -o";
    writeFile(dir.path() / "src/stages/5.txt", kPlacedStage);
    const ForgeRun quiet = forgeRun({"build", dir.file("src"), "-o", dir.file("out"), "--quiet"});
    EXPECT_EQ(quiet.status, 0);
    EXPECT_EQ(quiet.out, "") << "--quiet prints no progress";
    EXPECT_EQ(forgeRun({"build", "a", "b", "-o", "x"}).status, 2);
    EXPECT_EQ(forgeRun({"decompile-stage"}).status, 2);
    EXPECT_EQ(forgeRun({"no-such-command"}).status, 2);
}

// One mistake gives one message, at its place: the lines that only follow from it (the grid
// rows under a board line that cannot be read, the stages of a city whose line cannot be
// read, the mistake of a sprite file that two sprites include) say nothing more.
TEST(ForgeCommandLine, OneMistakeGivesOneMessageAtItsPlace) {
    std::string badBoard = kPlacedStage;
    badBoard.replace(badBoard.find("board 5 5"), 9, "board 5 x");
    // SPRITE is replaced by 8 and by 9 further down, so the two sprites use different folders and
    // share only the included file, where the mistake is.
    const std::string sprite =
        "folder sprite/chips/SPRITE\npicture body pieces/jar_red.svg\n"
        "include common/moves.txt\n";
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> files;
        std::string message;  // the one line of the build's errors starts so
    };
    // Apart from its one mistake each case is complete. The stage both entries of the city refer
    // to is valid, and the jar picture is copied from the project, because a picture that is not
    // there would add a message of its own.
    const std::vector<Case> cases = {
        {"a board line that cannot be read", {{"stages/5.txt", badBoard}}, "stages/5.txt:6: "},
        {"a city off the map",
         {{"stages/5.txt", kPlacedStage},
          {"world.txt",
           "city 1 at 700 200 marker 3101 lock no next 0\n"
           "stage 100 name 1 lock no next 101 file 5\n"
           "stage 101 name 2 lock yes next 0 file 5\n"}},
         "world.txt:1: "},
        {"a mistake in a sprite file two sprites include",
         {{"art/pieces/jar_red.svg", readAll(kContent / "art/pieces/jar_red.svg")},
          {"sprites/common/moves.txt", "motion swing\nframes 0\nshow body\n"},
          {"sprites/a.txt", std::regex_replace(sprite, std::regex("SPRITE"), "8")},
          {"sprites/b.txt", std::regex_replace(sprite, std::regex("SPRITE"), "9")}},
         "sprites/common/moves.txt:2: frames:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, so that files of an earlier case cannot add errors to this
        // one.
        TempDir dir;
        for (const auto& [path, text] : c.files) writeFile(dir.path() / "src" / path, text);
        // A dry run is accepted without -o, which a normal build requires.
        const ForgeRun run = forgeRun({"build", dir.file("src"), "--dry-run", "--quiet"});
        EXPECT_EQ(run.status, 1);
        std::vector<std::string> lines;
        std::istringstream err(run.err);
        for (std::string line; std::getline(err, line);) lines.push_back(line);
        // Has to be an assert, since the next line reads the first element.
        ASSERT_EQ(lines.size(), 1u) << run.err;
        EXPECT_EQ(lines[0].rfind(dir.file("src") + "/" + c.message, 0), 0u) << run.err;
    }
}

TEST(ForgeCommandLine, ReadersRefuseAFolderWhereAFileIsExpected) {
    TempDir dir;
    // On some platforms a folder can be opened as a stream and then yields no bytes, so a reader
    // that only tests the opening would take it for an empty file.
    fs::create_directories(dir.path() / "stage.ocg");
    const ForgeRun decompile = forgeRun({"decompile-stage", dir.file("stage.ocg")});
    EXPECT_EQ(decompile.status, 1);
    EXPECT_EQ(decompile.err, dir.file("stage.ocg") + ": is a folder, not a file\n");
    // A source that is a folder: named with its file, the build fails.
    writeFile(dir.path() / "src/stages/5.txt", kPlacedStage);
    // The stage beside it is valid, which leaves the folder in place of world.txt as the only
    // reason to fail.
    fs::create_directories(dir.path() / "src/world.txt");
    const ForgeRun build = forgeRun({"build", dir.file("src"), "-o", dir.file("out"), "--quiet"});
    EXPECT_EQ(build.status, 1);
    EXPECT_NE(build.err.find("world.txt: cannot read the file: is a folder, not a file"),
              std::string::npos)
        << build.err;
}

}  // namespace

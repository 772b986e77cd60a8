// The art pipeline end to end over the project's content: two builds give the same bytes,
// and every picture, sprite, particle, digit set, font and sound the game asks for is made.
#include <gtest/gtest.h>

#include "art_testkit.h"
#include "forge/BuildContext.h"

namespace {

// Runs one complete build of the project's content and returns the resulting tree. The text of
// each diagnostic is appended to messages, so a string that was empty before the call and is empty
// after it means the build reported nothing.
forge::OutputTree buildProject(std::string* messages) {
    forge::OutputTree tree;
    forge::Diagnostics diag;
    forge::Progress progress;
    forge::BuildOptions options;
    options.sources = ArtBuild::projectContent();
    // The result stays in the returned tree, so the two builds cannot meet through files on disk.
    options.writeToDisk = false;
    forge::runBuild(options, tree, diag, progress);
    for (const auto& d : diag.all()) *messages += d.text() + "\n";
    return tree;
}

// The project is built twice, once for the suite.
class ArtBuildTool : public ::testing::Test {
protected:
    // GoogleTest calls this once, before the first test of the suite, so the tests share both
    // trees. They must treat them as read-only, or the outcome would depend on the order in which
    // tests run.
    static void SetUpTestSuite() {
        first = new forge::OutputTree(buildProject(&firstMessages));
        second = new forge::OutputTree(buildProject(&secondMessages));
    }
    static void TearDownTestSuite() {
        delete first;
        delete second;
        first = second = nullptr;
    }
    static forge::OutputTree* first;
    static forge::OutputTree* second;
    static std::string firstMessages, secondMessages;
};

forge::OutputTree* ArtBuildTool::first = nullptr;
forge::OutputTree* ArtBuildTool::second = nullptr;
std::string ArtBuildTool::firstMessages;
std::string ArtBuildTool::secondMessages;

TEST_F(ArtBuildTool, TwoBuildsGiveIdenticalBytes) {
    // Diagnostics collected during the suite's setup are checked here, since the setup itself
    // asserts nothing.
    EXPECT_EQ(firstMessages, "");
    EXPECT_EQ(secondMessages, "");
    // Equal counts make the one-way loop below sufficient: if every path of the first tree is in
    // the second and the sizes match, the second can have no extra file.
    ASSERT_EQ(first->files().size(), second->files().size());
    for (const auto& [path, bytes] : first->files()) {
        const std::vector<uint8_t>* other = second->find(path);
        ASSERT_NE(other, nullptr) << path;
        // Comparing inside EXPECT_TRUE keeps a failure to one line with the path, where EXPECT_EQ
        // would print the contents of both byte vectors.
        EXPECT_TRUE(bytes == *other) << path << " differs between two builds";
    }
}

TEST_F(ArtBuildTool, EveryResourceThePiecesAndTheGameScreenAskForIsBuilt) {
    const forge::OutputTree& tree = *first;
    std::vector<std::string> wanted;
    // A sprite folder is represented by its data file: "ui/loading" becomes
    // "base/ui/loading/data.ofd".
    auto folder = [&](const std::string& f) { wanted.push_back("base/" + f + "/data.ofd"); };
    // Each base stands for six consecutive folders, so 1010 asks for 1010 to 1015.
    for (int base : {1000, 1010, 1020, 1030, 1050}) {
        for (int c = 0; c < 6; ++c) folder("sprite/chips/" + std::to_string(base + c));
    }
    for (int n : {1040, 2000, 2001, 2002, 2003, 2004, 2005, 2006, 2008, 3006, 3007, 3008})
        folder("sprite/chips/" + std::to_string(n));
    for (int n : {1021, 1022, 1026, 1029, 1030, 1031, 1040, 1041, 1042})
        folder("sprite/effect/" + std::to_string(n));
    for (int n : {2003, 23, 6, 9, 22, 21, 7, 20, 8, 10, 30, 31, 6000})
        wanted.push_back("base/particles/" + std::to_string(n) + ".opt");
    for (const char* s :
         {"BG", "frame", "arrow", "star", "mission", "victory", "failed", "bonus_time", "good",
          "great", "no_moves", "red_light", "miss_complete", "time_begin"})
        folder(std::string("ui/game/") + s);
    folder("ui/stage_info/mission");
    folder("ui/stage_info/mission_info");
    folder("ui/button/pause");
    folder("ui/loading");
    folder("ui/waiting");
    wanted.push_back("base/ui/game/tips_board.opd");
    wanted.push_back("base/1000.omfd");
    const std::vector<std::pair<const char*, int>> digits = {
        {"num1", 10},       {"num2", 15},      {"num3", 15},     {"num4", 10},
        {"num5", 10},       {"num_map", 11},   {"num_time", 11}, {"num_score", 15},
        {"num_score2", 15}, {"num_stage", 10}, {"num_shop", 15}, {"num_white", 10},
        {"num_target", 10}};
    // The number is a count and files start at 0: num_time with 11 asks for 0.opd to 10.opd.
    for (const auto& [set, count] : digits) {
        for (int i = 0; i < count; ++i)
            wanted.push_back("base/number/" + std::string(set) + "/" + std::to_string(i) + ".opd");
    }
    for (const char* m : {"game_music", "world_music"})
        wanted.push_back(std::string("base/music/") + m + ".mp3");
    for (const char* s : {"button", "stage_success", "stage_lost", "star_fly", "mission", "crash",
                          "drop_crash", "warning", "row_bomb", "bomb", "thunder", "ice_create",
                          "ice_dead", "unlock", "grass", "timber", "hammer", "shovel", "storm"})
        wanted.push_back(std::string("base/sounds/") + s + ".mp3");
    // These numbered sounds start at 1, unlike the digits, and are wanted in addition to the plain
    // drop_crash above.
    for (int k = 1; k <= 10; ++k)
        wanted.push_back("base/sounds/drop_crash_" + std::to_string(k) + ".mp3");
    // A picture packed into an atlas page no longer has its own file, so asking the tree for the
    // path alone would wrongly report it missing. EXPECT lets one run list every absent resource.
    for (const std::string& path : wanted) EXPECT_TRUE(holdsPicture(tree, path)) << path;
}

}  // namespace

// orchard-sim's commands against bad input, run as the real program: a folder where a file is
// expected, a replay log whose facts break the command line's rules or leave the asset tree,
// a recording to a full disk, and a batch whose worker is killed. Each is refused with a clear
// message and a failing exit status, never an uncaught exception.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "fixtures/TempDir.h"
#include "testkit/FixtureTree.h"

namespace {

namespace fs = std::filesystem;

struct SimExit {
    int status = -1;     // the exit status; 128 + signal when killed
    std::string output;  // stdout and stderr together
};

// Runs orchard-sim with args, its output into a file. `whileRunning` is called with the pid.
SimExit runSim(const std::vector<std::string>& args, const std::string& outputFile,
               const std::function<void(pid_t)>& whileRunning = {}) {
    std::vector<std::string> all = {ORCHARD_SIM_BINARY};
    all.insert(all.end(), args.begin(), args.end());
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        std::FILE* out = std::freopen(outputFile.c_str(), "w", stdout);
        if (out == nullptr || dup2(fileno(stdout), 2) < 0)
            _exit(126);
        std::vector<char*> argv;
        for (std::string& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    if (whileRunning)
        whileRunning(pid);
    int status = 0;
    waitpid(pid, &status, 0);
    SimExit r;
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (fs::is_regular_file(outputFile)) {  // not a device such as /dev/full
        std::ifstream in(outputFile);
        r.output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return r;
}

class SimCommands : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(simtest::writeTree(simtest::fixtureTree(), tree(), error)) << error;
        fs::create_directories(dir.path() / "folder.ocg");
    }
    std::string tree() const { return dir.file("tree"); }
    SimExit sim(const std::vector<std::string>& args,
                const std::function<void(pid_t)>& whileRunning = {}) {
        return runSim(args, dir.file("output.txt"), whileRunning);
    }
    // A replay log of the fixture's winnable stage with `fact` added (a later fact wins).
    std::string logWith(const std::string& fact) {
        const std::string path = dir.file("run.log");
        std::ofstream(path) << "# stage " << simtest::kWinnableStage << "\n# assets " << tree()
                            << "\n# seed 1\n"
                            << fact << "\n5 down 100 100\n";
        return path;
    }

    TempDir dir;
};

TEST_F(SimCommands, AFolderWhereAFileIsExpectedIsRefusedWithItsReason) {
    const std::string folder = dir.file("folder.ocg");
    struct Case {
        std::vector<std::string> args;
    };
    const Case cases[] = {
        {{"stage", folder}},
        {{"play", "--assets", tree(), "--stage-file", folder, "--bot", "greedy"}},
        {{"play", "--assets", tree(), "--input", folder}},
        {{"replay", folder}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args.back());
        const SimExit r = sim(c.args);
        EXPECT_NE(r.status, 0);
        EXPECT_LT(r.status, 128) << "crashed: " << r.output;
        EXPECT_NE(r.output.find("is a folder, not a file"), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find("terminate called"), std::string::npos) << r.output;
    }
}

TEST_F(SimCommands, AReplayLogsFactsPassTheCommandLinesChecks) {
    struct Case {
        const char* fact;
        const char* refusal;
    };
    const Case cases[] = {
        {"# max_frames -5", "line 4: 'max_frames': --max-frames wants a positive count"},
        {"# items bomb,teleport", "line 4: 'items': unknown item 'teleport'"},
        {"# seed 99999999999", "line 4: 'seed': --seed wants a whole number"},
        {"# stage 0", "line 4: 'stage': --stage wants a stage id"},
        {"# city -1", "line 4: 'city': --city wants a city id"},
        {"# stage_resource ../../../etc/passwd", "line 4: 'stage_resource' must be a path inside"},
        {"# stage_resource /etc/passwd", "line 4: 'stage_resource' must be a path inside"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fact);
        const SimExit r = sim({"replay", logWith(c.fact)});
        EXPECT_EQ(r.status, 2) << r.output;
        EXPECT_NE(r.output.find(c.refusal), std::string::npos) << r.output;
    }
    // /dev/zero as the log: refused at once instead of read without end.
    const SimExit zero = sim({"replay", "/dev/zero"});
    EXPECT_EQ(zero.status, 2);
    EXPECT_NE(zero.output.find("is a device, not a file"), std::string::npos) << zero.output;
}

TEST_F(SimCommands, ARecordingOrAPictureToAFullDiskFails) {
    if (!fs::is_character_file("/dev/full"))
        GTEST_SKIP() << "/dev/full is not the full device on this machine";
    const std::string stage = std::to_string(simtest::kWinnableStage);
    const std::vector<std::string> cases[] = {
        {"--record", "/dev/full"},
        {"--render", "/dev/full", "--at", "10"},
    };
    for (const auto& output : cases) {
        SCOPED_TRACE(output[0]);
        std::vector<std::string> args = {"play", "--assets", tree(),  "--stage",
                                         stage,  "--bot",    "greedy"};
        args.insert(args.end(), output.begin(), output.end());
        const SimExit r = sim(args);
        EXPECT_EQ(r.status, 1) << r.output;
        EXPECT_NE(r.output.find("/dev/full: No space left on device"), std::string::npos)
            << r.output;
        EXPECT_EQ(r.output.find("recorded"), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find("rendered"), std::string::npos) << r.output;
    }
    // Its standard output on a full disk: the lost text fails the command too.
    EXPECT_EQ(runSim({"stage", dir.file("missing.ocg"), "--help"}, "/dev/full").status, 1);
}

// The processes of a batch's games, found through /proc.
std::vector<pid_t> childrenOf(pid_t parent) {
    std::vector<pid_t> out;
    std::ifstream in("/proc/" + std::to_string(parent) + "/task/" + std::to_string(parent) +
                     "/children");
    pid_t pid = 0;
    while (in >> pid) out.push_back(pid);
    return out;
}

// Whether a process still runs (not ended and waiting to be reaped).
bool isPlaying(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(in, line))
        return false;
    const size_t close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() && line[close + 2] != 'Z' &&
           line[close + 2] != 'X';
}

TEST_F(SimCommands, ABatchWhoseWorkerIsKilledNamesTheLostGamesAndFails) {
    bool killed = false;
    const SimExit r =
        sim({"batch", "--assets", tree(), "--stage", std::to_string(simtest::kWinnableStage),
             "--bot", "greedy", "--games", "60", "--jobs", "2", "--quiet"},
            [&](pid_t batch) {
                // Wait until two games run, then kill the second while it still plays: a game
                // of an optimised build can end within milliseconds, and killing a process
                // that has already ended (a zombie not yet reaped) would take no game.
                for (int tries = 0; tries < 20000 && !killed; ++tries) {
                    const std::vector<pid_t> workers = childrenOf(batch);
                    if (workers.size() == 2 && isPlaying(workers[1]))
                        killed = kill(workers[1], SIGKILL) == 0;
                    else
                        usleep(500);
                }
            });
    ASSERT_TRUE(killed) << r.output;
    EXPECT_EQ(r.status, 1) << r.output;
    // Every game has its process: the killed one takes its own game only, named by its seed.
    EXPECT_NE(r.output.find(" was killed by signal 9"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("orchard-sim batch: the game of seed "), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("59 of 60 games asked were played; 1 lost with their process"),
              std::string::npos)
        << r.output;
}

// The options each command's --help lists ("  --seed N   ..."), with whether they take a value.
std::vector<std::pair<std::string, bool>> listedOptions(const std::string& help) {
    std::vector<std::pair<std::string, bool>> out;
    static const std::regex line("\n  (?:-h, )?(-{1,2}[a-z][a-z-]*)( [^ \n]+)?(?:  |\n)");
    for (auto it = std::sregex_iterator(help.begin(), help.end(), line);
         it != std::sregex_iterator(); ++it) {
        out.emplace_back((*it)[1].str(), (*it)[2].matched);
    }
    return out;
}

TEST_F(SimCommands, EveryOptionTheHelpListsIsAcceptedAndNoOther) {
    const std::vector<std::vector<std::string>> commands = {
        {"frames"}, {"stage"}, {"play"}, {"replay"}, {"batch"}, {"batch", "merge"}, {"app"}};
    for (const auto& command : commands) {
        std::string name;
        for (const std::string& word : command) name += (name.empty() ? "" : " ") + word;
        SCOPED_TRACE(name);
        std::vector<std::string> args = command;
        args.push_back("--help");
        const SimExit help = sim(args);
        ASSERT_EQ(help.status, 0) << help.output;
        EXPECT_EQ(help.output.rfind("usage: orchard-sim " + name, 0), 0u) << help.output;
        const auto options = listedOptions(help.output);
        EXPECT_GE(options.size(), 2u) << help.output;
        for (const auto& [option, takesValue] : options) {
            if (option == "--help")
                continue;
            SCOPED_TRACE(option);
            // Without an asset tree or a file no command gets far: the option is only parsed.
            std::vector<std::string> run = command;
            run.push_back(option);
            if (takesValue)
                run.push_back("x");
            const SimExit r = sim(run);
            EXPECT_EQ(r.output.find("not expected"), std::string::npos) << r.output;
        }
        // The check above sees a refusal: an option no help lists is refused by name (after
        // a word for the commands that want a file first).
        std::vector<std::string> unknown = command;
        unknown.insert(unknown.end(), {"x", "--no-such-option"});
        const SimExit refused = sim(unknown);
        EXPECT_EQ(refused.status, 2) << refused.output;
        EXPECT_NE(refused.output.find("not expected"), std::string::npos) << refused.output;
        EXPECT_NE(refused.output.find("--no-such-option"), std::string::npos) << refused.output;
    }
    const SimExit top = sim({"--help"});
    EXPECT_EQ(top.status, 0);
    for (const char* command : {"frames", "stage", "play", "replay", "batch", "app"})
        EXPECT_NE(top.output.find(std::string("\n  ") + command + " "), std::string::npos)
            << top.output;
    EXPECT_EQ(sim({"frobnicate"}).status, 2);
}

size_t countOf(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST_F(SimCommands, ARunWithoutAnAssetTreeIsRefusedInOneLine) {
    const std::string stage = tree() + "/base/data/stage/1.ocg";
    ASSERT_TRUE(fs::is_regular_file(stage));
    const std::vector<std::string> cases[] = {
        {"play", "--stage-file", stage, "--bot", "greedy"},
        {"batch", "--stage-file", stage, "--bot", "greedy", "--games", "2", "--quiet"},
        {"play", "--assets", dir.file("folder.ocg"), "--bot", "greedy"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(args[0] + " " + args[1]);
        const SimExit r = sim(args);
        EXPECT_EQ(r.status, 2) << r.output;
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
    }
    EXPECT_NE(sim(cases[0]).output.find("--stage-file needs --assets"), std::string::npos);
    // A tree without the sprites and pictures the game reads: refused at the first missing
    // file, in one line, instead of played without them.
    fs::create_directories(dir.path() / "bare" / "base");
    const SimExit bare =
        sim({"play", "--assets", dir.file("bare"), "--stage-file", stage, "--bot", "greedy"});
    EXPECT_EQ(bare.status, 1) << bare.output;
    EXPECT_EQ(std::count(bare.output.begin(), bare.output.end(), '\n'), 1) << bare.output;
    EXPECT_NE(
        bare.output.find("orchard-sim play: the asset tree " + dir.file("bare") + " lacks base/"),
        std::string::npos)
        << bare.output;
    const SimExit bareBatch = sim({"batch", "--assets", dir.file("bare"), "--stage-file", stage,
                                   "--bot", "greedy", "--games", "4", "--jobs", "2", "--quiet"});
    EXPECT_EQ(bareBatch.status, 1) << bareBatch.output;
    // The games that fail the same way are counted, not repeated.
    EXPECT_EQ(countOf(bareBatch.output, " lacks base/"), 2u) << bareBatch.output;
    EXPECT_NE(bareBatch.output.find("3 more games failed the same way"), std::string::npos)
        << bareBatch.output;
    // Without --stage the table's first stage is played (the fixture's stage 1).
    const std::string log = dir.file("first.log");
    const SimExit first = sim({"play", "--assets", tree(), "--bot", "greedy", "--record", log});
    EXPECT_EQ(first.status, 0) << first.output;
    std::ifstream in(log);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("# stage 1\n"), std::string::npos) << text;
}

// The last line of a run's output that is a JSON object.
std::string jsonLine(const std::string& output) {
    std::istringstream in(output);
    std::string json;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line[0] == '{')
            json = line;
    }
    return json;
}

// The JSON without its timings, which two runs never share.
std::string untimed(const std::string& json) {
    return std::regex_replace(json, std::regex("\"seconds\":[^,]*,\"games_per_second\":[^,]*,"),
                              "");
}

TEST_F(SimCommands, ABatchIsJudgedAgainstItsBandAndItsShardsMergeIntoTheWholeRun) {
    const fs::path content = dir.path() / "content";
    fs::create_directories(content / "stages");
    std::ofstream(content / "world.txt") << "city 1 at 10 10 marker 3101 lock no next 0\n"
                                            "stage 1 name 1 lock no next 2 file 7\n"
                                            "stage 2 name 2 lock yes next 0 file 8\n";
    std::ofstream(content / "stages" / "7.txt") << "bot greedy 0 100\nbot lookahead 50 100\n";
    std::ofstream(content / "stages" / "8.txt") << "bot 90 100  # never won: outside\n";
    auto batch = [&](const std::string& stage, std::vector<std::string> extra) {
        std::vector<std::string> args = {
            "batch",   "--assets", tree(),   "--stage", stage,     "--bot",     "greedy",
            "--games", "6",        "--jobs", "3",       "--quiet", "--content", content.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return sim(args);
    };
    const SimExit whole = batch("1", {"--json"});
    ASSERT_EQ(whole.status, 0) << whole.output;
    const std::string wholeJson = jsonLine(whole.output);
    EXPECT_NE(wholeJson.find("{\"stage\":1,\"bot\":\"greedy\",\"seeds\":[1,6],\"build\":{"),
              std::string::npos)
        << wholeJson;
    EXPECT_NE(wholeJson.find("\"band\":{\"min\":0,\"max\":100,\"source\":\"content/stages/7.txt\","
                             "\"verdict\":\"inside\"}"),
              std::string::npos)
        << wholeJson;

    std::vector<std::string> slices;
    for (const char* shard : {"2/3", "1/3", "3/3"}) {
        const SimExit r = batch("1", {"--json", "--shard", shard});
        ASSERT_EQ(r.status, 0) << r.output;
        slices.push_back(dir.file(std::string("shard-") + shard[0] + ".json"));
        std::ofstream(slices.back()) << jsonLine(r.output) << "\n";
        EXPECT_NE(r.output.find(std::string("\"shard\":\"") + shard + "\""), std::string::npos);
    }
    const SimExit merged = sim({"batch", "merge", slices[0], slices[1], slices[2], "--json"});
    ASSERT_EQ(merged.status, 0) << merged.output;
    EXPECT_EQ(untimed(jsonLine(merged.output)), untimed(wholeJson));

    // Slices that leave seeds out, or repeat them, are refused.
    const SimExit gap = sim({"batch", "merge", slices[1], slices[2]});
    EXPECT_EQ(gap.status, 2);
    EXPECT_NE(gap.output.find("no slice has seeds 3 to 4"), std::string::npos) << gap.output;
    const SimExit twice = sim({"batch", "merge", slices[0], slices[0]});
    EXPECT_EQ(twice.status, 2);
    EXPECT_NE(twice.output.find("repeats seeds"), std::string::npos) << twice.output;

    // The stage that is never won, declared from 90 %: the whole interval misses its band.
    const SimExit outside = batch("2", {});
    EXPECT_EQ(outside.status, 0) << outside.output;
    EXPECT_NE(outside.output.find("declared band 90% to 100% (content/stages/8.txt): OUTSIDE"),
              std::string::npos)
        << outside.output;
}

}  // namespace

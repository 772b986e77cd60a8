// orchard-sim's commands against bad input, run as the real program: a folder where a file is
// expected, a replay log whose facts break the command line's rules or leave the asset tree,
// a recording to a full disk, and a batch whose worker is killed. Each is refused with a clear
// message and a failing exit status, never an uncaught exception.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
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

// The workers of a batch process, found through /proc.
std::vector<pid_t> childrenOf(pid_t parent) {
    std::vector<pid_t> out;
    std::ifstream in("/proc/" + std::to_string(parent) + "/task/" + std::to_string(parent) +
                     "/children");
    pid_t pid = 0;
    while (in >> pid) out.push_back(pid);
    return out;
}

TEST_F(SimCommands, ABatchWhoseWorkerIsKilledNamesTheLostGamesAndFails) {
    bool killed = false;
    const SimExit r =
        sim({"batch", "--assets", tree(), "--stage", std::to_string(simtest::kWinnableStage),
             "--bot", "greedy", "--games", "60", "--jobs", "2", "--quiet"},
            [&](pid_t batch) {
                // Wait for both workers, then kill the second.
                for (int tries = 0; tries < 5000 && !killed; ++tries) {
                    const std::vector<pid_t> workers = childrenOf(batch);
                    if (workers.size() == 2) {
                        usleep(100000);  // let each finish a game or two first
                        killed = kill(workers[1], SIGKILL) == 0;
                    } else {
                        usleep(1000);
                    }
                }
            });
    ASSERT_TRUE(killed) << r.output;
    EXPECT_EQ(r.status, 1) << r.output;
    // The second worker had the even seeds (1 + 1, 1 + 3, ...): the last of them is lost.
    EXPECT_NE(r.output.find("worker 2 was killed by signal 9"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find(", 60\n"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find(" of 60 games asked were played"), std::string::npos) << r.output;
}

}  // namespace

// orchard-sim app against a leaderboard server started by the test on a free loopback port:
// the name typed by script, the login, the score board shown with its rows in the JSON.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "fixtures/TempDir.h"
#include "server/LeaderServer.h"
#include "server/SqliteStore.h"
#include "testkit/AppTree.h"
#include "testkit/FixtureTree.h"

namespace {

// Runs the program without a shell, so each argument arrives unchanged. It blocks until the child
// ends, sets status to the exit code or -1, and returns what was written to outputFile.
std::string runApp(const std::vector<std::string>& args, const std::string& outputFile,
                   int& status) {
    std::vector<std::string> all = {ORCHARD_SIM_BINARY, "app"};
    all.insert(all.end(), args.begin(), args.end());
    // Empties the stdio buffers before fork; otherwise text still waiting in them would be copied
    // into the child and could be written twice.
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        // Standard error follows standard output into the file. Exit code 126 means this
        // redirection failed, 127 that the program could not be started.
        if (std::freopen(outputFile.c_str(), "w", stdout) == nullptr ||
            dup2(fileno(stdout), 2) < 0)
            _exit(126);
        std::vector<char*> argv;
        // The pointers refer to the strings in all, which must not change before execv. The list
        // has to end with a null pointer.
        for (std::string& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int raw = 0;
    waitpid(pid, &raw, 0);
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream in(outputFile);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(SimAppServer, TypedNameLogsInAndTheScoreBoardShowsItsRowsInTheJson) {
    TempDir dir;
    std::string error;
    ASSERT_TRUE(simtest::writeTree(simtest::appTree(), dir.file("assets"), error)) << error;
    // Declared before the server, which uses it by reference, so it is destroyed after it.
    server::SqliteStore store(dir.file("lb.db"));
    // Gives the board a leader, so the new player must appear second.
    store.post(store.createPlayer("BEA"), server::Board::Score, 900);
    server::ServerConfig config;
    config.port = 0;
    server::LeaderServer real(store, config);
    // Serving goes on in this process after start() returns, so runApp can block while the child
    // talks to it.
    const int port = real.start();
    ASSERT_GT(port, 0);

    int status = -1;
    const std::string out =
        runApp({"--assets", dir.file("assets"), "--fresh", "--server",
                "http://127.0.0.1:" + std::to_string(port), "--tap", "320,145", "--tap", "585,150",
                "--text", "ANN", "--json", "--max-frames", "3000"},
               dir.file("out.json"), status);
    ASSERT_EQ(status, 0) << out;
    EXPECT_NE(out.find("\"class\":\"TopScore\""), std::string::npos) << out;
    EXPECT_NE(out.find("\"name\":\"ANN\""), std::string::npos) << out;
    // The board: BEA first, then the player's own row (rank 2, value 0).
    EXPECT_NE(
        out.find("\"top\":{\"request\":1,\"rows\":[{\"rank\":1,\"name\":\"BEA\",\"value\":900},"
                 "{\"rank\":2,\"name\":\"ANN\",\"value\":0}"),
        std::string::npos)
        << out;
    // BEA was created directly and ANN by the program's login, both in the same store.
    EXPECT_EQ(store.playerCount(), 2);
    real.stop();

    // Needs no server: the URL is refused for its scheme, with exit code 2, as the arguments are
    // read.
    const std::string refused =
        runApp({"--assets", dir.file("assets"), "--fresh", "--server", "ftp://127.0.0.1:1"},
               dir.file("refused.txt"), status);
    EXPECT_EQ(status, 2);
    EXPECT_NE(refused.find("--server wants an http:// or https:// URL, got 'ftp://127.0.0.1:1'"),
              std::string::npos)
        << refused;
}

}  // namespace

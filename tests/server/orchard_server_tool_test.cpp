// The orchard-server program itself: its help, its refusal of bad arguments, and a run that
// serves on a loopback port, writes its SQLite file and stops cleanly on SIGTERM.
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <regex>

#include "fixtures/TempDir.h"
#include "server/ServerHarness.h"

namespace {

// A status of -1 means the program could not be started through the pipe or did not exit normally.
struct Output {
    int status = -1;
    std::string text;
};

// Runs the program with arguments through the shell and collects its output and exit status.
Output run(const std::string& args) {
    Output out;
    // The path macro must be a string literal, as it is joined to the space at compile time. The
    // shell splits args into words, and 2>&1 brings error messages into the same text.
    const std::string command = ORCHARD_SERVER_PATH " " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return out;
    char buf[512];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) out.text.append(buf, n);
    // Called after the output has been read to its end. pclose waits for the program and returns a
    // wait status, which still has to be unpacked into an exit code.
    const int status = pclose(pipe);
    out.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

TEST(OrchardServerTool, HelpListsEveryOptionAndBadArgumentsAreNamed) {
    const Output help = run("--help");
    EXPECT_EQ(help.status, 0);
    for (const char* option : {"--listen ADDR:PORT", "--db FILE", "--redis HOST:PORT", "--rate N",
                               "--burst N", "--threads N"}) {
        EXPECT_NE(help.text.find(option), std::string::npos) << option;
    }
    // Exit codes differ by cause: 0 for help, 2 for bad arguments, 1 when the arguments are good
    // but the back end can't be reached.
    const Output bad = run("--listen nowhere");
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.text.find("--listen nowhere: expected ADDR:PORT"), std::string::npos) << bad.text;
    const Output noRedis = run("--redis 127.0.0.1:1");
    EXPECT_EQ(noRedis.status, 1);
    EXPECT_NE(noRedis.text.find("cannot reach redis at 127.0.0.1:1"), std::string::npos)
        << noRedis.text;
}

TEST(OrchardServerTool, ServesOnAFreePortIntoItsDatabaseAndStopsOnSigterm) {
    TempDir dir;
    const std::string db = dir.file("data/lb.db");
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // Both output streams go into the pipe, so the parent reads the start message and the log
        // from one place.
        dup2(out[1], STDOUT_FILENO);
        dup2(out[1], STDERR_FILENO);
        close(out[0]);
        close(out[1]);
        execl(ORCHARD_SERVER_PATH, ORCHARD_SERVER_PATH, "--listen", "127.0.0.1:0", "--db",
              db.c_str(), static_cast<char*>(nullptr));
        // Reached only if execl failed. _exit ends the child at once; otherwise it would carry on
        // as a second copy of the test program.
        _exit(127);
    }
    // The parent's copy of the write end must be closed, or the final read loop would never see
    // the end of the output.
    close(out[1]);
    // The first line names the port it bound.
    std::string line;
    // Reading byte by byte stops exactly at the newline and leaves later output in the pipe for
    // the loop at the end. It also waits until the server has announced its port.
    char c;
    while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
    std::smatch m;
    ASSERT_TRUE(
        std::regex_search(line, m, std::regex("listening on http://127\\.0\\.0\\.1:(\\d+)")))
        << line;
    const int port = std::stoi(m[1]);

    httplib::Client client("127.0.0.1", port);
    OutputStream name;
    name.writeUTF("ann");
    // Sent as text/plain, where ServerHarness posts a form type: the server must accept the body
    // either way.
    auto res = client.Post("/login", frameBody(1, name), "text/plain");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(res->body.rfind("data=", 0), 0u);

    kill(pid, SIGTERM);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // Requires a normal exit with code 0; death by the signal itself would fail here.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    // The child has exited, so its write ends are closed and the loop ends once the remaining text
    // is read.
    std::string rest;
    ssize_t n;
    char buf[512];
    while ((n = read(out[0], buf, sizeof buf)) > 0) rest.append(buf, static_cast<size_t>(n));
    close(out[0]);
    EXPECT_NE(rest.find("POST /login from 127.0.0.1: 200"), std::string::npos) << rest;
    // Opens the file anew after the server has gone, so the player must have reached the disk.
    EXPECT_EQ(server::SqliteStore(db).playerCount(), 1);
}

}  // namespace

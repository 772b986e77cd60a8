// Kills a process that is saving records at random moments, many times over, and checks
// that every reopen finds each record at its last committed value and a healthy file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "data/OutputStream.h"
#include "data/RMSControl.h"
#include "data/InputStream.h"
#include "engine/Services.h"
#include "engine/Settings.h"
#include "fixtures/TempDir.h"

namespace {

constexpr int kRecords = 6;
const char* kNames[kRecords] = {"user_db", "g_db", "l_db", "item_db", "s_db", "wm_db"};

// The value a record holds: its save number, repeated so a torn record would show.
OutputStream recordFor(int value) {
    OutputStream out;
    out.writeInt(value);
    out.writeUTF(std::string(static_cast<size_t>(20 + value % 50), 'x'));
    out.writeInt(value);
    return out;
}

// -1 when missing; -2 when the record does not hold what recordFor wrote.
int readRecord(const char* name) {
    if (!RMSControl::isHave(name)) return -1;
    InputStream in;
    RMSControl::load(name, in);
    int a = in.readInt();
    std::string pad = in.readUTF();
    int b = in.readInt();
    if (in.failed() || a != b || pad.size() != static_cast<size_t>(20 + a % 50)) return -2;
    return a;
}

// Child: continue from what is stored, save record (n % 6) with value n, report n after the
// save returned, forever. Never returns.
[[noreturn]] void saveForever(const std::string& path, int reportFd, int start) {
    engine::SqliteSettings store(path);
    engine::Services s;
    s.settings = &store;
    engine::ScopedServices use(s);
    for (int n = start;; ++n) {
        RMSControl::save(kNames[n % kRecords], recordFor(n));
        if (write(reportFd, &n, sizeof n) != sizeof n) _exit(3);
    }
}

TEST(SettingsCrash, RecordsSurviveBeingKilledMidSave) {
    TempDir dir;
    const std::string path = dir.file("settings.db");
    std::mt19937 rng(20261222);
    int next = 0;            // the next save number the child will use
    int lastReported = -1;   // the newest save the child said had returned

    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        std::fflush(nullptr);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            saveForever(path, fds[1], next);
        }
        close(fds[1]);
        // Let the child get a random number of saves done, then kill it while it works on
        // the following ones: the kill lands anywhere in a save.
        const int waitFor = 1 + static_cast<int>(rng() % 25);
        for (int i = 0; i < waitFor; ++i) {
            int n = 0;
            ASSERT_EQ(read(fds[0], &n, sizeof n), static_cast<ssize_t>(sizeof n));
            lastReported = n;
        }
        kill(pid, SIGKILL);
        int n = 0;
        while (read(fds[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n)) lastReported = n;
        close(fds[0]);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status));

        // Reopen as the game would after the crash.
        engine::SqliteSettings store(path);
        ASSERT_TRUE(store.isOpen());
        ASSERT_FALSE(std::filesystem::exists(path + ".damaged")) << "the file did not open cleanly";
        engine::Services s;
        s.settings = &store;
        engine::ScopedServices use(s);

        // Every save up to lastReported returned, so each record holds at least its newest
        // reported value; the one save in flight at the kill may also have committed.
        int newest = lastReported;
        for (int r = 0; r < kRecords; ++r) {
            int value = readRecord(kNames[r]);
            ASSERT_NE(value, -2) << kNames[r] << " is torn";
            int expected = lastReported - ((lastReported - r) % kRecords + kRecords) % kRecords;
            if (expected < 0) expected = -1;
            const int inFlight = lastReported + 1;
            if (inFlight % kRecords == r && value == inFlight) {
                newest = inFlight;
                continue;
            }
            EXPECT_EQ(value, expected) << kNames[r];
        }
        next = newest + 1;
    }
}

}  // namespace

// Kills a process that is saving records, at random microseconds after it enters a save, many
// times over, and checks that every reopen finds a healthy file with each record at its last
// committed value: every save that returned is there and no record is torn.
//
// The child tells the parent through a pipe when it enters a save and when the save returned;
// the parent picks a save, waits a random delay after its start and kills the child. The
// delay's range adapts so that about half the kills land inside the save (the commit window)
// and half just after it; the test prints the measured shares.
//
// The default suite runs kRounds rounds; ORCHARD_LONG_TESTS=1 runs kLongRounds:
//   ORCHARD_LONG_TESTS=1 ctest --preset dev -L crash -R SettingsCrash
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "data/InputStream.h"
#include "data/OutputStream.h"
#include "data/RMSControl.h"
#include "engine/Log.h"
#include "engine/Services.h"
#include "engine/Settings.h"
#include "fixtures/TempDir.h"

namespace {

constexpr int kRounds = 300;
constexpr int kLongRounds = 5000;
constexpr int kRecords = 6;
const char* kNames[kRecords] = {"user_db", "g_db", "l_db", "item_db", "s_db", "wm_db"};

struct Report {
    int save;
    int returned;  // 0: entering the save, 1: the save returned
};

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
    if (!RMSControl::isHave(name))
        return -1;
    InputStream in;
    RMSControl::load(name, in);
    int a = in.readInt();
    std::string pad = in.readUTF();
    int b = in.readInt();
    if (in.failed() || a != b || pad.size() != static_cast<size_t>(20 + a % 50))
        return -2;
    return a;
}

// Child: continue from what is stored, save record (n % 6) with value n, reporting before and
// after each save, forever. Never returns.
[[noreturn]] void saveForever(const std::string& path, int reportFd, int start) {
    engine::SqliteSettings store(path);
    engine::Services s;
    s.settings = &store;
    engine::ScopedServices use(s);
    for (int n = start;; ++n) {
        Report enter{n, 0};
        if (write(reportFd, &enter, sizeof enter) != sizeof enter)
            _exit(3);
        RMSControl::save(kNames[n % kRecords], recordFor(n));
        Report done{n, 1};
        if (write(reportFd, &done, sizeof done) != sizeof done)
            _exit(3);
    }
}

bool readReport(int fd, Report& r) {
    return read(fd, &r, sizeof r) == static_cast<ssize_t>(sizeof r);
}

void spinFor(double microseconds) {
    const auto until = std::chrono::steady_clock::now() +
                       std::chrono::nanoseconds(static_cast<long long>(microseconds * 1000));
    while (std::chrono::steady_clock::now() < until) {
    }
}

TEST(SettingsCrash, RecordsSurviveBeingKilledInsideTheCommit) {
    const char* longRun = std::getenv("ORCHARD_LONG_TESTS");
    const int rounds = longRun && std::string(longRun) == "1" ? kLongRounds : kRounds;
    TempDir dir;
    const std::string path = dir.file("settings.db");
    std::mt19937 rng(20261222);
    int next = 0;             // the next save number the child will use
    double delayRange = 200;  // microseconds after the target save began; adapts
    int inside = 0;           // kills inside the target save
    int insideDurable = 0;    // ... of which the commit had already reached the file
    int after = 0;            // kills after the target save returned

    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE(round);
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        std::fflush(nullptr);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            saveForever(path, fds[1], next);
        }
        close(fds[1]);
        // Let a random number of saves return, then kill the child a random delay into the
        // one that follows.
        const int letReturn = 1 + static_cast<int>(rng() % 8);
        const double delay = std::uniform_real_distribution<double>(0, delayRange)(rng);
        int lastReturned = next - 1;
        int target = -1;
        Report r{};
        for (int returned = 0; target < 0;) {
            ASSERT_TRUE(readReport(fds[0], r));
            if (r.returned) {
                lastReturned = r.save;
                ++returned;
            } else if (returned == letReturn) {
                target = r.save;
            }
        }
        spinFor(delay);
        kill(pid, SIGKILL);
        bool targetReturned = false;
        while (readReport(fds[0], r)) {
            if (r.returned) {
                lastReturned = r.save;
                targetReturned |= r.save == target;
            }
        }
        close(fds[0]);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status));

        // Reopen as the game would after the crash.
        engine::ScopedLogCapture capture;
        engine::SqliteSettings store(path);
        ASSERT_EQ(store.status(), engine::SqliteSettings::Status::open);
        ASSERT_FALSE(std::filesystem::exists(path + ".damaged"))
            << "the file did not open cleanly: " << ::testing::PrintToString(capture.log().lines());
        engine::Services s;
        s.settings = &store;
        engine::ScopedServices use(s);

        // Every save up to lastReturned returned, so each record holds at least its newest
        // returned value; the one save in flight at the kill may also have committed.
        int newest = lastReturned;
        const int inFlight = lastReturned + 1;
        bool inFlightCommitted = false;
        for (int k = 0; k < kRecords; ++k) {
            const int value = readRecord(kNames[k]);
            ASSERT_NE(value, -2) << kNames[k] << " is torn";
            int expected = lastReturned - ((lastReturned - k) % kRecords + kRecords) % kRecords;
            if (expected < 0)
                expected = -1;
            if (inFlight % kRecords == k && value == inFlight) {
                newest = inFlight;
                inFlightCommitted = true;
                continue;
            }
            ASSERT_EQ(value, expected) << kNames[k];
        }
        next = newest + 1;
        if (targetReturned) {
            ++after;
            delayRange *= 0.9;
        } else {
            ++inside;
            insideDurable += inFlightCommitted ? 1 : 0;
            delayRange = std::min(delayRange * 1.1, 100000.0);
        }
    }
    std::printf(
        "%d rounds: %d killed inside the save (%.0f%%; %d after its commit reached the file, "
        "%d before), %d after it returned; final delay range %.0f us\n",
        rounds, inside, 100.0 * inside / rounds, insideDurable, inside - insideDurable, after,
        delayRange);
    RecordProperty("rounds_inside_commit", inside);
    RecordProperty("rounds_inside_commit_durable", insideDurable);
    RecordProperty("rounds_after_commit", after);
    EXPECT_GT(inside, 0)
        << "no kill landed inside a save: the test did not reach the commit window";
}

}  // namespace

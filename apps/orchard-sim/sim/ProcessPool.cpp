// Forked tasks: a pipe per task, poll over the running ones, the exit status of each.
#include "sim/ProcessPool.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <thread>

namespace sim {

namespace {

// Runs each task in a forked child that sends its text through a pipe and exits, while the parent
// keeps up to the allowed number going. The parent polls the pipes, gathers text until a pipe
// ends, then waits for that child and files the outcome under the task's index. The descriptor
// here is set only in the child, after the fork, so reporting works only inside a task.
int reportFd = -1;  // the pipe of the task this (child) process runs

std::string processEnd(int status) {
    if (WIFSIGNALED(status)) {
        const int sig = WTERMSIG(status);
        return "was killed by signal " + std::to_string(sig) + " (" + strsignal(sig) + ")";
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
        return "exited with status " + std::to_string(WEXITSTATUS(status));
    return "ended without a report";
}

}  // namespace

void reportAndExit(const std::string& text) {
    const std::string line = text + "\n";
    size_t sent = 0;
    // A pipe may take only part of the line, so the rest is sent in further rounds. A failed write
    // ends the child with status 3, which the parent records as a failure.
    while (sent < line.size()) {
        const ssize_t n = write(reportFd, line.data() + sent, line.size() - sent);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            _exit(3);
        sent += static_cast<size_t>(n);
    }
    _exit(close(reportFd) == 0 ? 0 : 3);
}

int processors(int cap) {
    // The standard library may answer 0 when the count is unknown, which becomes 1. The cap must
    // be at least 1, since clamp needs ordered bounds.
    return std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, cap);
}

std::vector<TaskOutcome> runTasks(size_t count, int jobs,
                                  const std::function<std::string(size_t)>& work,
                                  const std::function<void(size_t, const TaskOutcome&)>& done) {
    std::vector<TaskOutcome> outcomes(count);
    struct Running {
        pid_t pid;
        int fd;
        size_t task;
        std::string text;
    };
    std::vector<Running> running;
    size_t next = 0;
    auto finish = [&](size_t task) {
        if (done)
            done(task, outcomes[task]);
    };
    jobs = std::max(1, jobs);
    while (next < count || !running.empty()) {
        while (next < count && static_cast<int>(running.size()) < jobs) {
            const size_t task = next++;
            int fds[2];
            if (pipe(fds) != 0) {
                outcomes[task].failure =
                    std::string("could not start: pipe: ") + std::strerror(errno);
                finish(task);
                continue;
            }
            // What the parent has buffered must not be written again by the child.
            std::fflush(nullptr);
            const pid_t pid = fork();
            if (pid < 0) {
                close(fds[0]);
                close(fds[1]);
                outcomes[task].failure =
                    std::string("could not start: fork: ") + std::strerror(errno);
                finish(task);
                continue;
            }
            if (pid == 0) {
                close(fds[0]);
                for (const Running& r : running) close(r.fd);
                reportFd = fds[1];
                reportAndExit(work(task));
            }
            // The parent must drop its copy of the write end, or the pipe would never reach its
            // end and the task would never be seen to finish.
            close(fds[1]);
            running.push_back({pid, fds[0], task, {}});
        }
        // When every start in this round failed, polling an empty set without a timeout would
        // block forever.
        if (running.empty())
            continue;
        std::vector<pollfd> fds;
        for (const Running& r : running) fds.push_back({r.fd, POLLIN, 0});
        if (poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR)
                continue;
            std::perror("poll");
            break;
        }
        // Goes from the back because finished entries are erased: with three running, erasing
        // index 1 moves only index 2, already handled, so lower indexes still match their poll
        // entries.
        for (size_t k = fds.size(); k-- > 0;) {
            if (!(fds[k].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            Running& r = running[k];
            char buf[4096];
            const ssize_t n = read(r.fd, buf, sizeof buf);
            // One read per round is enough; whatever is left makes the next poll return at once.
            if (n > 0) {
                r.text.append(buf, static_cast<size_t>(n));
                continue;
            }
            if (n < 0 && errno == EINTR)
                continue;
            close(r.fd);
            int status = 0;
            while (waitpid(r.pid, &status, 0) < 0 && errno == EINTR) {
            }
            TaskOutcome& out = outcomes[r.task];
            const size_t nl = r.text.find('\n');
            // Success needs both a zero exit and a complete line. A child that exits with 0 but
            // sent no line break counts as failed, and what it did send is kept.
            if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && nl != std::string::npos) {
                out.reported = true;
                out.line = r.text.substr(0, nl);
            } else {
                out.failure = processEnd(status);
                out.line = r.text.substr(0, nl);
            }
            // Copied first, because the erase invalidates the reference to the entry.
            const size_t task = r.task;
            running.erase(running.begin() + static_cast<long>(k));
            finish(task);
        }
    }
    return outcomes;
}

}  // namespace sim

// Batch runs: games are dealt to worker processes by seed; each worker plays its games one
// after another and reports one line per game through a pipe.
#include "Batch.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <thread>

#include "engine/Log.h"
#include "sim/Args.h"
#include "sim/Json.h"
#include "sim/SimRun.h"
#include "sim/Summary.h"

using sim::BatchGame;
using sim::BatchSummary;

namespace {

void usage(FILE* out) {
    std::fprintf(out,
                 "usage: orchard-sim batch --assets DIR --bot NAME [OPTIONS]\n"
                 "\n"
                 "Plays --games games of a stage with a bot, seeds --seed, --seed + 1, ..., on\n"
                 "--jobs worker processes, shows a progress line on stderr and prints a summary:\n"
                 "the win rate with its 95%% (Wilson) interval, the star distribution, moves used\n"
                 "and mean frames per game. Every game is the same as 'play' with its seed.\n"
                 "\n"
                 "%s"
                 "  --games N           games to play (default 100)\n"
                 "  --jobs N            worker processes (default: the processors, at most 16)\n"
                 "  --json              print the summary as JSON\n"
                 "  --quiet             no progress line\n"
                 "  --help              this text\n",
                 sim::runOptionsHelp());
}

std::string gameLine(long seed, const sim::RunResult& r) {
    std::ostringstream out;
    out << seed << " " << (r.ok ? r.outcome : "error") << " " << r.stars << " " << r.movesUsed
        << " " << r.frames << "\n";
    return out.str();
}

bool parseGame(const std::string& line, BatchGame& g) {
    std::istringstream in(line);
    std::string outcome;
    if (!(in >> g.seed >> outcome >> g.stars >> g.moves >> g.frames))
        return false;
    g.won = outcome == "won";
    g.finished = outcome == "won" || outcome == "lost";
    return true;
}

// Passes log lines on only while open: a worker logs its first game, whose lines are those
// of every game (a missing resource, a refused stage), and keeps the rest quiet.
class FirstGameLog : public engine::LogSink {
public:
    void write(const std::string& tag, const std::string& line) override {
        if (open)
            stderrLog.write(tag, line);
    }
    bool open = true;

private:
    engine::StderrLog stderrLog;
};

// A worker: the games whose index is worker mod jobs.
void work(const sim::RunConfig& base, int games, int jobs, int worker, int fd) {
    FirstGameLog log;
    engine::setLogSink(&log);
    for (int k = worker; k < games; k += jobs) {
        log.open = k == worker;
        sim::RunConfig config = base;
        config.seed = base.seed + k;
        const sim::RunResult r = sim::runGame(config);
        const std::string line = gameLine(config.seed, r);
        if (write(fd, line.data(), line.size()) < 0)
            break;
    }
}

}  // namespace

int runBatchCommand(int argc, char** argv) {
    sim::RunConfig config;
    long games = 100;
    long jobs = std::clamp<long>(static_cast<long>(std::thread::hardware_concurrency()), 1, 16);
    bool json = false;
    bool quiet = false;
    const int status = sim::parseCommandLine(
        "batch", argc, argv, config, usage, [&](const std::string& opt, int& i) {
            if (opt == "--json") {
                json = true;
            } else if (opt == "--quiet") {
                quiet = true;
            } else if ((opt == "--games" || opt == "--jobs") && i + 1 < argc) {
                long& target = opt == "--games" ? games : jobs;
                if (!sim::parseLong(argv[++i], target, 1, opt == "--games" ? 10000000 : 256)) {
                    std::fprintf(stderr, "orchard-sim batch: %s wants a positive count\n",
                                 opt.c_str());
                    return -1;
                }
            } else {
                return 0;
            }
            return 1;
        });
    if (status >= 0)
        return status;
    if (config.bot.empty() || (config.assetRoot.empty() && config.stageFile.empty())) {
        std::fprintf(stderr, "orchard-sim batch: give --assets DIR (or --stage-file) and --bot\n");
        return 2;
    }
    if (!config.events.empty() || !config.swipes.empty() || !config.dumpAt.empty() ||
        config.renderAt >= 0) {
        std::fprintf(stderr,
                     "orchard-sim batch: the bot plays alone (no input, dumps or pictures)\n");
        return 2;
    }
    jobs = std::min(jobs, games);

    const auto started = std::chrono::steady_clock::now();
    std::vector<pid_t> workers;
    std::vector<int> pipes;
    std::fflush(stdout);
    std::fflush(stderr);
    for (int w = 0; w < jobs; ++w) {
        int fds[2];
        if (pipe(fds) != 0) {
            std::perror("orchard-sim batch: pipe");
            return 1;
        }
        const pid_t pid = fork();
        if (pid < 0) {
            std::perror("orchard-sim batch: fork");
            return 1;
        }
        if (pid == 0) {
            close(fds[0]);
            work(config, static_cast<int>(games), static_cast<int>(jobs), w, fds[1]);
            close(fds[1]);
            _exit(0);
        }
        close(fds[1]);
        workers.push_back(pid);
        pipes.push_back(fds[0]);
    }

    std::vector<BatchGame> results;
    std::vector<std::string> partial(pipes.size());
    int errors = 0;
    size_t open = pipes.size();
    while (open > 0) {
        std::vector<pollfd> fds;
        for (int fd : pipes) fds.push_back({fd, POLLIN, 0});
        if (poll(fds.data(), fds.size(), -1) < 0)
            break;
        for (size_t k = 0; k < fds.size(); ++k) {
            if (pipes[k] < 0 || !(fds[k].revents & (POLLIN | POLLHUP)))
                continue;
            char buf[4096];
            const ssize_t n = read(pipes[k], buf, sizeof buf);
            if (n <= 0) {
                close(pipes[k]);
                pipes[k] = -1;
                --open;
                continue;
            }
            partial[k].append(buf, static_cast<size_t>(n));
            size_t nl;
            while ((nl = partial[k].find('\n')) != std::string::npos) {
                BatchGame g;
                if (parseGame(partial[k].substr(0, nl), g) &&
                    partial[k].find(" error ") == std::string::npos) {
                    results.push_back(g);
                } else {
                    ++errors;
                }
                partial[k].erase(0, nl + 1);
            }
            if (!quiet) {
                const int won = static_cast<int>(
                    std::count_if(results.begin(), results.end(), [](auto& g) { return g.won; }));
                std::fprintf(stderr, "\r[%zu/%ld] won %d", results.size() + errors, games, won);
            }
        }
        // A closed pipe stays in the set with fd -1, which poll ignores.
        for (size_t k = 0; k < pipes.size(); ++k) {
            if (pipes[k] < 0)
                pipes[k] = -1;
        }
    }
    for (pid_t pid : workers) waitpid(pid, nullptr, 0);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (!quiet)
        std::fprintf(stderr, "\n");
    std::sort(results.begin(), results.end(),
              [](const BatchGame& a, const BatchGame& b) { return a.seed < b.seed; });
    const BatchSummary s = sim::summarise(results);
    if (json) {
        std::printf("{\"summary\":%s,\"errors\":%d,\"seconds\":%.3f,\"games_per_second\":%.3f}\n",
                    sim::summaryJson(s).c_str(), errors, seconds, s.games / seconds);
    } else {
        std::printf("%s", sim::summaryText(s).c_str());
        std::printf("%d games in %.2f s of real time: %.2f games per second on %ld processes\n",
                    s.games, seconds, s.games / seconds, jobs);
        if (errors > 0)
            std::printf("%d games could not be played (see the log above)\n", errors);
    }
    return errors > 0 || s.games == 0 ? 1 : 0;
}

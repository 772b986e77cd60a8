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
#include <set>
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

// "SEED OUTCOME STARS MOVES FRAMES", and for a game that could not be played "SEED error 0 0
// 0 REASON".
std::string gameLine(long seed, const sim::RunResult& r) {
    std::ostringstream out;
    out << seed << " " << (r.ok ? r.outcome : "error") << " " << r.stars << " " << r.movesUsed
        << " " << r.frames;
    if (!r.ok) {
        std::string reason = r.error;
        std::replace(reason.begin(), reason.end(), '\n', ' ');
        out << " " << reason;
    }
    out << "\n";
    return out.str();
}

// One game's line; false for a line that is not one. `error` receives the reason of a game
// that could not be played.
bool parseGame(const std::string& line, BatchGame& g, std::string& error) {
    std::istringstream in(line);
    std::string outcome;
    if (!(in >> g.seed >> outcome >> g.stars >> g.moves >> g.frames))
        return false;
    g.won = outcome == "won";
    g.finished = outcome == "won" || outcome == "lost";
    error.clear();
    if (outcome == "error") {
        std::getline(in >> std::ws, error);
        if (error.empty())
            error = "no reason given";
    }
    return true;
}

// Why a worker ended, from its wait status.
std::string workerEnd(int status) {
    if (WIFSIGNALED(status)) {
        const int sig = WTERMSIG(status);
        return "was killed by signal " + std::to_string(sig) + " (" + strsignal(sig) + ")";
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
        return "exited with status " + std::to_string(WEXITSTATUS(status));
    return "ended early";
}

// "2, 4, 6" or, for a long list, its first and last few.
std::string seedList(const std::vector<long>& seeds) {
    std::string out;
    for (size_t i = 0; i < seeds.size(); ++i) {
        if (seeds.size() > 10 && i == 5) {
            out += ", ...";
            i = seeds.size() - 3;
        }
        out += (out.empty() ? "" : ", ") + std::to_string(seeds[i]);
    }
    return out;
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
        if (write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
            _exit(3);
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
            _exit(close(fds[1]) == 0 ? 0 : 3);
        }
        close(fds[1]);
        workers.push_back(pid);
        pipes.push_back(fds[0]);
    }

    std::vector<BatchGame> results;
    std::vector<std::string> partial(pipes.size());
    std::vector<std::set<long>> reported(pipes.size());  // seeds each worker answered for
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
                std::string reason;
                if (!parseGame(partial[k].substr(0, nl), g, reason)) {
                    std::fprintf(stderr, "%sorchard-sim batch: worker %zu sent '%s'\n",
                                 quiet ? "" : "\n", k + 1, partial[k].substr(0, nl).c_str());
                } else if (!reason.empty()) {
                    reported[k].insert(g.seed);
                    ++errors;
                    std::fprintf(stderr, "%sorchard-sim batch: the game of seed %ld failed: %s\n",
                                 quiet ? "" : "\n", g.seed, reason.c_str());
                } else {
                    reported[k].insert(g.seed);
                    results.push_back(g);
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
    // A worker that died takes its remaining games with it: each is named and counted.
    int lost = 0;
    for (size_t w = 0; w < workers.size(); ++w) {
        int status = 0;
        waitpid(workers[w], &status, 0);
        std::vector<long> missing;
        for (long k = static_cast<long>(w); k < games; k += jobs) {
            if (!reported[w].count(config.seed + k))
                missing.push_back(config.seed + k);
        }
        const bool failed = !WIFEXITED(status) || WEXITSTATUS(status) != 0;
        if (missing.empty() && !failed)
            continue;
        std::fprintf(stderr,
                     "%sorchard-sim batch: worker %zu %s; %zu of its games were not played%s%s\n",
                     quiet ? "" : "\n", w + 1, workerEnd(status).c_str(), missing.size(),
                     missing.empty() ? "" : ": seeds ", seedList(missing).c_str());
        lost += static_cast<int>(missing.size());
        if (failed && missing.empty())
            ++errors;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (!quiet)
        std::fprintf(stderr, "\n");
    std::sort(results.begin(), results.end(),
              [](const BatchGame& a, const BatchGame& b) { return a.seed < b.seed; });
    const BatchSummary s = sim::summarise(results);
    if (json) {
        std::printf(
            "{\"summary\":%s,\"asked\":%ld,\"played\":%d,\"errors\":%d,\"lost\":%d,"
            "\"seconds\":%.3f,\"games_per_second\":%.3f}\n",
            sim::summaryJson(s).c_str(), games, s.games, errors, lost, seconds, s.games / seconds);
    } else {
        std::printf("%s", sim::summaryText(s).c_str());
        std::printf("%d of %ld games asked were played", s.games, games);
        if (errors > 0)
            std::printf("; %d failed", errors);
        if (lost > 0)
            std::printf("; %d lost with their worker", lost);
        std::printf("%s\n", errors + lost > 0 ? " (see the lines above)" : "");
        std::printf("%d games in %.2f s of real time: %.2f games per second on %ld processes\n",
                    s.games, seconds, s.games / seconds, jobs);
    }
    return errors > 0 || lost > 0 || s.games == 0 ? 1 : 0;
}

// The content's balance against the two bots. Every stage source declares with `bot greedy
// MIN MAX` (or `bot MIN MAX`) and `bot lookahead MIN MAX` the win rates in percent that the
// designer intends; a stage fails when the whole 95 % (Wilson) interval of a bot's measured
// win rate lies outside its range.
//
// The default run checks a sample within the suite's time: of each city its first stage and
// its two hardest (lowest declared greedy range), 6 games each with the greedy bot. With 6
// games the interval is wide, so it catches what matters: a stage declared from 40 % that is
// never won (0 of 6 gives 0 % to 39 %) or one declared up to 60 % that is always won (6 of 6
// gives 61 % to 100 %). The whole campaign, every stage with both bots, runs when the
// environment sets ORCHARD_BALANCE_FULL=1 (games per stage in ORCHARD_BALANCE_GAMES, 20 by
// default); it is meant for the release build:
//   ORCHARD_BALANCE_FULL=1 ctest --preset release -R ContentBalance.EveryStage
// `orchard-sim batch --games 300` gives the finer figure of one stage.
//
// A game counts as won when it enters the game's win state and as lost when it enters the
// loss state; a game that reaches neither within the run's frame limit fails the test. Games
// run one per forked process, several at a time (sim/ProcessPool.h, as `batch` plays them),
// because a game run uses the game's process-wide registries. The bands are read as `batch`
// reads them (sim/DeclaredBand.h).
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "game/Game.h"
#include "sim/DeclaredBand.h"
#include "sim/ProcessPool.h"
#include "sim/SimRun.h"
#include "sim/Summary.h"

#ifndef ORCHARD_ASSET_DIR
#error "ORCHARD_ASSET_DIR (the build's asset tree) must be defined"
#endif

namespace fs = std::filesystem;

namespace {

constexpr int kSampleGames = 6;
constexpr int kFullGames = 20;

using Range = sim::Band;

struct StageTarget {
    int file = 0;     // content/stages/FILE.txt
    int stageId = 0;  // the stage of content/world.txt that plays it, 0 for none
    Range greedy;
    Range lookahead;
    std::string source;  // for messages
    std::string bot;     // the bot of this run
    const Range& range() const { return bot == "lookahead" ? lookahead : greedy; }
};

// One game's report from its process.
struct GameReport {
    size_t target = 0;
    long seed = 0;
    bool played = false;
    sim::BatchGame game;
    std::string error;
};

// Plays one game in its (forked) process and answers "won|lost|unfinished STARS MOVES FRAMES"
// or "error TEXT". The outcome is taken when the game enters its win or loss state; the bonus
// shots and the result panel that follow a win do not change it, so the process reports and
// ends there.
std::string playInChild(const StageTarget& t, long seed) {
    sim::RunConfig config;
    config.assetRoot = ORCHARD_ASSET_DIR;
    config.bot = t.bot;
    config.seed = seed;
    if (t.stageId > 0) {
        config.stageId = t.stageId;
    } else {
        config.stageId = t.file;
        config.stageResource = "data/stage/" + std::to_string(t.file) + ".ocg";
    }
    config.observer = [](long frame, Game* game) {
        if (game == nullptr)
            return;
        const int state = game->getState();
        if (state == Game::STATE_WIN || state == Game::STATE_LOST)
            sim::reportAndExit(std::string(state == Game::STATE_WIN ? "won" : "lost") + " 0 0 " +
                               std::to_string(frame));
    };
    const sim::RunResult r = sim::runGame(config);
    if (!r.ok)
        return "error " + r.error;
    return r.outcome + " " + std::to_string(r.stars) + " " + std::to_string(r.movesUsed) + " " +
           std::to_string(r.frames);
}

void parseReport(const std::string& text, GameReport& report) {
    std::istringstream in(text);
    std::string outcome;
    in >> outcome;
    if (outcome == "error" || !in) {
        std::string rest;
        std::getline(in, rest);
        report.error = outcome == "error" ? rest : "no result (" + text + ")";
        return;
    }
    sim::BatchGame& g = report.game;
    if (!(in >> g.stars >> g.moves >> g.frames)) {
        report.error = "unreadable result '" + text + "'";
        return;
    }
    g.seed = report.seed;
    g.won = outcome == "won";
    g.finished = outcome == "won" || outcome == "lost";
    report.played = true;
}

// Plays every (target, seed) pair, at most `jobs` processes at a time.
std::vector<GameReport> playAll(const std::vector<StageTarget>& targets, int games, int jobs) {
    std::vector<GameReport> reports;
    for (long seed = 1; seed <= games; ++seed) {
        for (size_t t = 0; t < targets.size(); ++t) {
            GameReport r;
            r.target = t;
            r.seed = seed;
            reports.push_back(r);
        }
    }
    const auto outcomes = sim::runTasks(reports.size(), jobs, [&](size_t k) {
        return playInChild(targets[reports[k].target], reports[k].seed);
    });
    for (size_t k = 0; k < reports.size(); ++k) {
        if (outcomes[k].reported) {
            parseReport(outcomes[k].line, reports[k]);
        } else {
            reports[k].error =
                "the game's process " + outcomes[k].failure +
                (outcomes[k].line.empty() ? "" : " after '" + outcomes[k].line + "'");
        }
    }
    return reports;
}

// A stage fails only when the whole interval misses the declared range.
bool clearlyOutside(const sim::BatchSummary& s, int minPercent, int maxPercent) {
    return sim::bandVerdict(s, {true, minPercent, maxPercent}) == "outside";
}

std::string percent(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0f%%", 100 * v);
    return buf;
}

std::vector<sim::BatchGame> gamesOf(int wins, int losses) {
    std::vector<sim::BatchGame> out;
    for (int k = 0; k < wins + losses; ++k) {
        sim::BatchGame g;
        g.seed = k + 1;
        g.won = k < wins;
        out.push_back(g);
    }
    return out;
}

// The stage sources with their stage ids from the world.
std::vector<StageTarget> declaredStages() {
    const fs::path content = fs::path(ORCHARD_SOURCE_DIR) / "content";
    std::vector<std::string> problems;
    const std::map<int, sim::StageBands> bands =
        sim::readStageBands((content / "stages").string(), problems);
    for (const std::string& p : problems) ADD_FAILURE() << p;
    std::map<int, int> idOfFile;
    for (const auto& [id, file] : sim::stageFilesOfWorld((content / "world.txt").string()))
        idOfFile.emplace(file, id);
    std::vector<StageTarget> targets;
    for (const auto& [file, b] : bands) {
        StageTarget t;
        t.file = file;
        t.source = b.source;
        t.greedy = b.greedy;
        t.lookahead = b.lookahead;
        const auto it = idOfFile.find(file);
        t.stageId = it == idOfFile.end() ? 0 : it->second;
        targets.push_back(t);
    }
    return targets;
}

// Plays `games` games of every target with its bot and checks each against its range.
void checkBalance(const std::vector<StageTarget>& targets, int games) {
    ASSERT_TRUE(fs::is_directory(fs::path(ORCHARD_ASSET_DIR) / "base"))
        << "no asset tree at " << ORCHARD_ASSET_DIR << " (build the orchard_assets target)";
    ASSERT_FALSE(targets.empty()) << "no stage source in content/stages declares a bot range";
    const std::vector<GameReport> reports = playAll(targets, games, sim::processors());

    std::vector<std::vector<sim::BatchGame>> played(targets.size());
    for (const GameReport& r : reports) {
        const StageTarget& t = targets[r.target];
        if (!r.played) {
            ADD_FAILURE() << t.source << ": seed " << r.seed << " could not be played: " << r.error;
            continue;
        }
        if (!r.game.finished) {
            ADD_FAILURE() << t.source << ": seed " << r.seed << " was neither won nor lost after "
                          << r.game.frames << " frames";
        }
        played[r.target].push_back(r.game);
    }
    for (size_t k = 0; k < targets.size(); ++k) {
        const StageTarget& t = targets[k];
        const sim::BatchSummary s = sim::summarise(played[k]);
        if (s.games == 0)
            continue;
        const std::string stage = t.stageId > 0 ? "stage " + std::to_string(t.stageId)
                                                : "stage file " + std::to_string(t.file);
        const Range& range = t.range();
        EXPECT_FALSE(clearlyOutside(s, range.minPercent, range.maxPercent))
            << stage << " (" << t.source << "): the " << t.bot << " bot won " << s.wins << " of "
            << s.games << " games, " << percent(s.winRate) << " (95% interval " << percent(s.low)
            << " to " << percent(s.high) << "), declared range " << range.minPercent << "% to "
            << range.maxPercent << "%";
    }
}

}  // namespace

// The judgement itself: with 8 games, 8 wins is clearly above a range ending at 55 %, 0 wins
// clearly below one starting at 50 %, 3 or 5 wins fit a range of 35 to 80 %, and a range of
// 85 to 100 % takes 5 wins (interval 31 % to 86 %) but not 4 (22 % to 78 %). With the test's
// 20 games, 20 wins (interval 84 % to 100 %) fail a range ending at 82 %, no win (0 % to 16 %)
// fails one starting at 17 %, and 16 wins (58 % to 92 %) fit 54 to 88 %.
TEST(ContentBalance, FailsOnlyWhenTheWholeIntervalMissesTheRange) {
    EXPECT_TRUE(clearlyOutside(sim::summarise(gamesOf(8, 0)), 15, 55));
    EXPECT_TRUE(clearlyOutside(sim::summarise(gamesOf(0, 8)), 50, 90));
    EXPECT_FALSE(clearlyOutside(sim::summarise(gamesOf(8, 0)), 85, 100));
    EXPECT_FALSE(clearlyOutside(sim::summarise(gamesOf(3, 5)), 35, 80));
    EXPECT_FALSE(clearlyOutside(sim::summarise(gamesOf(5, 3)), 35, 80));
    EXPECT_FALSE(clearlyOutside(sim::summarise(gamesOf(5, 3)), 85, 100));
    EXPECT_TRUE(clearlyOutside(sim::summarise(gamesOf(4, 4)), 85, 100));
    EXPECT_TRUE(clearlyOutside(sim::summarise(gamesOf(1, 7)), 85, 100));
    EXPECT_TRUE(clearlyOutside(sim::summarise(gamesOf(2, 6)), 85, 100));
    EXPECT_TRUE(clearlyOutside(sim::summarise(gamesOf(0, 4)), 50, 90));
    EXPECT_FALSE(clearlyOutside(sim::summarise(gamesOf(1, 3)), 15, 55));
    EXPECT_FALSE(clearlyOutside(sim::summarise(gamesOf(4, 0)), 15, 55));
    EXPECT_TRUE(clearlyOutside(sim::summarise(gamesOf(20, 0)), 46, 82));
    EXPECT_FALSE(clearlyOutside(sim::summarise(gamesOf(20, 0)), 46, 84));
    EXPECT_TRUE(clearlyOutside(sim::summarise(gamesOf(0, 20)), 17, 60));
    EXPECT_FALSE(clearlyOutside(sim::summarise(gamesOf(16, 4)), 54, 88));
    // The default run's 6 games: never won fails a range from 40 %, always won one up to 60 %.
    EXPECT_TRUE(clearlyOutside(sim::summarise(gamesOf(0, 6)), 40, 80));
    EXPECT_FALSE(clearlyOutside(sim::summarise(gamesOf(0, 6)), 35, 80));
    EXPECT_TRUE(clearlyOutside(sim::summarise(gamesOf(6, 0)), 20, 60));
    EXPECT_FALSE(clearlyOutside(sim::summarise(gamesOf(6, 0)), 20, 62));
}

TEST(ContentBalance, EveryStageDeclaresARangeForBothBots) {
    const std::vector<StageTarget> targets = declaredStages();
    const std::map<int, int> files =
        sim::stageFilesOfWorld((fs::path(ORCHARD_SOURCE_DIR) / "content" / "world.txt").string());
    EXPECT_EQ(targets.size(), files.size()) << "stages of the world without a bot range";
    for (const StageTarget& t : targets) {
        EXPECT_TRUE(t.greedy.declared) << t.source << " declares no greedy range";
        EXPECT_TRUE(t.lookahead.declared) << t.source << " declares no lookahead range";
    }
}

// Of each city (stage ids 100, 200, ...) the first stage and the two hardest, greedy bot.
TEST(ContentBalance, SampleOfEachCityWinsAsOftenAsDeclared) {
    std::map<int, std::vector<StageTarget>> byCity;
    for (StageTarget t : declaredStages()) {
        if (!t.greedy.declared || t.stageId == 0)
            continue;
        t.bot = "greedy";
        byCity[t.stageId / 100].push_back(t);
    }
    std::vector<StageTarget> sample;
    for (auto& [city, stages] : byCity) {
        std::sort(stages.begin(), stages.end(),
                  [](const StageTarget& a, const StageTarget& b) { return a.stageId < b.stageId; });
        sample.push_back(stages.front());
        std::vector<StageTarget> hardest(stages.begin() + 1, stages.end());
        std::stable_sort(hardest.begin(), hardest.end(),
                         [](const StageTarget& a, const StageTarget& b) {
                             return a.greedy.maxPercent < b.greedy.maxPercent;
                         });
        for (size_t k = 0; k < std::min<size_t>(2, hardest.size()); ++k)
            sample.push_back(hardest[k]);
    }
    checkBalance(sample, kSampleGames);
}

// The whole campaign: every stage, both bots (set ORCHARD_BALANCE_FULL=1; release build).
TEST(ContentBalance, EveryStageWinsAsOftenAsDeclaredForBothBots) {
    const char* full = std::getenv("ORCHARD_BALANCE_FULL");
    if (full == nullptr || std::string(full) != "1")
        GTEST_SKIP() << "the whole campaign runs with ORCHARD_BALANCE_FULL=1";
    int games = kFullGames;
    if (const char* g = std::getenv("ORCHARD_BALANCE_GAMES")) {
        const char* end = g + std::strlen(g);
        const auto [stop, error] = std::from_chars(g, end, games);
        ASSERT_TRUE(error == std::errc() && stop == end && games > 0)
            << "ORCHARD_BALANCE_GAMES=" << g;
    }
    std::vector<StageTarget> runs;
    for (const StageTarget& t : declaredStages()) {
        for (const char* bot : {"greedy", "lookahead"}) {
            StageTarget r = t;
            r.bot = bot;
            if (r.range().declared)
                runs.push_back(r);
        }
    }
    checkBalance(runs, games);
}

// Batch runs: every game is played in a process of its own (sim/ProcessPool.h), several at a
// time, and reports one line; the results are summarised, judged against the stage's
// declared band and printed as text or JSON. A campaign can be cut into shards, played on
// different machines and joined again with `batch merge`: the merged JSON is the one a
// single run of all the seeds prints (its timings aside).
#include "Batch.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>

#include "engine/Log.h"
#include "sim/Args.h"
#include "sim/DeclaredBand.h"
#include "sim/Json.h"
#include "sim/ProcessPool.h"
#include "sim/SimRun.h"
#include "sim/Summary.h"

#ifndef ORCHARD_SOURCE_DIR
// These four fallbacks let the file compile when the build does not define the macros. The values
// reach the default content directory and the build fields of each report.
#define ORCHARD_SOURCE_DIR ""
#endif
#ifndef ORCHARD_BUILD_TYPE
#define ORCHARD_BUILD_TYPE ""
#endif
#ifndef ORCHARD_BUILD_SANITIZERS
#define ORCHARD_BUILD_SANITIZERS ""
#endif
#ifndef ORCHARD_CONFIGURED_COMMIT
#define ORCHARD_CONFIGURED_COMMIT ""
#endif

using sim::BatchGame;
using sim::BatchSummary;

namespace {

// What a batch (or a merge of slices) found.
struct BatchReport {
    int stage = 0;          // the stage id (0 for a stage file)
    std::string stageFile;  // or the stage file played
    std::string bot;
    long firstSeed = 1;  // the seeds asked: firstSeed .. lastSeed
    long lastSeed = 0;
    // A merged report leaves this empty, so it reads like the report of one whole run.
    std::string shard;  // "K/N" for a slice of a campaign, else empty
    std::string buildType = ORCHARD_BUILD_TYPE;
    std::string sanitizers = ORCHARD_BUILD_SANITIZERS;
    std::string commit = ORCHARD_CONFIGURED_COMMIT;
    // Copied from band.declared by findBand and set together with it by readReport. While it is
    // false, band and bandSource are not printed.
    bool banded = false;  // a band is declared for this stage and bot
    sim::Band band;
    std::string bandSource;
    std::vector<BatchGame> games;   // by seed
    std::vector<long> failedSeeds;  // games that could not be played, or whose process died
    // Games whose process sent a line that was either an error or unreadable. Games whose process
    // sent nothing count in lost instead, and failedSeeds holds the seeds of both kinds.
    int errors = 0;
    int lost = 0;
    // Elapsed real time for a batch, but the sum of the slices' times after a merge.
    double seconds = 0;
    // Not part of the JSON, so it stays 0 in a report read back or merged, and printReport then
    // leaves out the speed line.
    int jobs = 0;

    // Both ends are inclusive: seeds 1 to 100 give 100. An empty range is written with lastSeed
    // one below firstSeed, as in the defaults 1 and 0, and gives 0.
    long asked() const { return lastSeed - firstSeed + 1; }
};

// These words are a format: gameLine's readers and readReport look for exactly "won" and "lost"
// and treat another word as unfinished.
const char* outcomeOf(const BatchGame& g) {
    return g.won ? "won" : g.finished ? "lost" : "unfinished";
}

// Writes the format that readReport reads, so a key renamed here must be renamed there too. The
// summary, the verdict and the rate are derived from the games each time and are not read back,
// which is why a merge can recompute them over the joined games.
std::string reportJson(const BatchReport& r) {
    const BatchSummary s = sim::summarise(r.games);
    sim::Json j;
    j.beginObject();
    // Exactly one of the two keys is written. readReport tries "stage" first and falls back to
    // "stage_file".
    if (r.stageFile.empty())
        j.key("stage").value(r.stage);
    else
        j.key("stage_file").value(r.stageFile);
    j.key("bot").value(r.bot);
    j.key("seeds").beginArray().value(r.firstSeed).value(r.lastSeed).endArray();
    if (!r.shard.empty())
        j.key("shard").value(r.shard);
    j.key("build").beginObject().key("type").value(r.buildType);
    j.key("sanitizers").value(r.sanitizers).key("configured_at_commit").value(r.commit);
    j.endObject();
    j.key("band");
    // An undeclared band becomes null rather than a missing key. readReport takes anything but an
    // object as no band.
    if (r.banded) {
        j.beginObject().key("min").value(r.band.minPercent).key("max").value(r.band.maxPercent);
        j.key("source").value(r.bandSource);
        // With no games there is no win rate to judge, so bandVerdict is not asked.
        j.key("verdict").value(s.games > 0 ? sim::bandVerdict(s, r.band) : "no games");
        j.endObject();
    } else {
        j.null();
    }
    j.key("summary").raw(sim::summaryJson(s));
    j.key("asked").value(r.asked()).key("played").value(s.games);
    j.key("errors").value(r.errors).key("lost").value(r.lost);
    j.key("failed_seeds").beginArray();
    for (long seed : r.failedSeeds) j.value(seed);
    j.endArray();
    j.key("seconds").value(r.seconds);
    // A report without a measured time gives 0.0 instead of dividing by zero.
    j.key("games_per_second").value(r.seconds > 0 ? s.games / r.seconds : 0.0);
    j.key("games").beginArray();
    // Each game is a bare array to keep long campaigns compact, for example [7,"won",3,18,1200]
    // for seed 7 won with 3 stars in 18 moves and 1200 frames. The position gives the meaning, and
    // readReport refuses an array that has not exactly five items.
    for (const BatchGame& g : r.games) {
        j.beginArray().value(g.seed).value(outcomeOf(g)).value(g.stars).value(g.moves);
        j.value(g.frames).endArray();
    }
    j.endArray();
    j.endObject();
    return j.str();
}

// Takes a fraction, not a percentage: 0.4567 becomes "45.7%". The band's limits, by contrast, are
// whole percents.
std::string percent(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f%%", 100 * v);
    return buf;
}

// Serves both a fresh batch and a merge. JSON goes to stdout alone, with nothing printed around
// it, so the output can be saved and given to 'batch merge'.
void printReport(const BatchReport& r, bool json) {
    if (json) {
        std::printf("%s\n", reportJson(r).c_str());
        return;
    }
    const BatchSummary s = sim::summarise(r.games);
    const std::string what =
        r.stageFile.empty() ? "stage " + std::to_string(r.stage) : "stage file " + r.stageFile;
    // The shard text is a temporary string; it lives until the end of the whole printf call, so
    // its c_str() is still valid when it is printed.
    std::printf("%s, %s bot, seeds %ld to %ld%s\n", what.c_str(), r.bot.c_str(), r.firstSeed,
                r.lastSeed, r.shard.empty() ? "" : (" (shard " + r.shard + ")").c_str());
    std::printf("%s", sim::summaryText(s).c_str());
    if (!r.banded) {
        std::printf("declared band: none%s\n",
                    r.stageFile.empty()
                        ? " (the content sources declare none for this stage and bot)"
                        : " (a stage file outside the world)");
    } else if (s.games > 0) {
        const std::string verdict = sim::bandVerdict(s, r.band);
        // bandVerdict's answers are matched by their exact words, and any word other than the two
        // named here is printed as OUTSIDE. A new verdict therefore needs its own branch.
        std::printf("declared band %d%% to %d%% (%s): %s\n", r.band.minPercent, r.band.maxPercent,
                    r.bandSource.c_str(),
                    verdict == "inside" ? "inside"
                    : verdict == "within interval"
                        ? "inside within its 95% interval"
                        : ("OUTSIDE: the whole interval " + percent(s.low) + " to " +
                           percent(s.high) + " misses it")
                              .c_str());
    }
    // With 100 asked, 3 errors and 2 lost, the line reads "95 of 100 games asked were played; 3
    // failed; 2 lost with their process (see the lines above)".
    std::printf("%d of %ld games asked were played", s.games, r.asked());
    if (r.errors > 0)
        std::printf("; %d failed", r.errors);
    if (r.lost > 0)
        std::printf("; %d lost with their process", r.lost);
    std::printf("%s\n", r.errors + r.lost > 0 ? " (see the lines above)" : "");
    if (r.jobs > 0)
        std::printf("%d games in %.2f s of real time: %.2f games per second on %d processes\n",
                    s.games, r.seconds, r.seconds > 0 ? s.games / r.seconds : 0.0, r.jobs);
}

// The band of the stage and bot from the content sources, when they declare one.
void findBand(BatchReport& r, const std::string& content) {
    // A stage file has no id to look up in the world, and without a content directory there is
    // nothing to read. In both cases the report keeps its default of no band.
    if (!r.stageFile.empty() || content.empty())
        return;
    // The world maps a stage id to the number of its source file, and the two may differ: if stage
    // 12 maps to 7, the band is read from stages/7.txt.
    const std::map<int, int> files =
        sim::stageFilesOfWorld((std::filesystem::path(content) / "world.txt").string());
    const auto it = files.find(r.stage);
    if (it == files.end())
        return;
    std::vector<std::string> problems;
    const std::string path =
        (std::filesystem::path(content) / "stages" / (std::to_string(it->second) + ".txt"))
            .string();
    const sim::StageBands bands = sim::readStageBandsOf(path, it->second, problems);
    // Problems in the stage source are shown but do not stop the batch; the games are played
    // whatever the band turns out to be.
    for (const std::string& p : problems)
        std::fprintf(stderr, "orchard-sim batch: %s\n", p.c_str());
    // A source may declare bands for other bots only, so the declared flag of this bot's band
    // decides, not the fact that the source was found.
    r.band = bands.of(r.bot);
    r.banded = r.band.declared;
    r.bandSource = bands.source;
}

// "SEED OUTCOME STARS MOVES FRAMES", and for a game that could not be played "SEED error 0 0
// 0 REASON".
std::string gameLine(long seed, const sim::RunResult& r) {
    // This text is what a game's process hands back to the batch, and parseGame is its reader. The
    // order of the fields must stay the same in both.
    std::ostringstream out;
    out << seed << " " << (r.ok ? r.outcome : "error") << " " << r.stars << " " << r.movesUsed
        << " " << r.frames;
    if (!r.ok) {
        std::string reason = r.error;
        // A game reports a single line, so a reason of several lines is flattened to keep all of
        // it in the report.
        std::replace(reason.begin(), reason.end(), '\n', ' ');
        out << " " << reason;
    }
    return out.str();
}

// One game's line; false for a line that is not one. `error` receives the reason of a game
// that could not be played.
bool parseGame(const std::string& line, BatchGame& g, std::string& error) {
    // For "7 won 3 18 1200" this fills all five fields and leaves the error empty. The return
    // value tells whether the line could be read, not whether the game was played: an error line
    // also returns true.
    std::istringstream in(line);
    std::string outcome;
    if (!(in >> g.seed >> outcome >> g.stars >> g.moves >> g.frames))
        return false;
    g.won = outcome == "won";
    g.finished = outcome == "won" || outcome == "lost";
    // The caller recognises a failed game by a non-empty error, so text left from before must not
    // survive here.
    error.clear();
    if (outcome == "error") {
        std::getline(in >> std::ws, error);
        if (error.empty())
            error = "no reason given";
    }
    return true;
}

// "K/N" with 1 <= K <= N.
bool parseShard(const std::string& text, long& k, long& n) {
    const size_t slash = text.find('/');
    // Both parts must be numbers from 1 to 100000, so "0/4", "5/4" and "3" are refused while "4/4"
    // is accepted.
    return slash != std::string::npos && sim::parseLong(text.substr(0, slash), k, 1, 100000) &&
           sim::parseLong(text.substr(slash + 1), n, 1, 100000) && k <= n;
}

// A report read back from a batch's JSON; false with the reason.
bool readReport(const std::string& file, BatchReport& r, std::string& error) {
    // Fills r step by step and gives up at the first thing that does not fit, so after a false
    // return r may be partly filled and should be dropped, as runMerge does.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file + ": cannot be read";
        return false;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto doc = sim::parseJson(text, error);
    if (!doc || !doc->isObject()) {
        // The right side is put together before the assignment, so the parser's own message in
        // error is still there to be appended.
        error = file + ": not a batch's JSON" + (doc ? "" : ": " + error);
        return false;
    }
    // Sets the message with the file's name and returns false, so that a check can end the
    // function in one statement.
    auto fail = [&](const std::string& what) {
        error = file + ": " + what;
        return false;
    };
    // Leaves out untouched when the key is absent or not a number, so the caller's starting value
    // stands.
    auto number = [&](const char* key, long& out) {
        const sim::JsonValue* v = doc->get(key);
        if (!v || !v->isNumber())
            return false;
        out = static_cast<long>(v->number);
        return true;
    };
    // Accepts a null pointer, so the result of a lookup can be passed in directly. Callers that
    // ignore the return value treat the field as optional.
    auto text_of = [&](const sim::JsonValue* v, std::string& out) {
        if (!v || !v->isString())
            return false;
        out = v->text;
        return true;
    };
    long stage = 0, errors = 0, lost = 0;
    // The second lookup runs only if the first fails, so a report of a stage file keeps stage 0,
    // the same value a fresh batch gives it.
    if (!number("stage", stage) && !text_of(doc->get("stage_file"), r.stageFile))
        return fail("names no stage (not a batch's JSON?)");
    r.stage = static_cast<int>(stage);
    const sim::JsonValue* seeds = doc->get("seeds");
    const sim::JsonValue* games = doc->get("games");
    const sim::JsonValue* build = doc->get("build");
    // The fields a merge cannot do without: the seeds to put the slices in order, the games to
    // join, and the counts to add up. Those read further down may be absent.
    if (!text_of(doc->get("bot"), r.bot) || !seeds || !seeds->isArray() ||
        seeds->items.size() != 2 || !seeds->items[0].isNumber() || !seeds->items[1].isNumber() ||
        !games || !games->isArray() || !build || !build->isObject() || !number("errors", errors) ||
        !number("lost", lost)) {
        return fail(
            "lacks the bot, the seeds, the games or the build (written by an older "
            "orchard-sim?)");
    }
    r.firstSeed = static_cast<long>(seeds->items[0].number);
    r.lastSeed = static_cast<long>(seeds->items[1].number);
    r.errors = static_cast<int>(errors);
    r.lost = static_cast<int>(lost);
    text_of(doc->get("shard"), r.shard);
    text_of(build->get("type"), r.buildType);
    text_of(build->get("sanitizers"), r.sanitizers);
    text_of(build->get("configured_at_commit"), r.commit);
    if (const sim::JsonValue* s = doc->get("seconds"); s && s->isNumber())
        r.seconds = s->number;
    // A null band, as written for a stage without one, skips this block and leaves banded false. A
    // band object must have both limits, since mergeReports compares them.
    if (const sim::JsonValue* band = doc->get("band"); band && band->isObject()) {
        const sim::JsonValue* lo = band->get("min");
        const sim::JsonValue* hi = band->get("max");
        if (!lo || !hi || !lo->isNumber() || !hi->isNumber())
            return fail("a band without its min and max");
        r.banded = r.band.declared = true;
        r.band.minPercent = static_cast<int>(lo->number);
        r.band.maxPercent = static_cast<int>(hi->number);
        text_of(band->get("source"), r.bandSource);
    }
    if (const sim::JsonValue* failed = doc->get("failed_seeds"); failed && failed->isArray()) {
        for (const sim::JsonValue& v : failed->items)
            r.failedSeeds.push_back(static_cast<long>(v.number));
    }
    for (const sim::JsonValue& g : games->items) {
        if (!g.isArray() || g.items.size() != 5 || !g.items[1].isString())
            return fail("a game that is not [SEED, OUTCOME, STARS, MOVES, FRAMES]");
        BatchGame game;
        game.seed = static_cast<long>(g.items[0].number);
        // The same reading of the outcome as in parseGame: "unfinished" leaves both flags false.
        game.won = g.items[1].text == "won";
        game.finished = game.won || g.items[1].text == "lost";
        game.stars = static_cast<int>(g.items[2].number);
        game.moves = static_cast<int>(g.items[3].number);
        game.frames = static_cast<long>(g.items[4].number);
        r.games.push_back(game);
    }
    return true;
}

// Joins slices of one campaign into the report of a single run over all their seeds.
bool mergeReports(std::vector<BatchReport> slices, BatchReport& out, std::string& error,
                  const std::vector<std::string>& files) {
    // Sorts positions instead of the slices themselves, because files[k] must go on naming the
    // file that slices[k] came from in the messages below.
    std::vector<size_t> order(slices.size());
    for (size_t k = 0; k < order.size(); ++k) order[k] = k;
    std::sort(order.begin(), order.end(),
              [&](size_t a, size_t b) { return slices[a].firstSeed < slices[b].firstSeed; });
    // The slice with the lowest seeds is the reference the others are compared with. The list must
    // not be empty; the command line requires at least one file.
    const BatchReport& first = slices[order[0]];
    out = BatchReport();
    out.stage = first.stage;
    out.stageFile = first.stageFile;
    out.bot = first.bot;
    out.buildType = first.buildType;
    out.sanitizers = first.sanitizers;
    out.commit = first.commit;
    out.banded = first.banded;
    out.band = first.band;
    out.bandSource = first.bandSource;
    out.firstSeed = first.firstSeed;
    // Starts as an empty range just before the first seed, so the first slice passes the same
    // tests as the rest. With slices 1 to 50 and 51 to 100, lastSeed goes from 0 to 50 to 100.
    out.lastSeed = first.firstSeed - 1;
    for (size_t k : order) {
        const BatchReport& s = slices[k];
        const std::string& file = files[k];
        // The merged report has room for one stage and one bot, and a win rate over a mixture
        // would describe neither campaign.
        if (s.stage != out.stage || s.stageFile != out.stageFile || s.bot != out.bot) {
            error = file + " is another campaign (stage or bot) than " + files[order[0]];
            return false;
        }
        // Another build may play the same seed differently, and the result has to stand for a
        // single run.
        if (s.buildType != out.buildType || s.sanitizers != out.sanitizers ||
            s.commit != out.commit) {
            error = file + " comes from another build than " + files[order[0]];
            return false;
        }
        if (s.banded != out.banded || s.band.minPercent != out.band.minPercent ||
            s.band.maxPercent != out.band.maxPercent) {
            error = file + " was judged against another band than " + files[order[0]];
            return false;
        }
        // A slice that starts inside the range already joined would count games twice: after seeds
        // 1 to 50, a slice from 40 is refused. This also catches the same file given twice.
        if (s.firstSeed <= out.lastSeed) {
            error = file + " repeats seeds from " + std::to_string(s.firstSeed) +
                    " (another "
                    "slice has seeds up to " +
                    std::to_string(out.lastSeed) + ")";
            return false;
        }
        // With the overlap ruled out, a difference here is a gap. After seeds 1 to 50, a slice
        // from 61 gives "no slice has seeds 51 to 60".
        if (s.firstSeed != out.lastSeed + 1) {
            error = "no slice has seeds " + std::to_string(out.lastSeed + 1) + " to " +
                    std::to_string(s.firstSeed - 1);
            return false;
        }
        out.lastSeed = s.lastSeed;
        out.games.insert(out.games.end(), s.games.begin(), s.games.end());
        out.failedSeeds.insert(out.failedSeeds.end(), s.failedSeeds.begin(), s.failedSeeds.end());
        out.errors += s.errors;
        out.lost += s.lost;
        // Adds up the time of all the slices, even if they ran side by side on different machines,
        // so the merged games per second is a rate per slice and not for the whole campaign.
        out.seconds += s.seconds;
    }
    // Keeps the rule that games are ordered by seed, whatever order a slice's file listed them in.
    std::sort(out.games.begin(), out.games.end(),
              [](const BatchGame& a, const BatchGame& b) { return a.seed < b.seed; });
    std::sort(out.failedSeeds.begin(), out.failedSeeds.end());
    return true;
}

// Exits with 2 when a file cannot be read or the slices do not fit together, and prints no result
// then. slices is filled in the order of files, which mergeReports relies on to name the right
// file.
int runMerge(const std::vector<std::string>& files, bool json) {
    std::vector<BatchReport> slices;
    for (const std::string& file : files) {
        BatchReport r;
        std::string error;
        if (!readReport(file, r, error)) {
            std::fprintf(stderr, "orchard-sim batch merge: %s\n", error.c_str());
            return 2;
        }
        slices.push_back(std::move(r));
    }
    BatchReport merged;
    std::string error;
    if (!mergeReports(slices, merged, error, files)) {
        std::fprintf(stderr, "orchard-sim batch merge: %s\n", error.c_str());
        return 2;
    }
    printReport(merged, json);
    const int played = static_cast<int>(merged.games.size());
    // The same rule as a direct batch: 1 when a game failed or was lost, or when none was played,
    // else 0.
    return merged.errors > 0 || merged.lost > 0 || played == 0 ? 1 : 0;
}

// Keeps a game's log lines to itself: the first game's lines are those of every game.
class QuietLog : public engine::LogSink {
public:
    void write(const std::string&, const std::string&) override {}
};

}  // namespace

// Parses the options, checks the configuration, works out this shard's seeds, plays them through
// runTasks, then sorts and prints. Returns 2 for a configuration that cannot be played, 1 when a
// game failed or none was played, and 0 otherwise. Losing or missing the band does not change the
// exit status.
int runBatchCommand(int argc, char** argv) {
    sim::RunConfig config;
    long games = 100;
    long jobs = sim::processors();
    long shardIndex = 1, shardCount = 1;
    bool json = false;
    bool quiet = false;
    // When no source directory was built in, this stays empty and findBand looks for no band
    // unless --content is given.
    std::string content = ORCHARD_SOURCE_DIR[0] ? std::string(ORCHARD_SOURCE_DIR) + "/content" : "";
    std::vector<std::string> mergeFiles;
    bool mergeJson = false;

    CLI::App app(
        "Plays --games games of a stage with a bot, seeds --seed, --seed + 1, ..., each in a\n"
        "process of its own, --jobs at a time, shows a progress line on stderr and prints a\n"
        "summary: the win rate with its 95% (Wilson) interval, the star distribution, moves\n"
        "used and mean frames per game, and the win rate judged against the band the stage's\n"
        "source declares for the bot ('bot greedy MIN MAX'): inside, inside within its\n"
        "interval, or outside (the whole interval misses the band). Every game is the same as\n"
        "'play' with its seed. The JSON names the stage, the bot, the seeds and the build and\n"
        "lists every game; 'batch merge' joins the JSON of --shard slices into the JSON of one\n"
        "run over all their seeds.",
        "orchard-sim batch");
    cli::configure(app);
    sim::addRunOptions(app, config, false);
    // Makes the callback for a count option. It keeps a reference to the variable it fills, so
    // that variable must live until parsing is over.
    auto count = [](const char* option, long& out, long max) {
        return [option, &out, max](const std::string& v) {
            if (!sim::parseLong(v, out, 1, max))
                throw cli::UsageError(std::string(option) + " wants a positive count, got '" + v +
                                      "'");
        };
    };
    app.add_option_function<std::string>("--games", count("--games", games, 10000000),
                                         "games to play (default 100)")
        ->type_name("N");
    app.add_option_function<std::string>("--jobs", count("--jobs", jobs, 256),
                                         "processes at a time (default: the processors, at most "
                                         "16)")
        ->type_name("N");
    app.add_option_function<std::string>(
           "--shard",
           [&](const std::string& v) {
               if (!parseShard(v, shardIndex, shardCount))
                   throw cli::UsageError("--shard wants K/N with 1 <= K <= N, got '" + v + "'");
           },
           "play only slice K of N of the seeds (contiguous, in order), for a campaign spread "
           "over machines; join the slices' JSON with 'batch merge'")
        ->type_name("K/N");
    app.add_option("--content", content,
                   "the content sources whose world and stage sources declare the bands "
                   "(default: this build's content/)")
        ->type_name("DIR");
    app.add_flag("--json", json, "print the result as JSON");
    app.add_flag("--quiet", quiet, "no progress line");
    CLI::App* merge = app.add_subcommand(
        "merge",
        "Joins the JSON of the slices of one campaign (the same stage, bot and build, seeds that "
        "follow each other without a gap) into the result of one run over all their seeds.");
    cli::configure(*merge);
    merge->group("commands");
    merge->add_option("FILES", mergeFiles, "the slices' JSON, in any order")
        ->required()
        ->type_name("FILE")
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    merge->add_flag("--json", mergeJson, "print the merged result as JSON");
    // A status of zero or more ends the command with that exit code; a negative one means there is
    // work to do.
    if (const int status = cli::parse(app, argc, argv, std::cout, std::cerr); status >= 0)
        return status;
    // Comes before the checks below, since a merge plays nothing and needs neither a bot nor a
    // stage.
    if (merge->parsed())
        return runMerge(mergeFiles, mergeJson);

    if (config.bot.empty()) {
        std::fprintf(stderr, "orchard-sim batch: give --bot NAME (random, greedy or lookahead)\n");
        return 2;
    }
    // This check and the next run before any process is started, so a bad configuration gives one
    // message here rather than a failure for each seed.
    if (std::string error; !sim::checkRunTree(config, error)) {
        std::fprintf(stderr, "orchard-sim batch: %s\n", error.c_str());
        return 2;
    }
    if (std::string error; !sim::resolveStage(config, error)) {
        std::fprintf(stderr, "orchard-sim batch: %s\n", error.c_str());
        return 2;
    }

    BatchReport report;
    report.stage = config.stageFile.empty() ? config.stageId : 0;
    report.stageFile = config.stageFile;
    report.bot = config.bot;
    // Rounding down both bounds makes the end of slice K equal the start of slice K + 1, so the
    // slices cover the seeds without gap or overlap. With 100 games, 3 shards and seed 1 they are
    // seeds 1 to 33, 34 to 66 and 67 to 100. With more shards than games some slices are empty.
    const long from = (shardIndex - 1) * games / shardCount;
    const long to = shardIndex * games / shardCount;
    report.firstSeed = config.seed + from;
    report.lastSeed = config.seed + to - 1;
    if (shardCount > 1)
        report.shard = std::to_string(shardIndex) + "/" + std::to_string(shardCount);
    findBand(report, content);
    const long asked = report.asked();
    // Starts no more processes than there are games: 5 games with 16 jobs use 5. The lower limit
    // of 1 covers an empty slice.
    report.jobs = static_cast<int>(std::max(1L, std::min(jobs, asked)));

    const auto started = std::chrono::steady_clock::now();
    int won = 0;
    long ended = 0;
    // Counts the failures by their reason; the totals are printed after the last game has ended.
    std::map<std::string, int> sameFailures;
    // The first function plays game k and returns its line; the second receives what became of it
    // and does all the bookkeeping in report. Since a game runs in its own process, the line is
    // the way its result gets back.
    const auto outcomes = sim::runTasks(
        static_cast<size_t>(std::max(0L, asked)), report.jobs,
        [&](size_t k) {
            // The first game logs what every game would (a missing resource, a refused stage).
            static QuietLog quietLog;
            if (k != 0)
                engine::setLogSink(&quietLog);
            // The games differ in nothing but the seed, which is what makes each one repeatable
            // with 'play'.
            sim::RunConfig one = config;
            one.seed = report.firstSeed + static_cast<long>(k);
            return gameLine(one.seed, sim::runGame(one));
        },
        [&](size_t k, const sim::TaskOutcome& o) {
            const long seed = report.firstSeed + static_cast<long>(k);
            BatchGame g;
            std::string reason;
            ++ended;
            // The order of these cases matters: the line exists only if the process reported, and
            // the reason is meaningful only once parseGame has accepted the line. Each case but
            // the last records the seed as failed.
            if (!o.reported) {
                ++report.lost;
                report.failedSeeds.push_back(seed);
                // The leading newline moves off the progress line, which ends without one; with
                // --quiet there is no such line to leave.
                std::fprintf(stderr, "%sorchard-sim batch: the game of seed %ld %s\n",
                             quiet ? "" : "\n", seed, o.failure.c_str());
            } else if (!parseGame(o.line, g, reason)) {
                ++report.errors;
                report.failedSeeds.push_back(seed);
                std::fprintf(stderr, "%sorchard-sim batch: the game of seed %ld sent '%s'\n",
                             quiet ? "" : "\n", seed, o.line.c_str());
            } else if (!reason.empty()) {
                ++report.errors;
                report.failedSeeds.push_back(seed);
                // One mistake, one message: the games that fail for the same reason (a tree
                // that lacks what the stage needs) are counted, not repeated.
                if (sameFailures[reason]++ == 0) {
                    std::fprintf(stderr, "%sorchard-sim batch: the game of seed %ld failed: %s\n",
                                 quiet ? "" : "\n", seed, reason.c_str());
                }
            } else {
                won += g.won ? 1 : 0;
                report.games.push_back(g);
            }
            // The carriage return draws each count over the one before, so the progress stays on
            // one line.
            if (!quiet)
                std::fprintf(stderr, "\r[%ld/%ld] won %d", ended, asked, won);
        });
    report.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (!quiet)
        std::fprintf(stderr, "\n");
    // The first failure of each kind was printed when it happened, so 5 games with one reason give
    // "4 more games failed the same way".
    for (const auto& [reason, count] : sameFailures) {
        if (count > 1)
            std::fprintf(stderr, "orchard-sim batch: %d more games failed the same way (%s)\n",
                         count - 1, reason.c_str());
    }
    // Games are recorded as they end, which depends on timing. Sorting by seed makes the list the
    // same for any number of processes.
    std::sort(report.games.begin(), report.games.end(),
              [](const BatchGame& a, const BatchGame& b) { return a.seed < b.seed; });
    std::sort(report.failedSeeds.begin(), report.failedSeeds.end());
    printReport(report, json);
    return report.errors > 0 || report.lost > 0 || report.games.empty() ? 1 : 0;
}

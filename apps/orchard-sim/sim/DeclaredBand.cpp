// Reading the declared bands of the stage sources.
#include "sim/DeclaredBand.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace sim {

namespace {

// The words of a source line before any comment.
std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    std::string w;
    while (in >> w) {
        // Only a word that begins with '#' starts a comment; in "40#x" the mark stays part of the
        // word.
        if (w[0] == '#')
            break;
        out.push_back(w);
    }
    return out;
}

// Accepts plain digits only, so a sign or a decimal point is refused. The limit of nine digits
// keeps the value at or below 999999999, which fits an int, so std::stoi cannot throw. On failure
// out keeps its old value.
bool parseInt(const std::string& text, int& out) {
    if (text.empty() || text.size() > 9)
        return false;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    out = std::stoi(text);
    return true;
}

}  // namespace

StageBands readStageBandsOf(const std::string& stagePath, int file,
                            std::vector<std::string>& problems) {
    StageBands out;
    out.file = file;
    // Built from the file name alone, so messages read the same whatever directory the stages were
    // read from.
    out.source = "content/stages/" + fs::path(stagePath).filename().string();
    std::ifstream in(stagePath);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        std::vector<std::string> w = words(line);
        if (w.empty() || w[0] != "bot")
            continue;
        // `bot MIN MAX` is the greedy bot's band.
        if (w.size() == 3)
            w.insert(w.begin() + 1, "greedy");
        // Both spellings have four words by now and share one check. `bot greedy 40` has three
        // words too, so it became `bot greedy greedy 40` and is reported, because "greedy" is no
        // number.
        Band b;
        if (w.size() != 4 || (w[1] != "greedy" && w[1] != "lookahead") ||
            !parseInt(w[2], b.minPercent) || !parseInt(w[3], b.maxPercent) ||
            b.minPercent > b.maxPercent || b.maxPercent > 100) {
            problems.push_back(out.source + ":" + std::to_string(lineNo) +
                               ": a bot line wants [greedy|lookahead] MIN MAX, 0 <= MIN <= MAX "
                               "<= 100");
            continue;
        }
        // A later valid line for the same bot replaces the earlier band; a malformed one leaves it
        // as it was.
        b.declared = true;
        (w[1] == "greedy" ? out.greedy : out.lookahead) = b;
    }
    return out;
}

std::map<int, StageBands> readStageBands(const std::string& stagesDir,
                                         std::vector<std::string>& problems) {
    std::map<int, StageBands> out;
    std::vector<fs::path> files;
    // With the error code, a directory that cannot be opened gives an empty result instead of an
    // exception.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(stagesDir, ec)) {
        if (entry.is_regular_file() && entry.path().extension() == ".txt")
            files.push_back(entry.path());
    }
    // Directory order is unspecified; sorting makes the order of the problems repeatable. It goes
    // by path, so 10.txt comes before 2.txt.
    std::sort(files.begin(), files.end());
    for (const fs::path& path : files) {
        int file = 0;
        // Text files whose stem is not a number are no stage sources and are passed over without a
        // problem.
        if (!parseInt(path.stem().string(), file))
            continue;
        StageBands b = readStageBandsOf(path.string(), file, problems);
        if (b.greedy.declared || b.lookahead.declared)
            out.emplace(file, b);
    }
    return out;
}

std::map<int, int> stageFilesOfWorld(const std::string& worldFile) {
    std::map<int, int> out;
    std::ifstream in(worldFile);
    std::string line;
    while (std::getline(in, line)) {
        const std::vector<std::string> w = words(line);
        if (w.size() < 2 || w[0] != "stage")
            continue;
        int id = 0;
        if (!parseInt(w[1], id))
            continue;
        // The `file` word may stand anywhere after the id, and the pair must be complete. As
        // emplace keeps an existing entry, the first number given for an id wins.
        for (size_t k = 2; k + 1 < w.size(); ++k) {
            int file = 0;
            if (w[k] == "file" && parseInt(w[k + 1], file))
                out.emplace(id, file);
        }
    }
    return out;
}

std::string bandVerdict(const BatchSummary& s, const Band& band) {
    // The summary holds fractions, the band percentages. For a band of 40 to 60, a win rate of
    // 0.35 with the interval 0.28 to 0.43 is not outside, since 43 reaches 40, but 35 misses the
    // band itself: "within interval".
    if (100 * s.high < band.minPercent || 100 * s.low > band.maxPercent)
        return "outside";
    const double rate = 100 * s.winRate;
    return rate >= band.minPercent && rate <= band.maxPercent ? "inside" : "within interval";
}

}  // namespace sim

// The win rates a stage's designer intends for the two bots, as its source declares them:
// `bot greedy MIN MAX` (or `bot MIN MAX`) and `bot lookahead MIN MAX`, in percent, in
// content/stages/N.txt, whose number N the world source gives the stage (`stage ID ... file N`
// in content/world.txt). A measured win rate is judged against its band with its 95 %
// interval: outside only when the whole interval misses the band.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "sim/Summary.h"

namespace sim {

struct Band {
    bool declared = false;
    int minPercent = 0;
    int maxPercent = 0;
};

struct StageBands {
    int file = 0;        // content/stages/FILE.txt
    std::string source;  // "content/stages/FILE.txt", for messages
    Band greedy;
    Band lookahead;
    const Band& of(const std::string& bot) const { return bot == "lookahead" ? lookahead : greedy; }
};

// The bands of every stage source under `stagesDir` that declares one, by file number. A
// malformed `bot` line is named in `problems` as "content/stages/N.txt:LINE: what is wrong".
std::map<int, StageBands> readStageBands(const std::string& stagesDir,
                                         std::vector<std::string>& problems);
// The bands of one stage source; nothing declared when the file is missing.
StageBands readStageBandsOf(const std::string& stagePath, int file,
                            std::vector<std::string>& problems);

// Stage id -> file number, from the `stage ID ... file N` lines of a world source.
std::map<int, int> stageFilesOfWorld(const std::string& worldFile);

// "inside" (the win rate lies in the band), "within interval" (it does not, but its 95 %
// interval reaches the band) or "outside" (the whole interval misses the band).
std::string bandVerdict(const BatchSummary& s, const Band& band);

}  // namespace sim

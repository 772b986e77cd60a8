// `orchard-forge preview ASSETS -o DIR`: contact sheets for review, drawn by the game's own
// renderer on a headless Mesa context. Every sprite folder of the tree becomes one PNG (a row
// per motion, its frames left to right, sampled when there are many) and every particle file
// one PNG (its emitter at moments 100 ms apart); index.txt lists what each row shows.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>

#include "forge/Commands.h"

namespace forge {

struct PreviewOptions {
    std::filesystem::path assets;  // the asset root holding base/
    std::filesystem::path output;  // where the sheets go
    int maxColumns = 12;           // frames (or moments) per row at most
};

struct PreviewResult {
    int sheets = 0;
    std::string error;  // why nothing could be drawn, when it could not
};

PreviewResult writePreviews(const PreviewOptions& options, std::ostream& log);

// The command line front of writePreviews.
int runPreviewCommand(const Args& args, std::ostream& out, std::ostream& err);

}  // namespace forge

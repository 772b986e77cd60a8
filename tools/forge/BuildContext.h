// What every build module of the content compiler works with: where the sources are, the
// in-memory output tree, the diagnostics sink and the progress reporter. A module reads its
// sources under `sourceRoot`, reports every problem as "file:line: what is wrong" and adds its
// outputs by their runtime path; it never writes to the disk itself.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "forge/Diagnostics.h"
#include "forge/OutputTree.h"

namespace forge {

// Progress lines, one per module and one at the end: "forge: stages: 17 stage files".
class Progress {
public:
    explicit Progress(std::ostream* out = nullptr) : out_(out) {}
    void report(const std::string& module, const std::string& what);

private:
    std::ostream* out_;
};

class BuildContext {
public:
    BuildContext(std::filesystem::path sourceRoot, OutputTree& out, Diagnostics& diag,
                 Progress& progress)
        : sourceRoot(std::move(sourceRoot)), out(out), diag(diag), progress(progress) {}

    // The sources folder as given on the command line, e.g. "content".
    const std::filesystem::path sourceRoot;
    OutputTree& out;
    Diagnostics& diag;
    Progress& progress;

    // The path of a source relative to the root, as diagnostics show it ("content/x/y.txt").
    std::string displayName(const std::filesystem::path& relative) const;
    // Regular files directly in sourceRoot/folder whose names end in `suffix`, relative to
    // the root, sorted by name so that every build visits them in the same order. A missing
    // folder gives an empty list.
    std::vector<std::filesystem::path> listSources(const std::string& folder,
                                                   const std::string& suffix) const;
    // The whole content of sourceRoot/relative; a file that cannot be read is reported and
    // gives none.
    std::optional<std::string> readSource(const std::filesystem::path& relative);
    // Adds an output file; a clash or a bad path is reported at (file, line).
    bool emit(const std::string& runtimePath, std::vector<uint8_t> bytes, const std::string& file,
              int line = 0);
};

// One build module: a module whose source folder is absent makes nothing (the check command
// reports what the tree then lacks). A name ("stages"), a one-line summary for --help, and the
// function that does the work. Modules run in the order of the table in Modules.cpp; a module may
// look at what the modules before it have added to the output tree.
struct ForgeModule {
    const char* name;
    const char* summary;
    void (*run)(BuildContext& ctx);
};

// The module table, in build order.
const std::vector<ForgeModule>& forgeModules();

// The folder under the asset root where a build keeps the results of its slow steps (zlib,
// MP3) for the next build of the same tree (assetkit/BuildCache.h).
inline constexpr const char* kCacheFolder = ".forge-cache";

struct BuildOptions {
    std::filesystem::path sources;  // e.g. "content"
    std::filesystem::path output;   // the asset root; the tree lands in output/base/...
    bool writeToDisk = true;        // false: build in memory only (tests, dry runs)
};

// Runs every module over the sources. The tree is written only when no module reported an
// error. Answers whether the build succeeded; `tree` receives the outputs either way.
bool runBuild(const BuildOptions& options, OutputTree& tree, Diagnostics& diag, Progress& progress);

}  // namespace forge

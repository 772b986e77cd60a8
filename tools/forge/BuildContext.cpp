// BuildContext: source listing, output registration and the build driver.
#include "forge/BuildContext.h"

#include "assetkit/BuildCache.h"
#include "engine/Files.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

namespace forge {

namespace fs = std::filesystem;

// Drives a build from the sources folder to the written tree. runBuild joins the source root, the
// in-memory tree, the diagnostics and the progress reporter in one BuildContext and passes it to
// each module of the table in turn. Modules find and read their sources through that context and
// hand the results to emit, which only fills the tree. The shared error count decides, once the
// last module has run, whether anything reaches the disk.
void Progress::report(const std::string& module, const std::string& what) {
    if (out_)
        *out_ << "forge: " << module << ": " << what << '\n' << std::flush;
}

std::string BuildContext::displayName(const fs::path& relative) const {
    return (sourceRoot / relative).generic_string();
}

std::vector<fs::path> BuildContext::listSources(const std::string& folder,
                                                const std::string& suffix) const {
    std::vector<fs::path> found;
    std::error_code ec;
    const fs::path dir = sourceRoot / folder;
    if (!fs::is_directory(dir, ec))
        return found;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        // The length test must come first: for the name "a.h" and the suffix ".txt" the unsigned 3
        // - 4 would wrap round and compare would throw.
        if (!entry.is_regular_file(ec) || name.size() < suffix.size() ||
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
            continue;
        }
        // Built from `folder` and not from entry.path(), because readSource and displayName put
        // sourceRoot in front themselves.
        found.push_back(fs::path(folder) / name);
    }
    std::sort(found.begin(), found.end());
    return found;
}

std::optional<std::string> BuildContext::readSource(const fs::path& relative) {
    const std::string path = (sourceRoot / relative).string();
    std::vector<uint8_t> bytes;
    std::string error;
    if (!engine::readWholeFile(path, bytes, error)) {
        diag.error(displayName(relative), 0,
                   "cannot read the file: " + engine::reasonOf(error, path));
        return std::nullopt;
    }
    return std::string(bytes.begin(), bytes.end());
}

bool BuildContext::emit(const std::string& runtimePath, std::vector<uint8_t> bytes,
                        const std::string& file, int line) {
    std::string error;
    if (out.add(runtimePath, std::move(bytes), &error))
        return true;
    diag.error(file, line, error);
    return false;
}

bool runBuild(const BuildOptions& options, OutputTree& tree, Diagnostics& diag,
              Progress& progress) {
    std::error_code ec;
    if (!fs::is_directory(options.sources, ec)) {
        diag.error(options.sources.generic_string(), 0, "the sources folder does not exist");
        return false;
    }
    // Results of the slow steps are kept beside the tree they were made for and reused by the
    // next build of it for the inputs that have not changed.
    std::optional<assetkit::BuildCache> cache;
    // The cache lives under the output folder, which a dry run need not have, so a dry run works
    // without one.
    if (options.writeToDisk)
        cache.emplace(options.output / kCacheFolder);
    // Declared after `cache`, so it is destroyed before the cache it points to.
    assetkit::ScopedBuildCache useCache(cache ? &*cache : nullptr);
    BuildContext ctx(options.sources, tree, diag, progress);
    for (const ForgeModule& module : forgeModules()) module.run(ctx);
    // Tested only after the whole table has run, so that one build lists the mistakes of every
    // module. The message counts the errors shown, to agree with the lines printed above it.
    if (!diag.ok()) {
        progress.report("build",
                        std::to_string(diag.shownErrorCount()) + " error(s), nothing written");
        return false;
    }
    if (options.writeToDisk) {
        std::string error;
        if (!tree.writeTo(options.output, &error)) {
            diag.error(options.output.generic_string(), 0, error);
            return false;
        }
    }
    // Reached only once the tree has been written; a failed build returns earlier and leaves the
    // cache unpruned.
    if (cache) {
        cache->prune();
        progress.report("cache", std::to_string(cache->hits()) + " results reused, " +
                                     std::to_string(cache->misses()) + " made");
    }
    progress.report("build", std::to_string(tree.files().size()) + " files, " +
                                 std::to_string(tree.totalBytes()) + " bytes" +
                                 (options.writeToDisk ? " in " + options.output.generic_string()
                                                      : std::string(" (not written)")));
    return true;
}

}  // namespace forge

// The stages module: every content/stages/N.txt becomes the stage file
// base/data/stage/N.ocg, N being the stage file number the stage table refers to.
#include <cctype>

#include "forge/Modules.h"
#include "forge/StageSource.h"

namespace forge {

// Compiles the stage sources one by one: the file name gives the number, then the text is loaded,
// parsed, written to bytes and emitted. A source that fails is skipped, so later ones are still
// checked in the same run. The name must be plain digits without a leading zero, which gives a
// number one spelling; nine digits at most keep std::stoi within a 32-bit int.
std::optional<int> stageFileNumber(const std::filesystem::path& source) {
    const std::string stem = source.stem().string();
    if (stem.empty() || stem.size() > 9 || source.extension() != ".txt")
        return std::nullopt;
    for (char c : stem) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return std::nullopt;
    }
    if (stem.size() > 1 && stem[0] == '0')
        return std::nullopt;
    return std::stoi(stem);
}

void buildStages(BuildContext& ctx) {
    int built = 0;
    for (const auto& path : ctx.listSources("stages", ".txt")) {
        const std::string name = ctx.displayName(path);
        const auto number = stageFileNumber(path);
        if (!number) {
            ctx.diag.error(name, 0, "a stage source is named after its file number, e.g. 100.txt");
            continue;
        }
        const auto text = SourceText::load(ctx.sourceRoot / path, name, ctx.diag);
        if (!text)
            continue;
        const auto stage = parseStageSource(*text, ctx.diag);
        if (!stage)
            continue;
        std::string error;
        std::vector<uint8_t> bytes = assetkit::StageWriter::write(stage->model, &error);
        // Empty bytes are the sign of failure; error then holds the text to report.
        if (bytes.empty()) {
            ctx.diag.error(name, 0, error);
            continue;
        }
        // Counts a stage only once emit has accepted it.
        if (ctx.emit(stagePath(*number), std::move(bytes), name))
            ++built;
    }
    ctx.progress.report("stages", std::to_string(built) + " stage files");
}

std::string stagePath(int fileNumber) {
    return "base/data/stage/" + std::to_string(fileNumber) + ".ocg";
}

}  // namespace forge

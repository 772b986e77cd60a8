// Fuzz target: orchard-forge's stage source parser on arbitrary text, with the checks of a
// build. A stage it accepts is written as a stage file, read back by forge's stage file
// reader, decompiled and parsed again: every step must give the same file. Seeds are stage
// sources of the content folder and one with raw record lines.
#include <string>

#include "ContentSeeds.h"
#include "FuzzTarget.h"
#include "assetkit/StageWriter.h"
#include "forge/StageSource.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    forge::Diagnostics diag;
    const auto source = forge::parseStageSource(forge::SourceText::parse("fuzz.txt", text, &diag),
                                                diag, forge::StageChecks::Playable);
    if (!source) {
        if (diag.ok())
            __builtin_trap();
        return 0;
    }
    std::string error;
    const std::vector<uint8_t> bytes = assetkit::StageWriter::write(source->model, &error);
    if (bytes.empty())
        __builtin_trap();
    const auto read = forge::readStageFile(bytes, &error);
    if (!read || assetkit::StageWriter::write(*read) != bytes)
        __builtin_trap();
    forge::Diagnostics quiet;
    const auto back = forge::parseStageSource(
        forge::SourceText::parse("decompiled", forge::decompileStage(*read)), quiet,
        forge::StageChecks::FormOnly);
    if (!back || assetkit::StageWriter::write(back->model) != bytes)
        __builtin_trap();
    return 0;
}

std::vector<std::vector<uint8_t>> orchardFuzzSeeds() {
    std::vector<std::vector<uint8_t>> seeds = contentSeeds("stages", ".txt", 12);
    // Raw lines after the grid, which the content's stages do not use.
    const std::string raw =
        "moves 10\nmission timber 1\ncolours red green blue\nboard 3 3\n"
        "row 2 . ?^ ?^\nrow 1 . ? ?\nrow 0 . . .\n"
        "timber 1 1 1\nice 1 2 2\nlock 1 1 2\ndoor 4 2 1\ndoor 24 1 2\n"
        "piece 15 2 1 5\ncell 2 2 7\nevent 8 0\nheader 3\n";
    seeds.emplace_back(raw.begin(), raw.end());
    return seeds;
}

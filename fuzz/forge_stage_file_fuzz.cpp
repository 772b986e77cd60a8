// Fuzz target: orchard-forge's reading of stage files (decompile-stage) on arbitrary bytes. A
// file it accepts is decompiled to its source text and that text built again: the bytes must
// come back, less what lies after the last list. Seeds are stages written by the stage writer.
#include <string>

#include "FuzzTarget.h"
#include "assetkit/StageWriter.h"
#include "forge/StageSource.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> bytes(data, data + size);
    std::string error;
    size_t trailing = 0;
    const auto stage = forge::readStageFile(bytes, &error, &trailing);
    if (!stage) {
        if (error.empty())
            __builtin_trap();
        return 0;
    }
    if (trailing > bytes.size())
        __builtin_trap();
    const std::vector<uint8_t> exact(bytes.begin(), bytes.end() - static_cast<long>(trailing));
    if (assetkit::StageWriter::write(*stage) != exact)
        __builtin_trap();
    forge::Diagnostics quiet;
    const auto back = forge::parseStageSource(
        forge::SourceText::parse("decompiled", forge::decompileStage(*stage)), quiet,
        forge::StageChecks::FormOnly);
    if (!back || assetkit::StageWriter::write(back->model) != exact)
        __builtin_trap();
    return 0;
}

std::vector<std::vector<uint8_t>> orchardFuzzSeeds() {
    assetkit::StageModel every;
    every.rows = 6;
    every.cols = 6;
    every.cells.assign(36, 0);
    for (int r = 1; r < 6; ++r) {
        for (int c = 1; c < 6; ++c) every.cell(r, c) = 1;
    }
    every.cell(3, 3) = 7;
    every.events = {{2, 0, {20}},  {4, 0, {0, 0, 60, 120, 200, 300}},
                    {10, 0, {15}}, {20, 0, {1, 1, 1, 1, 0, 0}},
                    {8, 3, {}},    {19, 0, {30}}};
    every.timbers = {{1, 1, 1}, {2, 2, 2}, {3, 1, 2}};
    every.pieces = {{1, 1, 1, 0},  {13, 1, 2, 0}, {15, 1, 3, 4}, {22, 2, 1, 0},
                    {21, 4, 4, 0}, {6, 2, 2, 0},  {10, 5, 5, 0}, {1, 1, 1, 0}};
    every.builders = {{1, 5, 1}, {5, 1, 5}, {9, 5, 2}};
    every.ice = {{1, 1, 1}, {1, 3, 3}};
    every.locks = {{1, 1, 2}};
    every.doors = {{3, 4, 1}, {23, 2, 5}};
    assetkit::StageModel bare;
    bare.rows = 1;
    bare.cols = 1;
    bare.cells = {1};
    std::vector<uint8_t> longer = assetkit::StageWriter::write(bare);
    longer.insert(longer.end(), {0, 0, 0, 9});
    return {assetkit::StageWriter::write(every), assetkit::StageWriter::write(bare), longer};
}

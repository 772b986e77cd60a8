// The contract of a fuzz target. Each fuzz/<name>_fuzz.cpp defines both functions:
//   LLVMFuzzerTestOneInput: feed one input to a reader; must never crash or leak.
//   orchardFuzzSeeds: a few valid inputs, built in code with assetkit, to start from.
// With the fuzz preset (clang) each file becomes a libFuzzer binary. In every other build
// it becomes <name>_fuzz_smoke, which runs the seeds and a fixed number of deterministic
// mutations of them, as a CTest test labelled fuzz-smoke; `--write-seeds DIR` writes the
// seeds out as a starting corpus for a libFuzzer campaign.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
std::vector<std::vector<uint8_t>> orchardFuzzSeeds();

// Runs a fuzz target without libFuzzer: the inputs kept from earlier findings (--regressions
// DIR), its seeds, then deterministic mutations of them (bit flips, byte changes, cuts,
// insertions, splices), so a normal sanitizer build keeps every target alive and every fixed
// finding fixed. Not a campaign: that is the fuzz preset's job.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "FuzzTarget.h"

namespace {
// Applies one to four random edits in turn, each working on the result of the one before. The
// input is copied first, so the seeds stay as they were for later calls. `seeds` must not be
// empty, as the splice picks one by remainder; main sees to that.
std::vector<uint8_t> mutate(const std::vector<uint8_t>& in,
                            const std::vector<std::vector<uint8_t>>& seeds, std::mt19937& rng) {
    std::vector<uint8_t> out = in;
    const int steps = 1 + static_cast<int>(rng() % 4);
    for (int s = 0; s < steps; ++s) {
        // Taken afresh for each step, since an earlier one may have emptied the buffer. An empty
        // buffer can only grow again by the insertion of case 2's neighbour, case 3; the other
        // edits leave it alone.
        const size_t n = out.size();
        switch (rng() % 6) {
            case 0:
                if (n) out[rng() % n] ^= static_cast<uint8_t>(1u << (rng() % 8));
                break;
            case 1:
                if (n) out[rng() % n] = static_cast<uint8_t>(rng());
                break;
            case 2:
                // The new length is below n, so this drops at least one byte and may drop them
                // all.
                if (n) out.resize(rng() % n);
                break;
            case 3:
                out.insert(out.begin() + static_cast<long>(n ? rng() % n : 0),
                           static_cast<uint8_t>(rng()));
                break;
            case 4: {  // an interesting 32-bit value, as counts and sizes are ints
                static const uint32_t values[] = {0, 1, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, 65, 8193};
                if (n >= 4) {
                    // The last start is n - 4, so the four bytes fit; with n below 4 the unsigned
                    // n - 3 would be zero or wrap.
                    size_t at = rng() % (n - 3);
                    uint32_t v = values[rng() % (sizeof values / sizeof values[0])];
                    // Most significant byte first: 8193 is stored as 0, 0, 32, 1.
                    for (int k = 0; k < 4; ++k) out[at + k] = static_cast<uint8_t>(v >> (24 - 8 * k));
                }
                break;
            }
            default: {
                const auto& other = seeds[rng() % seeds.size()];
                if (!other.empty() && n) {
                    // Keeps the first `cut` bytes and appends the tail of a seed, possibly the
                    // same one. With cut 4 and an 8-byte seed taken from 6, the result has 6
                    // bytes.
                    size_t cut = rng() % n, from = rng() % other.size();
                    out.resize(cut);
                    out.insert(out.end(), other.begin() + static_cast<long>(from), other.end());
                }
                break;
            }
        }
    }
    return out;
}
}  // namespace

// Options act in the order given: --help and --write-seeds return at once, without running any
// input. An option lacking its value falls through to the unknown argument branch and exits with
// 2.
int main(int argc, char** argv) {
    long iterations = 3000;
    std::string regressions;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--help")) {
            std::printf("usage: %s [--iterations N] [--regressions DIR] [--write-seeds DIR]\n"
                        "Runs every file of DIR (inputs of earlier findings), the target's seeds\n"
                        "and N deterministic mutations of them (default 3000).\n",
                        argv[0]);
            return 0;
        } else if (!std::strcmp(argv[i], "--regressions") && i + 1 < argc) {
            regressions = argv[++i];
        } else if (!std::strcmp(argv[i], "--iterations") && i + 1 < argc) {
            iterations = std::atol(argv[++i]);
        } else if (!std::strcmp(argv[i], "--write-seeds") && i + 1 < argc) {
            std::string dir = argv[++i];
            auto seeds = orchardFuzzSeeds();
            for (size_t k = 0; k < seeds.size(); ++k) {
                std::ofstream f(dir + "/seed-" + std::to_string(k), std::ios::binary);
                f.write(reinterpret_cast<const char*>(seeds[k].data()),
                        static_cast<std::streamsize>(seeds[k].size()));
            }
            std::printf("wrote %zu seeds to %s\n", seeds.size(), dir.c_str());
            return 0;
        } else {
            std::fprintf(stderr, "unknown argument '%s'\n", argv[i]);
            return 2;
        }
    }
    size_t kept = 0;
    if (!regressions.empty()) {
        std::error_code ec;
        // With `ec`, a folder that cannot be opened gives an empty range instead of an exception,
        // and the count printed at the end stays 0.
        for (const auto& entry : std::filesystem::directory_iterator(regressions, ec)) {
            std::ifstream f(entry.path(), std::ios::binary);
            const std::vector<uint8_t> input((std::istreambuf_iterator<char>(f)),
                                             std::istreambuf_iterator<char>());
            LLVMFuzzerTestOneInput(input.data(), input.size());
            ++kept;
        }
    }
    auto seeds = orchardFuzzSeeds();
    // One empty input keeps the remainders here and in mutate from dividing by zero.
    if (seeds.empty()) seeds.push_back({});
    for (const auto& s : seeds) LLVMFuzzerTestOneInput(s.data(), s.size());
    // The fixed seed makes a rerun of the same build repeat its inputs, and a larger N only adds
    // more after them.
    std::mt19937 rng(12345);
    for (long i = 0; i < iterations; ++i) {
        // Seeds take turns, each time from their original bytes: with three seeds, iteration 3 is
        // back at the first.
        auto input = mutate(seeds[static_cast<size_t>(i) % seeds.size()], seeds, rng);
        LLVMFuzzerTestOneInput(input.data(), input.size());
    }
    std::printf("%zu kept inputs, %zu seeds and %ld mutations ran clean\n", kept, seeds.size(),
                iterations);
    return 0;
}

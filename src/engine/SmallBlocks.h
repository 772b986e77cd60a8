// Blocks for the game's many small objects of a few fixed sizes (board pieces, their actions,
// sprite instances). A stage of 64 x 64 cells builds about 4,000 pieces in one frame, each
// with a sprite and eleven actions; through the general allocator every one of those blocks
// costs a search of its bins, and freeing them at the end of a game as much again. Here a
// block is taken from the free list of its size class (sizes rounded up to 16 bytes), which
// is refilled by carving a 64 KiB chunk, and a freed block goes back to the list of its class.
// Chunks are kept for the rest of the process (a later game reuses them) and never returned.
//
// Game thread only, like the objects that use it. Under AddressSanitizer every block comes
// from the general allocator instead, so that a use after free or a leak is still reported.
#pragma once

#include <cstddef>

namespace engine {

class SmallBlocks {
public:
    static constexpr std::size_t kGrain = 16;
    // Larger requests go to the general allocator.
    static constexpr std::size_t kLargest = 1024;
    static constexpr std::size_t kChunk = 64 * 1024;

    static void* take(std::size_t bytes);
    // `bytes` is the size the block was taken with.
    static void give(void* block, std::size_t bytes) noexcept;

    // Whether blocks come from the size classes (false under AddressSanitizer).
    static bool pooled();
};

}  // namespace engine

// Class-specific allocation through SmallBlocks, for a class and everything derived from it.
// The class must have a virtual destructor when objects are deleted through a base pointer:
// the sized delete then receives the size of the object's own class.
#define ORCHARD_SMALL_BLOCKS                                               \
    static void* operator new(std::size_t bytes) {                         \
        return ::engine::SmallBlocks::take(bytes);                         \
    }                                                                      \
    static void operator delete(void* block, std::size_t bytes) noexcept { \
        ::engine::SmallBlocks::give(block, bytes);                         \
    }

// Size classes of free blocks carved from kept chunks.
#include "engine/SmallBlocks.h"

#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define ORCHARD_SMALL_BLOCKS_POOLED 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORCHARD_SMALL_BLOCKS_POOLED 0
#endif
#endif
#ifndef ORCHARD_SMALL_BLOCKS_POOLED
#define ORCHARD_SMALL_BLOCKS_POOLED 1
#endif

namespace engine {

namespace {

constexpr std::size_t kClasses = SmallBlocks::kLargest / SmallBlocks::kGrain;

// A free block holds the link to the next free block of its class.
struct FreeBlock {
    FreeBlock* next;
};

struct Classes {
    FreeBlock* free[kClasses] = {};
    // The unused end of the newest chunk.
    char* rest = nullptr;
    std::size_t restBytes = 0;
};

// Never destroyed: objects of static registries may be freed after every static destructor
// of this file has run.
Classes& classes() {
    static Classes* all = new Classes();
    return *all;
}

std::size_t classOf(std::size_t bytes) {
    return bytes == 0 ? 0 : (bytes - 1) / SmallBlocks::kGrain;
}

}  // namespace

bool SmallBlocks::pooled() {
    return ORCHARD_SMALL_BLOCKS_POOLED != 0;
}

void* SmallBlocks::take(std::size_t bytes) {
    if (!ORCHARD_SMALL_BLOCKS_POOLED || bytes > kLargest)
        return ::operator new(bytes);
    Classes& all = classes();
    const std::size_t c = classOf(bytes);
    if (FreeBlock* block = all.free[c]) {
        all.free[c] = block->next;
        return block;
    }
    const std::size_t size = (c + 1) * kGrain;
    if (all.restBytes < size) {
        // What is left of the old chunk is too small for this class; it is given to the
        // classes it fits so that nothing is wasted.
        while (all.restBytes >= kGrain) {
            const std::size_t k = all.restBytes / kGrain - 1;
            const std::size_t piece = (k + 1) * kGrain;
            auto* left = reinterpret_cast<FreeBlock*>(all.rest);
            left->next = all.free[k];
            all.free[k] = left;
            all.rest += piece;
            all.restBytes -= piece;
        }
        all.rest = static_cast<char*>(::operator new(kChunk));
        all.restBytes = kChunk;
    }
    void* block = all.rest;
    all.rest += size;
    all.restBytes -= size;
    return block;
}

void SmallBlocks::give(void* block, std::size_t bytes) noexcept {
    if (block == nullptr)
        return;
    if (!ORCHARD_SMALL_BLOCKS_POOLED || bytes > kLargest) {
        ::operator delete(block, bytes);
        return;
    }
    Classes& all = classes();
    const std::size_t c = classOf(bytes);
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = all.free[c];
    all.free[c] = freed;
}

}  // namespace engine

// The size-class blocks: every size up to the largest class and beyond it gives a writable,
// 16-byte aligned block distinct from every other live block; a freed block is handed out
// again for its class (when the classes are in use: under AddressSanitizer every block comes
// from the general allocator); and objects of a class that allocates through them are made
// and deleted through a base pointer with their own size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <vector>

#include "engine/SmallBlocks.h"

namespace {

using engine::SmallBlocks;

TEST(SmallBlocks, EverySizeGivesItsOwnAlignedWritableBlock) {
    std::vector<std::pair<void*, size_t>> live;
    std::set<uintptr_t> starts;
    // Enough blocks of the larger classes to need more than one chunk.
    for (int round = 0; round < 3; ++round) {
        for (size_t bytes :
             {size_t{1}, size_t{15}, size_t{16}, size_t{17}, size_t{100}, size_t{512},
              SmallBlocks::kLargest, SmallBlocks::kLargest + 1, size_t{5000}}) {
            for (int k = 0; k < 40; ++k) {
                void* block = SmallBlocks::take(bytes);
                ASSERT_NE(block, nullptr);
                EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 16, 0u) << bytes;
                std::memset(block, 0xA5, bytes);
                EXPECT_TRUE(starts.insert(reinterpret_cast<uintptr_t>(block)).second) << bytes;
                live.emplace_back(block, bytes);
            }
        }
    }
    // No two live blocks overlap.
    std::vector<std::pair<uintptr_t, size_t>> spans;
    for (const auto& [block, bytes] : live)
        spans.emplace_back(reinterpret_cast<uintptr_t>(block), bytes);
    std::sort(spans.begin(), spans.end());
    for (size_t i = 1; i < spans.size(); ++i)
        EXPECT_LE(spans[i - 1].first + spans[i - 1].second, spans[i].first);
    for (const auto& [block, bytes] : live) SmallBlocks::give(block, bytes);
    SmallBlocks::give(nullptr, 8);
}

TEST(SmallBlocks, AFreedBlockIsHandedOutAgainForItsClass) {
    if (!SmallBlocks::pooled())
        GTEST_SKIP() << "every block comes from the general allocator in this build";
    void* first = SmallBlocks::take(40);
    SmallBlocks::give(first, 40);
    // 33 to 48 bytes share a class.
    void* again = SmallBlocks::take(48);
    EXPECT_EQ(again, first);
    void* other = SmallBlocks::take(48);
    EXPECT_NE(other, first);
    SmallBlocks::give(again, 48);
    SmallBlocks::give(other, 48);
}

struct Base {
    ORCHARD_SMALL_BLOCKS
    virtual ~Base() = default;
    int a = 1;
};

struct Derived : Base {
    ~Derived() override { *destroyed = true; }
    bool* destroyed = nullptr;
    char payload[300] = {};
};

TEST(SmallBlocks, ClassesDeleteThroughABasePointerWithTheirOwnSize) {
    bool destroyed = false;
    for (int k = 0; k < 1000; ++k) {
        std::unique_ptr<Base> object = std::make_unique<Derived>();
        static_cast<Derived*>(object.get())->destroyed = &destroyed;
        static_cast<Derived*>(object.get())->payload[299] = 7;
        object.reset();
        EXPECT_TRUE(destroyed);
        destroyed = false;
    }
    if (SmallBlocks::pooled()) {
        // The derived object's block went back to the derived object's class.
        void* probe = SmallBlocks::take(sizeof(Derived));
        Derived* made = new Derived();
        made->destroyed = &destroyed;
        EXPECT_NE(static_cast<void*>(made), probe);
        delete made;
        void* reused = SmallBlocks::take(sizeof(Derived));
        EXPECT_EQ(reused, static_cast<void*>(made));
        SmallBlocks::give(reused, sizeof(Derived));
        SmallBlocks::give(probe, sizeof(Derived));
    }
}

}  // namespace

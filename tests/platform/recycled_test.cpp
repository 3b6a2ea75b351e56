#include "platform/core/recycled.h"

#include <gtest/gtest.h>

#include <cstring>
#include <numeric>

#if defined(__SANITIZE_ADDRESS__)
#define HX_TEST_RECYCLES 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HX_TEST_RECYCLES 0
#endif
#endif
#ifndef HX_TEST_RECYCLES
#define HX_TEST_RECYCLES 1
#endif

namespace engine {

// Small and large sizes, each block filled to its end; what is freed comes back for the same size,
// except past the largest kept size (and under AddressSanitizer, where every block goes to the heap).
TEST(Recycled, BlocksOfEverySizeAreWholeAndComeBackForTheSameSize) {
    for (std::size_t size : {1u, 16u, 17u, 1024u, 1025u, 2048u, 3000u, 40000u, 65536u, 65537u, 200000u}) {
        SCOPED_TRACE(size);
        void* block = recycled::allocate(size);
        std::memset(block, 0x5a, size);
        recycled::release(block, size);
        void* again = recycled::allocate(size);
        std::memset(again, 0x5a, size);
        if (HX_TEST_RECYCLES && size <= 65536) {
            EXPECT_EQ(again, block);
        }
        recycled::release(again, size);
    }
    recycled::reserve(3000, 4);
    recycled::reserve(1u << 20, 4); // beyond every class: nothing to keep, nothing broken
}

TEST(Recycled, AListGrowingPastTheSmallSizesKeepsItsItems) {
    recycled::Vector<int> items;
    for (int i = 0; i < 20000; ++i) items.push_back(i);
    std::vector<int> expected(20000);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_TRUE(std::equal(items.begin(), items.end(), expected.begin(), expected.end()));
}

} // namespace engine

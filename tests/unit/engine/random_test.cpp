// The random source computes its own draws, so a seeded run repeats on every C++ library;
// held here to the draws the standard distributions of libstdc++ make, which the play
// scripts' expectations were written against.

#include <gtest/gtest.h>

#include <random>

#include "engine/Random.h"

namespace qm {
namespace {

#ifdef __GLIBCXX__
TEST(Random, DrawsWhatTheStandardDistributionsDrawFromTheSameGenerator) {
    const int ranges[][2] = {{0, 1},  {0, 2},  {0, 3},       {0, 8},
                             {-5, 5}, {1, 51}, {0, 1000000}, {-2147483647, 2147483647},
                             {0, 7},  {3, 4}};
    for (uint64_t seed : {1u, 7u, 20260301u}) {
        Random random(seed);
        std::mt19937_64 standard(seed);
        for (int i = 0; i < 30000; ++i) {
            const auto& r = ranges[i % 10];
            ASSERT_EQ(random.Range(r[0], r[1]),
                      std::uniform_int_distribution<int>(r[0], r[1] - 1)(standard))
                << "seed " << seed << " draw " << i;
            ASSERT_EQ(random.Range(-3.5f, 12.25f),
                      std::uniform_real_distribution<float>(-3.5f, 12.25f)(standard));
            ASSERT_EQ(random.Value(), std::uniform_real_distribution<float>(0.0f, 1.0f)(standard));
        }
    }
}
#endif

TEST(Random, StaysInItsRangesAndRepeatsForASeed) {
    Random a(42), b(42);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 10000; ++i) {
        const int n = a.Range(-2, 3);
        EXPECT_EQ(n, b.Range(-2, 3));
        EXPECT_GE(n, -2);
        EXPECT_LT(n, 3);
        sawLow |= n == -2;
        sawHigh |= n == 2;
        const float v = a.Value();
        EXPECT_EQ(v, b.Value());
        EXPECT_GE(v, 0.0f);
        EXPECT_LT(v, 1.0f);
    }
    EXPECT_TRUE(sawLow && sawHigh) << "both ends of the range come up";
    EXPECT_EQ(a.Range(5, 5), 5) << "an empty range gives its start";
    EXPECT_EQ(a.Range(2.0f, 1.0f), 2.0f);
}

}  // namespace
}  // namespace qm

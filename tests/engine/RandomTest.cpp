#include "engine/Random.h"

#include <gtest/gtest.h>

#include <array>

namespace engine {
namespace {

TEST(Rng, IntegerRangeExcludesItsUpperEnd) {
    Rng rng(1);
    std::array<int, 3> counts{};
    for (int i = 0; i < 30000; ++i) {
        const int v = rng.Range(2, 5);
        ASSERT_GE(v, 2);
        ASSERT_LT(v, 5);
        ++counts[static_cast<std::size_t>(v - 2)];
    }
    for (int c : counts) EXPECT_NEAR(c, 10000, 500);
}

TEST(Rng, EmptyRangeAnswersItsLowerEnd) {
    Rng rng(1);
    EXPECT_EQ(rng.Range(4, 4), 4);
    EXPECT_EQ(rng.Range(4, 1), 4);
}

TEST(Rng, FloatRangeIncludesBothEnds) {
    Rng rng(3);
    for (int i = 0; i < 10000; ++i) {
        const float v = rng.Range(-1.0f, 1.0f);
        ASSERT_GE(v, -1.0f);
        ASSERT_LE(v, 1.0f);
    }
}

TEST(Rng, SameSeedSameNumbers) {
    Rng a(77), b(77);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
    // Pinned so that a change of the generator (which would change every seeded game) is noticed.
    Rng pinned(5489u);
    EXPECT_EQ(pinned.Range(0, 100), static_cast<int>(3499211612u % 100));
}

}  // namespace
}  // namespace engine

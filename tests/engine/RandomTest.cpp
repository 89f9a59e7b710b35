#include "engine/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>
#include <random>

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

// Seeded games replay only if every draw takes the same numbers from the generator as it always has:
// the rule written out on the raw generator, in 64 bits, for spans with and without rejected draws.
TEST(Rng, IntegerDrawsFollowTheRejectionRuleOnTheRawGenerator) {
    struct Case {
        int min, max;
    };
    const std::array<Case, 7> cases{
        {{0, 1},
         {0, 2},
         {-3, 4},
         {0, 64},
         {10, 1010},
         {INT_MIN, 1 << 30},  // a span of 3 * 2^30: a quarter of the draws rejected
         {INT_MIN, INT_MAX}}};
    for (const Case& c : cases) {
        Rng rng(2024u);
        std::mt19937 raw(2024u);
        const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(c.max) - c.min);
        const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
        for (int i = 0; i < 2000; ++i) {
            std::uint64_t draw = 0;
            do {
                draw = raw();
            } while (draw >= limit);
            const auto expected =
                static_cast<int>(static_cast<std::int64_t>(c.min) + static_cast<std::int64_t>(draw % span));
            ASSERT_EQ(rng.Range(c.min, c.max), expected)
                << "range [" << c.min << ", " << c.max << ") draw " << i;
        }
    }
}

}  // namespace
}  // namespace engine

// Tests of the hex board's sizes, bomb schedule, random bomb cell and dimming times.
#include "hex/HexBoardRules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <tuple>

namespace blockhat {
namespace {

TEST(HexBoardSizes, FromTheBoardHeight) {
    const HexBoardSizes sizes = ComputeHexBoardSizes(4, 13.5f, 2.0f);
    // With these arguments tileHeight is 2, tileWidth about 1.732 and tileScale about 0.849. The
    // divisor 2 in the scale is the third argument, the width of the tile template, not the tile
    // height that happens to have the same value.
    EXPECT_FLOAT_EQ(sizes.tileHeight, 13.5f / 6.75f);
    EXPECT_FLOAT_EQ(sizes.tileWidth, 2.0f * 1.7320508f / 2.0f);
    EXPECT_FLOAT_EQ(sizes.tileScale, sizes.tileWidth / 2.0f * 0.98f);
}

TEST(HexBombSchedule, EveryFifthPlacementGivesABomb) {
    int count = 0;
    std::vector<int> due;
    for (int placement = 1; placement <= 15; ++placement) {
        // The counter is passed by reference and runs 1, 2, 3, 4, then back to 0 on the placement
        // that returns true, so 5 is never seen from outside.
        if (AdvanceHexBombCount(count)) due.push_back(placement);
        EXPECT_GE(count, 0);
        EXPECT_LE(count, 4);
    }
    EXPECT_EQ(due, (std::vector<int>{5, 10, 15}));
    // A restored count of 4 gives a bomb on the very next placement.
    int restored = 4;
    EXPECT_TRUE(AdvanceHexBombCount(restored));
    EXPECT_EQ(restored, 0);
}

TEST(RandomHexCandidate, FindsTheOnlyCandidate) {
    engine::Rng rng(3);
    const Hex only(-2, 4, -2);
    for (int i = 0; i < 20; ++i) {
        const auto h = RandomHexCandidate(4, rng, [&](Hex c) { return c == only; });
        ASSERT_TRUE(h.has_value());
        EXPECT_EQ(*h, only);
    }
}

TEST(RandomHexCandidate, EndsWithNothingWhenNoCellQualifies) {
    engine::Rng rng(3);
    EXPECT_FALSE(RandomHexCandidate(4, rng, [](Hex) { return false; }).has_value());
}

TEST(RandomHexCandidate, DrawsOnlyBoardCellsAndReachesThemAll) {
    engine::Rng rng(11);
    std::set<std::tuple<int, int, int>> seen;
    // The board of radius 4 has 61 cells, so 3000 draws come to about 49 per cell, enough to
    // expect each one to turn up.
    for (int i = 0; i < 3000; ++i) {
        const auto h = RandomHexCandidate(4, rng, [](Hex c) { return IsInsideHexArea(c, 4); });
        ASSERT_TRUE(h.has_value());
        ASSERT_TRUE(IsInsideHexArea(*h, 4));
        seen.insert({h->q, h->r, h->s});
    }
    EXPECT_EQ(seen.size(), 61u);
}

TEST(HexFadeOut, DelaysByColumnAndTotalWait) {
    EXPECT_FLOAT_EQ(HexFadeOutDelay(4, Hex(-4, 2, 2)), 0.0f);
    EXPECT_FLOAT_EQ(HexFadeOutDelay(4, Hex(4, -4, 0)), 8 * 0.07f);
    // Columns run from q = -4 to q = 4, so the last one waits 8 * 0.07 = 0.56; the total adds 0.5
    // to that delay, giving 1.06.
    EXPECT_FLOAT_EQ(HexFadeOutDuration(4), 8 * 0.07f + 0.5f);
}

}  // namespace
}  // namespace blockhat

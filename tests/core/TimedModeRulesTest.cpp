// The timed games' rules without a scene: where the ice goes, the clock's text and the win bonuses.
#include "core/TimedModeRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

namespace blockhat {
namespace {

// Runs the draw over 40 repeatable boards. The checks together demand the right number of cells,
// all on the board, all empty and no two alike.
TEST(PickIceCells, SeventeenDistinctCellsNeverOnAFilledOne) {
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        engine::Rng rng(seed);
        FillGrid cells(10, 10);
        // A different scatter of filled cells for each seed, up to half the board.
        engine::Rng fill(seed * 7919u);
        // Here the remainder equals the seed, so seed 40 makes 40 draws. Draws may hit the same
        // cell twice, so at most 40 cells are filled and at least 60 remain for the ice.
        for (int n = 0; n < static_cast<int>(seed % 50); ++n)
            cells(fill.Range(0, 10), fill.Range(0, 10)).filled = true;
        const std::vector<CellIndex> ice = PickIceCells(cells, TimedModeRules::kIceCells, rng);
        ASSERT_EQ(ice.size(), 17u) << "seed " << seed;
        std::set<std::pair<int, int>> distinct;
        for (CellIndex c : ice) {
            EXPECT_TRUE(cells.Contains(c));
            EXPECT_FALSE(cells[c].filled)
                << "ice on a filled cell (" << c.x << ", " << c.y << "), seed " << seed;
            // A repeated cell collapses in the set, and the size check then falls short of 17.
            distinct.emplace(c.x, c.y);
        }
        EXPECT_EQ(distinct.size(), 17u) << "seed " << seed;
    }
}

// Asking for 17 cells with three free must return those three. A draw that kept trying for the
// full number would never finish.
TEST(PickIceCells, ABoardWithFewerEmptyCellsGetsThemAllAndTheDrawEnds) {
    FillGrid cells(10, 10, FilledCell());
    const std::vector<CellIndex> empty = {{0, 0}, {9, 9}, {4, 7}};
    for (CellIndex c : empty) cells[c].filled = false;
    engine::Rng rng(5u);
    std::vector<CellIndex> ice = PickIceCells(cells, TimedModeRules::kIceCells, rng);
    ASSERT_EQ(ice.size(), empty.size());
    // With the size already equal, finding every empty cell in the result means it holds exactly
    // those cells.
    for (CellIndex c : empty) EXPECT_NE(std::find(ice.begin(), ice.end(), c), ice.end());

    const FillGrid full(10, 10, FilledCell());
    // Both limits give an empty result: no free cell on the board, and no ice asked for.
    EXPECT_TRUE(PickIceCells(full, TimedModeRules::kIceCells, rng).empty());
    EXPECT_TRUE(PickIceCells(FillGrid(10, 10), 0, rng).empty());
}

struct ClockCase {
    float seconds;
    const char* text;
};

class ClockTextCases : public ::testing::TestWithParam<ClockCase> {};

TEST_P(ClockTextCases, ShowsRoundedMinutesAndSecondsWithLeadingZeros) {
    EXPECT_EQ(ClockText(GetParam().seconds), GetParam().text);
}

// Rounding comes before the split into minutes and seconds, so 59.5 carries over to "01:00"
// instead of showing 60 seconds. Negative times show as zero, and 605 s shows that minutes can
// take two digits.
INSTANTIATE_TEST_SUITE_P(Times, ClockTextCases,
                         ::testing::Values(ClockCase{90.0f, "01:30"}, ClockCase{89.6f, "01:30"},
                                           ClockCase{89.4f, "01:29"}, ClockCase{60.0f, "01:00"},
                                           ClockCase{59.5f, "01:00"}, ClockCase{10.4f, "00:10"},
                                           ClockCase{0.49f, "00:00"}, ClockCase{0.0f, "00:00"},
                                           ClockCase{-3.0f, "00:00"}, ClockCase{605.0f, "10:05"}));

struct BonusCase {
    float secondsLeft;
    int timeBonus;
};

class TimeBonusCases : public ::testing::TestWithParam<BonusCase> {};

TEST_P(TimeBonusCases, IsTenPointsForEachRoundedSecondLeft) {
    EXPECT_EQ(TimeBonusPoints(GetParam().secondsLeft), GetParam().timeBonus);
}

// An exact half rounds up, so 42.5 s pays for 43 seconds, 430 points; 0.4 s rounds to zero and
// pays nothing.
INSTANTIATE_TEST_SUITE_P(Seconds, TimeBonusCases,
                         ::testing::Values(BonusCase{42.4f, 420}, BonusCase{42.6f, 430},
                                           BonusCase{42.5f, 430}, BonusCase{90.0f, 900}, BonusCase{0.4f, 0},
                                           BonusCase{0.0f, 0}));

// The bonus grows by ten for each cell, and a negative count gives zero, so it cannot take points
// away.
TEST(TileBonusPoints, IsTenPointsForEachCellLeft) {
    EXPECT_EQ(TileBonusPoints(0), 0);
    EXPECT_EQ(TileBonusPoints(1), 10);
    EXPECT_EQ(TileBonusPoints(37), 370);
    EXPECT_EQ(TileBonusPoints(-2), 0);
}

}  // namespace
}  // namespace blockhat

// The line points of one placement: table, bomb counters, double-cross multipliers, worked values.
#include "core/LinePoints.h"

#include <gtest/gtest.h>

#include <vector>

namespace blockhat {
namespace {

TEST(LinePoints, LineCountTable) {
    // Indexed by the total number of lines. From six lines on the value stays at 550, so 3 + 4 and
    // 3 + 3 score the same.
    const std::vector<int> expected{0, 10, 50, 100, 250, 400, 550, 550, 550};
    for (int n = 0; n < static_cast<int>(expected.size()); ++n)
        EXPECT_EQ(LinePoints(GameMode::Classic, n, 0, 0, 0), expected[static_cast<std::size_t>(n)]) << n;
    EXPECT_EQ(LinePoints(GameMode::Classic, 3, 4, 0, 0), LinePoints(GameMode::Classic, 3, 3, 0, 0));
}

TEST(LinePoints, WorkedValuesOutsideDoubleCross) {
    // The number in front is the piece's cell count, added by the test and not by LinePoints.
    // Outside double cross the dots change nothing: 19 of them still give 4 + 50 = 54.
    EXPECT_EQ(4 + LinePoints(GameMode::Classic, 1, 0, 10, 0), 14);
    EXPECT_EQ(4 + LinePoints(GameMode::Hard, 1, 1, 19, 0), 54);
    EXPECT_EQ(5 + LinePoints(GameMode::Bomb, 1, 1, 20, 8), 135);
    EXPECT_EQ(LinePoints(GameMode::Bomb, 1, 0, 10, 4), 50);  // a defused counter of 4 adds 40
    EXPECT_EQ(LinePoints(GameMode::Classic, 0, 0, 0, 0), 0);
}

TEST(LinePoints, DoubleCrossMultipliersSymmetric) {
    struct Case {
        int rows;
        int cols;
        int m;
    };
    // The split matters as well as the sum: three lines give 125 as 3 + 0 but 200 as 2 + 1. Each
    // pair is checked both ways round, so swapping rows and columns must not change the result.
    const std::vector<Case> cases = {{1, 0, 25},   {2, 0, 75},   {3, 0, 125}, {1, 1, 125}, {2, 1, 200},
                                     {4, 0, 250},  {2, 2, 250},  {3, 1, 375}, {3, 2, 500}, {4, 1, 625},
                                     {5, 0, 1250}, {3, 3, 1250}, {4, 2, 1250}};
    for (const Case& c : cases) {
        EXPECT_EQ(DoubleCrossMultiplier(c.rows, c.cols), c.m) << c.rows << "," << c.cols;
        EXPECT_EQ(DoubleCrossMultiplier(c.cols, c.rows), c.m) << c.cols << "," << c.rows;
    }
}

TEST(LinePoints, DoubleCrossWorkedValues) {
    // The result is dots times multiplier plus 10, and the 10 is there even when no line is
    // cleared.
    EXPECT_EQ(LinePoints(GameMode::DoubleCross, 0, 0, 0, 0), 10);
    // 7 * 25 + 10 = 185, and with one line each way 30 * 125 + 10 = 3760.
    EXPECT_EQ(LinePoints(GameMode::DoubleCross, 1, 0, 7, 0), 185);
    EXPECT_EQ(LinePoints(GameMode::DoubleCross, 0, 1, 7, 0), 185);
    EXPECT_EQ(LinePoints(GameMode::DoubleCross, 1, 1, 30, 0), 3760);
    EXPECT_EQ(LinePoints(GameMode::DoubleCross, 1, 0, 14, 0), 360);
    // Bomb counters play no part in double cross.
    EXPECT_EQ(LinePoints(GameMode::DoubleCross, 1, 0, 7, 9), 185);
}

}  // namespace
}  // namespace blockhat

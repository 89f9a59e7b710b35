// Tests of the fourteen hex piece shapes, their copies and turns.
#include "hex/BlockInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>

#include "hex/HexBlockRandomData.h"
#include "hex/coords/HexArea.h"
#include "hex/shapes/BlockOne.h"
#include "hex/shapes/BlockRect.h"
#include "hex/shapes/BlockY.h"

namespace blockhat {
namespace {

// Checks the hex shapes as lists of cells in three coordinates that add up to 0, each shape with a
// radius N. The shared list from GetRandomListHard is read directly, but anything that turns a
// shape works on a GetCopy, so the list stays as it was for other users. Turning is checked by
// exact cells, by six turns giving the start again, and by replaying a random number of turns.
TEST(BlockInfo, EveryShapeFitsItsRadiusAndHasDistinctCells) {
    const std::vector<BlockInfo>& shapes = HexBlockRandomData::GetRandomListHard();
    ASSERT_EQ(shapes.size(), 14u);
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        const BlockInfo& shape = shapes[i];
        EXPECT_TRUE(shape.N == 1 || shape.N == 2) << i;
        std::set<std::tuple<int, int, int>> seen;
        int farthest = 0;
        for (const Hex h : shape.points) {
            EXPECT_EQ(h.q + h.r + h.s, 0) << i;
            EXPECT_TRUE(IsInsideHexArea(h, shape.N)) << i;
            farthest = std::max(farthest, h.Length());
            seen.insert({h.q, h.r, h.s});
        }
        // The set drops repeated cells, so equal sizes mean that no cell occurs twice.
        EXPECT_EQ(seen.size(), shape.points.size()) << i;
        // The radius-2 shapes really reach two steps out.
        EXPECT_LE(farthest, shape.N) << i;
        if (shape.N == 2) {
            EXPECT_EQ(farthest, 2) << i;
        }
    }
}

TEST(BlockInfo, SixTurnsReturnEveryShape) {
    for (const BlockInfo& original : HexBlockRandomData::GetRandomListHard()) {
        BlockInfo shape = original.GetCopy();
        for (int i = 1; i <= 6; ++i) {
            shape.Rotate60();
            EXPECT_EQ(shape.NumCells(), original.NumCells());
            for (const Hex h : shape.points) EXPECT_TRUE(IsInsideHexArea(h, shape.N));
            if (i < 6 && !original.IsSingleCell()) {
                // No shape but the single cell looks the same after fewer than six turns
                // (as an ordered list of cells).
                EXPECT_NE(shape.points, original.points) << i;
            }
        }
        EXPECT_EQ(shape.points, original.points);
    }
}

TEST(BlockInfo, TurnIsOneSixthClockwise) {
    // One turn takes (q, r, s) to (-s, -q, -r), so (-2, 1, 1) becomes (-1, 2, -1). The sum stays
    // 0, and the order of the cells is kept.
    EXPECT_EQ(BlockInfo::GetRotate60Points({Hex(1, 0, -1), Hex(0, 1, -1), Hex(-2, 1, 1)}),
              (std::vector<Hex>{Hex(1, -1, 0), Hex(1, 0, -1), Hex(-1, 2, -1)}));
}

TEST(BlockInfo, CopyKeepsTheCellsAndDropsColourAndWeights) {
    BlockRect rect;
    // These are set to non-zero values so that the zeros expected in the copy can only come from
    // the copy leaving them out.
    rect.shapeIndex = 5;
    rect.minRandPoints = 10;
    rect.maxRandPoints = 13;
    const BlockInfo copy = rect.GetCopy();
    EXPECT_EQ(copy.N, 2);
    EXPECT_EQ(copy.points, rect.points);
    EXPECT_EQ(copy.shapeIndex, 0);
    EXPECT_EQ(copy.randomPoints, 0);
    EXPECT_EQ(copy.minRandPoints, 0);
    EXPECT_EQ(copy.maxRandPoints, 0);
}

TEST(BlockInfo, RandomRotationTurnsZeroToFiveTimes) {
    // A fixed seed makes every run draw the same turns.
    engine::Rng rng(99);
    std::set<int> seen;
    const BlockY y;
    for (int i = 0; i < 300; ++i) {
        BlockInfo shape = y.GetCopy();
        // The returned count must match the turns really made, so it is replayed below on a fresh
        // copy.
        const int steps = shape.RandomRotation(rng);
        ASSERT_GE(steps, 0);
        ASSERT_LE(steps, 5);
        BlockInfo expected = y.GetCopy();
        for (int k = 0; k < steps; ++k) expected.Rotate60();
        EXPECT_EQ(shape.points, expected.points);
        seen.insert(steps);
    }
    // All of 0 to 5 must turn up within the 300 draws.
    EXPECT_EQ(seen.size(), 6u);
}

TEST(BlockInfo, OnlyTheOneCellShapeIsSingle) {
    for (const BlockInfo& shape : HexBlockRandomData::GetRandomListHard()) {
        EXPECT_EQ(shape.IsSingleCell(), shape.points.size() == 1);
    }
    EXPECT_TRUE(BlockOne().IsSingleCell());
    EXPECT_FALSE(BlockY().IsSingleCell());
}

}  // namespace
}  // namespace blockhat

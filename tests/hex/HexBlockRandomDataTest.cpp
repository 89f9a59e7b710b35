// Tests of the weighted shape lists and the random draw of hex shapes.
#include "hex/HexBlockRandomData.h"

#include <gtest/gtest.h>

#include <map>

#include "hex/shapes/BlockC.h"
#include "hex/shapes/BlockOne.h"
#include "hex/shapes/BlockRect.h"
#include "hex/shapes/BlockT.h"
#include "hex/shapes/BlockY.h"

namespace blockhat {
namespace {

TEST(HexBlockRandomData, ListsAndTheirRanges) {
    const std::vector<BlockInfo>& normal = HexBlockRandomData::GetRandomList(false);
    EXPECT_EQ(HexBlockRandomData::numRand, 120);
    ASSERT_EQ(normal.size(), 6u);
    EXPECT_EQ(normal[0].points, BlockOne().points);
    EXPECT_EQ(normal[1].points, BlockC().points);
    EXPECT_EQ(normal[5].points, BlockT().points);
    int expectedMin = 0;
    for (const BlockInfo& shape : normal) {
        EXPECT_EQ(shape.randomPoints, 20);
        EXPECT_EQ(shape.minRandPoints, expectedMin);
        EXPECT_EQ(shape.maxRandPoints, expectedMin + 19);
        expectedMin += 20;
    }
    const std::vector<BlockInfo>& hard = HexBlockRandomData::GetRandomList(true);
    EXPECT_EQ(HexBlockRandomData::numRand, 160);
    ASSERT_EQ(hard.size(), 14u);
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(hard[i].points, normal[i].points);
    EXPECT_EQ(hard[7].points, BlockRect().points);
    EXPECT_EQ(hard[7].minRandPoints, 124);
    EXPECT_EQ(hard[7].maxRandPoints, 127);
    EXPECT_EQ(hard[13].points, BlockY().points);
    EXPECT_EQ(hard[13].maxRandPoints, 159);
}

// How often each shape of a list is drawn: counts by position, found from the colour index
// (with as many colours as shapes the colour index is the position).
std::map<int, int> DrawCounts(bool hard, int draws, engine::Rng& rng) {
    const int shapes = hard ? 14 : 6;
    std::map<int, int> counts;
    for (int i = 0; i < draws; ++i) {
        const BlockInfo shape = HexBlockRandomData::GetRandomBlockInfo(false, hard, shapes, rng);
        ++counts[shape.shapeIndex];
    }
    return counts;
}

TEST(HexBlockRandomData, NormalListDrawsEveryShapeOneTimeInSix) {
    engine::Rng rng(12345);
    const int draws = 60000;
    const std::map<int, int> counts = DrawCounts(false, draws, rng);
    ASSERT_EQ(counts.size(), 6u);
    for (const auto& [index, count] : counts) {
        // Expected 10000 each; five standard deviations is about 456.
        EXPECT_NEAR(count, draws / 6, 500) << index;
    }
}

TEST(HexBlockRandomData, HardListWeights) {
    engine::Rng rng(777);
    const int draws = 80000;
    const std::map<int, int> counts = DrawCounts(true, draws, rng);
    ASSERT_EQ(counts.size(), 14u);
    // BlockOne 20/160 (expected 10000, sd about 94); BlockRect 4/160 (expected 2000, sd about 44).
    EXPECT_NEAR(counts.at(0), draws * 20 / 160, 470);
    EXPECT_NEAR(counts.at(7), draws * 4 / 160, 230);
    // BlockTLong (position 10) weighs 6.
    EXPECT_NEAR(counts.at(10), draws * 6 / 160, 260);
}

TEST(HexBlockRandomData, TheDrawPicksTheShapeWhoseRangeHoldsIt) {
    // A generator with a known sequence: replay it to know each draw value, then check the shape.
    for (std::uint32_t seed = 1; seed < 40; ++seed) {
        engine::Rng replay(seed);
        const int a = replay.Range(0, 160);
        int expected = 0;
        const std::vector<BlockInfo>& list = HexBlockRandomData::GetRandomList(true);
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (a >= list[i].minRandPoints && a <= list[i].maxRandPoints) {
                expected = static_cast<int>(i);
                break;
            }
        }
        const int turns = replay.Range(0, 6);
        engine::Rng rng(seed);
        const BlockInfo shape = HexBlockRandomData::GetRandomBlockInfo(false, true, 14, rng);
        EXPECT_EQ(shape.shapeIndex, expected);
        BlockInfo turned = list[static_cast<std::size_t>(expected)].GetCopy();
        for (int k = 0; k < turns; ++k) turned.Rotate60();
        EXPECT_EQ(shape.points, turned.points) << seed;
        EXPECT_EQ(shape.N, turned.N);
    }
}

TEST(HexBlockRandomData, ColourIndexIsThePositionModuloTheThemeColours) {
    // BlockY is position 13 of the hard list: with 9 colours it gets colour 4.
    const std::vector<BlockInfo>& list = HexBlockRandomData::GetRandomList(true);
    const int blockYDraw = list[13].minRandPoints;
    bool found = false;
    for (std::uint32_t seed = 1; seed < 5000 && !found; ++seed) {
        engine::Rng replay(seed);
        if (replay.Range(0, 160) < blockYDraw) continue;
        engine::Rng rng(seed);
        const BlockInfo shape = HexBlockRandomData::GetRandomBlockInfo(false, true, 9, rng);
        EXPECT_EQ(shape.shapeIndex, 4);
        EXPECT_EQ(shape.NumCells(), 4);
        found = true;
    }
    EXPECT_TRUE(found);
}

TEST(HexBlockRandomData, SmallPieceIsOneCellWithColourZeroAndNoDraw) {
    engine::Rng rng(5);
    engine::Rng untouched(5);
    const BlockInfo shape = HexBlockRandomData::GetRandomBlockInfo(true, true, 9, rng);
    EXPECT_EQ(shape.points, std::vector<Hex>{Hex(0, 0, 0)});
    EXPECT_EQ(shape.N, 1);
    EXPECT_EQ(shape.shapeIndex, 0);
    // The generator was not used.
    EXPECT_EQ(rng.Range(0, 1000000), untouched.Range(0, 1000000));
}

}  // namespace
}  // namespace blockhat

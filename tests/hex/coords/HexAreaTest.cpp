// Tests of the hexagon-shaped area and its walk order.
#include "hex/coords/HexArea.h"

#include <gtest/gtest.h>

namespace blockhat {
namespace {

TEST(HexArea, CellCountsAndMembership) {
    for (int N = 0; N <= 6; ++N) {
        const std::vector<Hex> cells = HexAreaCells(N);
        EXPECT_EQ(static_cast<int>(cells.size()), HexAreaCellCount(N));
        for (const Hex h : cells) {
            EXPECT_EQ(h.q + h.r + h.s, 0);
            EXPECT_TRUE(IsInsideHexArea(h, N));
            EXPECT_LE(h.Length(), N);
        }
    }
    EXPECT_EQ(HexAreaCellCount(4), 61);
    EXPECT_TRUE(HexAreaCells(-1).empty());
    EXPECT_FALSE(IsInsideHexArea(Hex(5, -1, -4), 4));
    EXPECT_FALSE(IsInsideHexArea(Hex(0, 4, -5), 4));
    EXPECT_TRUE(IsInsideHexArea(Hex(0, 4, -4), 4));
}

TEST(HexArea, WalkOrderIsQThenR) {
    const std::vector<Hex> cells = HexAreaCells(2);
    ASSERT_EQ(cells.size(), 19u);
    // q = -2: r from 0 to 2.
    EXPECT_EQ(cells[0], Hex(-2, 0, 2));
    EXPECT_EQ(cells[1], Hex(-2, 1, 1));
    EXPECT_EQ(cells[2], Hex(-2, 2, 0));
    // q = -1: r from -1 to 2.
    EXPECT_EQ(cells[3], Hex(-1, -1, 2));
    // Centre in the middle of the walk, last cell q = 2, r = 0.
    EXPECT_EQ(cells[9], Hex(0, 0, 0));
    EXPECT_EQ(cells[18], Hex(2, 0, -2));
    for (std::size_t i = 1; i < cells.size(); ++i) {
        const bool ordered =
            cells[i - 1].q < cells[i].q || (cells[i - 1].q == cells[i].q && cells[i - 1].r < cells[i].r);
        EXPECT_TRUE(ordered) << i;
    }
}

}  // namespace
}  // namespace blockhat

// Tests of the layout of a hex piece's cells and its touch box.
#include "hex/HexPieceGeometry.h"

#include <gtest/gtest.h>

#include "hex/shapes/BlockI.h"
#include "hex/shapes/BlockOne.h"
#include "hex/shapes/BlockRect.h"

namespace blockhat {
namespace {

constexpr float kSqrt3f = 1.7320508f;

TEST(HexPieceGeometry, OneCellIsCentredWithAFixedTouchBox) {
    const HexPieceGeometry g = ComputeHexPieceGeometry(BlockOne(), 2.0f);
    ASSERT_EQ(g.cellPositions.size(), 1u);
    EXPECT_FLOAT_EQ(g.cellPositions[0].x, 0.0f);
    EXPECT_FLOAT_EQ(g.cellPositions[0].y, 0.0f);
    EXPECT_FLOAT_EQ(g.realBlockWidth, 2.0f * kSqrt3f / 2.0f);
    EXPECT_FLOAT_EQ(g.realBlockHeight, 2.0f);
    EXPECT_FLOAT_EQ(g.blockWidth, 3.0f);
    EXPECT_FLOAT_EQ(g.blockHeight, 3.0f);
    EXPECT_FLOAT_EQ(g.layout.size.x, 2.0f / 2.3f);
}

TEST(HexPieceGeometry, BoxAroundTheCellsAndCentring) {
    const float tileHeight = 2.0f;
    const BlockRect rect;
    const HexPieceGeometry g = ComputeHexPieceGeometry(rect, tileHeight);
    ASSERT_EQ(g.cellPositions.size(), rect.points.size());
    // Before centring every cell sat at HexToPixel; after it the box is centred on 0.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (std::size_t i = 0; i < rect.points.size(); ++i) {
        const engine::Vec3 raw = g.layout.HexToPixel(rect.points[i]);
        EXPECT_FLOAT_EQ(g.cellPositions[i].x, raw.x - g.xDiv2);
        EXPECT_FLOAT_EQ(g.cellPositions[i].y, raw.y - g.yDiv2);
        minX = std::min(minX, g.cellPositions[i].x);
        maxX = std::max(maxX, g.cellPositions[i].x);
        minY = std::min(minY, g.cellPositions[i].y);
        maxY = std::max(maxY, g.cellPositions[i].y);
    }
    EXPECT_NEAR(minX + maxX, 0.0f, 1e-5f);
    EXPECT_NEAR(minY + maxY, 0.0f, 1e-5f);
    EXPECT_NEAR(g.realBlockWidth, maxX - minX + tileHeight * kSqrt3f / 2.0f, 1e-5f);
    EXPECT_NEAR(g.realBlockHeight, maxY - minY + tileHeight, 1e-5f);
    EXPECT_FLOAT_EQ(g.blockWidth, 1.2f * std::max(g.realBlockWidth, g.realBlockHeight));
    EXPECT_FLOAT_EQ(g.blockHeight, g.blockWidth);
    EXPECT_FLOAT_EQ(g.originPosition.x, -g.xDiv2);
    EXPECT_FLOAT_EQ(g.originPosition.y, -g.yDiv2);
}

TEST(HexPieceGeometry, AShapeWithoutItsOriginStillHasTheOriginMarker) {
    const HexPieceGeometry g = ComputeHexPieceGeometry(BlockI(), 1.0f);
    // The line of four is centred between its middle cells; the origin is off the line.
    EXPECT_NE(g.originPosition.y, 0.0f);
    EXPECT_EQ(g.cellPositions.size(), 4u);
}

}  // namespace
}  // namespace blockhat

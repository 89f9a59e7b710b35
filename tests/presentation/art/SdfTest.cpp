#include "presentation/art/Sdf.h"

#include <gtest/gtest.h>

#include <numbers>

namespace blockhat::art {
namespace {

TEST(Sdf, CircleAndRoundedBoxMeasureFromTheirEdges) {
    EXPECT_FLOAT_EQ(Circle({0, 0}, {0, 0}, 5), -5);
    EXPECT_FLOAT_EQ(Circle({8, 0}, {0, 0}, 5), 3);
    EXPECT_NEAR(RoundedBox({0, 0}, {0, 0}, {10, 6}, 2), -6, 1e-5);
    EXPECT_NEAR(RoundedBox({13, 0}, {0, 0}, {10, 6}, 2), 3, 1e-5);
    // A rounded corner lies inside the sharp one: the sharp corner point is outside.
    EXPECT_GT(RoundedBox({10, 6}, {0, 0}, {10, 6}, 2), 0.5f);
}

TEST(Sdf, PointyTopHexagonHasCornersUpAndFlatSidesLeftAndRight) {
    const float R = 10;
    const float apothem = R * std::numbers::sqrt3_v<float> / 2;
    EXPECT_NEAR(Hexagon({0, 0}, {0, 0}, R, 0), -apothem, 1e-4);
    EXPECT_NEAR(Hexagon({0, -R}, {0, 0}, R, 0), 0, 1e-4);       // top corner
    EXPECT_NEAR(Hexagon({apothem, 0}, {0, 0}, R, 0), 0, 1e-4);  // middle of the right side
    EXPECT_NEAR(Hexagon({apothem + 2, 0}, {0, 0}, R, 0), 2, 1e-4);
    EXPECT_NEAR(Hexagon({0, R + 3}, {0, 0}, R, 0), 3, 1e-4);  // below the bottom corner
    // Rounding pulls the corner in but leaves the sides where they are.
    EXPECT_GT(Hexagon({0, -R + 0.1f}, {0, 0}, R, 2), 0);
    EXPECT_NEAR(Hexagon({apothem, 0}, {0, 0}, R, 2), 0, 1e-4);
}

TEST(Sdf, PolygonSignWorksForEitherWinding) {
    const P2 clockwise[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const P2 counter[] = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};
    for (auto poly : {std::span<const P2>(clockwise), std::span<const P2>(counter)}) {
        EXPECT_NEAR(Polygon({5, 5}, poly), -5, 1e-5);
        EXPECT_NEAR(Polygon({15, 5}, poly), 5, 1e-5);
    }
}

TEST(Sdf, SegmentAndArcAreStrokes) {
    EXPECT_NEAR(Segment({5, 3}, {0, 0}, {10, 0}, 1), 2, 1e-5);
    EXPECT_NEAR(Segment({-3, 0}, {0, 0}, {10, 0}, 1), 2, 1e-5);  // round cap
    // An arc over the right half (from -90 to +90 degrees) of a ring of radius 10.
    const float half = std::numbers::pi_v<float> / 2;
    EXPECT_NEAR(Arc({10, 0}, {0, 0}, 10, -half, half, 1), -1, 1e-4);
    EXPECT_GT(Arc({-10, 0}, {0, 0}, 10, -half, half, 1), 5);
}

TEST(Sdf, StarPointsAlternateBetweenTheTwoRadii) {
    const auto pts = StarPoints({0, 0}, 10, 4, 5);
    ASSERT_EQ(pts.size(), 10u);
    EXPECT_NEAR(pts[0].x, 0, 1e-4);
    EXPECT_NEAR(pts[0].y, -10, 1e-4);  // first point straight up
    EXPECT_NEAR(Length(pts[1]), 4, 1e-4);
}

}  // namespace
}  // namespace blockhat::art

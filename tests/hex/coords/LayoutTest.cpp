// Tests of the cell layout: the orientation constants and the conversions between cells and points.
#include "hex/coords/Layout.h"

#include <gtest/gtest.h>

#include <cmath>

#include "hex/coords/HexArea.h"

namespace blockhat {
namespace {

TEST(Layout, OrientationConstants) {
    EXPECT_DOUBLE_EQ(Layout::pointy.f0, 1.7320508075688772);
    EXPECT_DOUBLE_EQ(Layout::pointy.f1, 1.7320508075688772 / 2.0);
    EXPECT_DOUBLE_EQ(Layout::pointy.f2, 0.0);
    EXPECT_DOUBLE_EQ(Layout::pointy.f3, 1.5);
    EXPECT_DOUBLE_EQ(Layout::pointy.b0, 1.7320508075688772 / 3.0);
    EXPECT_DOUBLE_EQ(Layout::pointy.b1, -1.0 / 3.0);
    EXPECT_DOUBLE_EQ(Layout::pointy.b2, 0.0);
    EXPECT_DOUBLE_EQ(Layout::pointy.b3, 2.0 / 3.0);
    EXPECT_DOUBLE_EQ(Layout::pointy.start_angle, 0.5);
    EXPECT_DOUBLE_EQ(Layout::flat.f0, 1.5);
    EXPECT_DOUBLE_EQ(Layout::flat.f2, 1.7320508075688772 / 2.0);
    EXPECT_DOUBLE_EQ(Layout::flat.f3, 1.7320508075688772);
    EXPECT_DOUBLE_EQ(Layout::flat.b0, 2.0 / 3.0);
    EXPECT_DOUBLE_EQ(Layout::flat.b2, -1.0 / 3.0);
    EXPECT_DOUBLE_EQ(Layout::flat.b3, 1.7320508075688772 / 3.0);
    EXPECT_DOUBLE_EQ(Layout::flat.start_angle, 0.0);
    // Each backward matrix undoes its forward matrix.
    for (const OrientationHex& m : {Layout::pointy, Layout::flat}) {
        EXPECT_NEAR(m.b0 * m.f0 + m.b1 * m.f2, 1.0, 1e-12);
        EXPECT_NEAR(m.b0 * m.f1 + m.b1 * m.f3, 0.0, 1e-12);
        EXPECT_NEAR(m.b2 * m.f0 + m.b3 * m.f2, 0.0, 1e-12);
        EXPECT_NEAR(m.b2 * m.f1 + m.b3 * m.f3, 1.0, 1e-12);
    }
}

TEST(Layout, HexToPixelWithPointyCells) {
    const Layout layout(Layout::pointy, engine::Vec3(2.0f, 3.0f, 0.0f), engine::Vec3(10.0f, -1.0f, 5.0f));
    const engine::Vec3 centre = layout.HexToPixel(Hex(0, 0, 0));
    EXPECT_FLOAT_EQ(centre.x, 10.0f);
    EXPECT_FLOAT_EQ(centre.y, -1.0f);
    EXPECT_FLOAT_EQ(centre.z, 0.0f);
    // (1, 0, -1) is to the right; (0, 1, -1) is to the upper right (y points up).
    const engine::Vec3 right = Layout::HexToPixel(layout, Hex(1, 0, -1));
    EXPECT_FLOAT_EQ(right.x, static_cast<float>(1.7320508075688772 * 2.0 + 10.0));
    EXPECT_FLOAT_EQ(right.y, -1.0f);
    const engine::Vec3 upperRight = Layout::HexToPixel(layout, Hex(0, 1, -1));
    EXPECT_FLOAT_EQ(upperRight.x, static_cast<float>(1.7320508075688772 / 2.0 * 2.0 + 10.0));
    EXPECT_FLOAT_EQ(upperRight.y, static_cast<float>(1.5 * 3.0 - 1.0));
    EXPECT_GT(upperRight.y, centre.y);
}

TEST(Layout, PixelToHexIsTheInverse) {
    const Layout layout(Layout::pointy, engine::Vec3(0.5f, 0.5f, 0.0f), engine::Vec3(0.0f, 0.0f, 0.0f));
    const FractionalHex f = layout.PixelToHex(layout.HexToPixel(Hex(2, -3, 1)));
    EXPECT_NEAR(f.q, 2.0, 1e-5);
    EXPECT_NEAR(f.r, -3.0, 1e-5);
    EXPECT_NEAR(f.s, 1.0, 1e-5);
    EXPECT_DOUBLE_EQ(f.q + f.r + f.s, 0.0);
}

TEST(Layout, EveryCellOfTheBoardRoundTrips) {
    // The board's and a piece's layouts, and an odd one with an origin away from zero.
    const float boardHalfWidth = 0.8f;
    const Layout layouts[] = {
        Layout(Layout::pointy, engine::Vec3(boardHalfWidth, boardHalfWidth, 0.0f), engine::Vec3()),
        Layout(Layout::pointy, engine::Vec3(0.33f, 0.33f, 0.0f), engine::Vec3()),
        Layout(Layout::pointy, engine::Vec3(1.3f, 0.7f, 0.0f), engine::Vec3(-3.25f, 7.5f, 0.0f)),
        Layout(Layout::flat, engine::Vec3(0.6f, 0.6f, 0.0f), engine::Vec3(1.0f, 2.0f, 0.0f)),
    };
    for (const Layout& layout : layouts) {
        int cells = 0;
        ForEachHexInArea(4, [&](Hex h) {
            const Hex back = layout.PixelToHex(layout.HexToPixel(h)).HexRound();
            EXPECT_EQ(back, h) << h.q << "," << h.r << "," << h.s;
            ++cells;
        });
        EXPECT_EQ(cells, 61);
    }
}

TEST(Layout, PointsNearACellRoundToIt) {
    const Layout layout(Layout::pointy, engine::Vec3(1.0f, 1.0f, 0.0f), engine::Vec3());
    const Hex cell(1, -2, 1);
    const engine::Vec3 c = layout.HexToPixel(cell);
    // Inner radius of a pointy cell of size 1 is sqrt(3)/2; stay well inside it in six directions.
    for (int i = 0; i < 6; ++i) {
        const float angle = static_cast<float>(i) * 1.0471976f;
        const engine::Vec3 p(c.x + 0.8f * std::cos(angle), c.y + 0.8f * std::sin(angle), 0.0f);
        EXPECT_EQ(layout.PixelToHex(p).HexRound(), cell) << i;
    }
    // A step of a whole cell width to the right lands on the right neighbour.
    const engine::Vec3 right(c.x + 1.7320508f, c.y, 0.0f);
    EXPECT_EQ(layout.PixelToHex(right).HexRound(), cell.neighbour(0));
}

}  // namespace
}  // namespace blockhat

/*
 * Draws board cells, empty slots, ice and markers and samples single pixels to check their shape
 * and colour. Corners must be clear and centres filled, so the sample points are chosen to fall
 * well inside or outside the outline. Colours are compared with a tolerance, since shading moves
 * them away from the plain piece colour. Square cells run as a parameterised suite over style and
 * size; the other tests loop over their cases themselves.
 */
#include "presentation/art/CellArt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "presentation/art/ArtCatalog.h"

namespace blockhat::art {
namespace {

// Colour distance in 0..255 units, the largest channel difference.
int ColourGap(engine::Rgba8 a, Rgbaf b) {
    // Brings the 0 to 1 channel to the 0 to 255 scale before comparing: 0.5 becomes 127.5 and
    // rounds to 128.
    auto gap = [](std::uint8_t x, float y) {
        return std::abs(static_cast<int>(x) - static_cast<int>(std::lround(y * 255)));
    };
    // Alpha is left out, so callers check it separately.
    return std::max({gap(a.r, b.r), gap(a.g, b.g), gap(a.b, b.b)});
}

struct CellCase {
    CellStyle style;
    int size;
};

class SquareCells : public ::testing::TestWithParam<CellCase> {};

TEST_P(SquareCells, HaveClearCornersAnOpaqueCentreAndThePieceColour) {
    const auto [style, size] = GetParam();
    for (std::string_view hex : ArtCatalog::PieceColours()) {
        const Rgbaf colour = FromHex(hex);
        const engine::Image cell = MakeSquareCell(size, size, colour, style);
        // The samples below use coordinates worked out from size, so a picture of another size
        // ends the test here.
        ASSERT_EQ(cell.width(), size);
        ASSERT_EQ(cell.height(), size);
        EXPECT_EQ(cell.Get(0, 0).a, 0) << hex;
        EXPECT_EQ(cell.Get(size - 1, 0).a, 0) << hex;
        EXPECT_EQ(cell.Get(0, size - 1).a, 0) << hex;
        EXPECT_EQ(cell.Get(size - 1, size - 1).a, 0) << hex;
        // Taken a little below the middle: at size 128 this is pixel 64, 76, and at size 40 it is
        // 20, 24.
        const engine::Rgba8 centre = cell.Get(size / 2, size * 6 / 10);
        EXPECT_EQ(centre.a, 255) << hex;
        EXPECT_LT(ColourGap(centre, colour), 40)
            << hex << " centre " << int(centre.r) << "," << int(centre.g) << "," << int(centre.b);
        // The middle of each side is inside the cell: cells tile the board with only a thin gap.
        EXPECT_EQ(cell.Get(size / 2, size / 16).a, 255) << hex;
        // A sixteenth of the size in from the edge is pixel 8 at size 128 but only pixel 2 at size
        // 40, so small cells have little room for a gap.
        EXPECT_EQ(cell.Get(size / 16, size / 2).a, 255) << hex;
    }
}

// Each style is tried large and small, as an outline that fits at 128 pixels may lose its clear
// corners or filled sides at 40.
INSTANTIATE_TEST_SUITE_P(StylesAndSizes, SquareCells,
                         ::testing::Values(CellCase{CellStyle::Bevelled, 128},
                                           CellCase{CellStyle::Bevelled, 40}, CellCase{CellStyle::Jelly, 128},
                                           CellCase{CellStyle::Jelly, 40}));

TEST(HexCells, ArePointyTopWithClearCornersOfTheirBox) {
    for (CellStyle style : {CellStyle::Bevelled, CellStyle::Jelly}) {
        const Rgbaf colour = FromHex("48bee1");
        // A regular hexagon standing on a corner is about 0.866 times as wide as it is high: 128
        // gives 110.9, hence 111.
        const engine::Image cell = MakeHexCell(111, 128, colour, style);
        EXPECT_EQ(cell.Get(0, 0).a, 0);
        EXPECT_EQ(cell.Get(110, 127).a, 0);
        EXPECT_EQ(cell.Get(55, 64).a, 255);
        EXPECT_LT(ColourGap(cell.Get(55, 75), colour), 40);
        // Flat sides left and right reach almost the box edge; the top is a corner.
        EXPECT_EQ(cell.Get(4, 64).a, 255);
        EXPECT_EQ(cell.Get(55, 5).a, 255);
        // Left of the top corner the outline slopes down, so this point lies above it although it
        // is lower than the filled point at 55, 5.
        EXPECT_EQ(cell.Get(20, 8).a, 0);
    }
}

TEST(Slots, NightIsDarkAndDayIsLight) {
    for (CellStyle style : {CellStyle::Bevelled, CellStyle::Jelly}) {
        const engine::Rgba8 night = MakeSquareSlot(64, 64, BoardTheme::Night, style).Get(32, 40);
        const engine::Rgba8 day = MakeSquareSlot(64, 64, BoardTheme::Day, style).Get(32, 40);
        EXPECT_EQ(night.a, 255);
        EXPECT_EQ(day.a, 255);
        // The sum of three channels against 3 * 90 means an average below 90; the day slot needs
        // an average above 190.
        EXPECT_LT(night.r + night.g + night.b, 3 * 90);
        EXPECT_GT(day.r + day.g + day.b, 3 * 190);
        const engine::Rgba8 hexNight = MakeHexSlot(56, 64, BoardTheme::Night, style).Get(28, 36);
        EXPECT_LT(hexNight.r + hexNight.g + hexNight.b, 3 * 90);
    }
}

TEST(IceCell, IsPaleBlueAndMostlyOpaque) {
    const engine::Image ice = MakeIceCell(128, 128);
    const engine::Rgba8 c = ice.Get(64, 64);
    EXPECT_GT(c.a, 200);
    EXPECT_GT(c.b, c.r);
    EXPECT_EQ(ice.Get(0, 0).a, 0);
}

TEST(Markers, AreWhiteSoTheyCanBeTinted) {
    for (bool hex : {false, true}) {
        const engine::Image marker = MakeCellMarker(hex ? 111 : 128, 128, hex);
        // The two markers differ in width, so the middle column is derived: 55 for the hexagon and
        // 64 for the square.
        EXPECT_EQ(marker.Get(marker.width() / 2, 64), engine::Rgba8(255, 255, 255, 255));
        EXPECT_EQ(marker.Get(0, 0).a, 0);
    }
}

}  // namespace
}  // namespace blockhat::art

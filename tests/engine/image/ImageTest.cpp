/*
 * Checks the pixel buffer on tiny pictures whose results can be worked out by hand. The tests
 * cover the byte layout, alpha blending, and how drawing calls behave at and beyond the edges,
 * where pixels outside the picture are dropped without disturbing those inside.
 */
#include "engine/image/Image.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Image, StartsFilledAndStoresRgbaBytesRowByRow) {
    Image image(3, 2, {1, 2, 3, 4});
    EXPECT_EQ(image.width(), 3);
    EXPECT_EQ(image.height(), 2);
    // A row takes 3 pixels * 4 bytes = 12 bytes, with no padding.
    EXPECT_EQ(image.pitch(), 12);
    EXPECT_EQ(image.Get(2, 1), Rgba8(1, 2, 3, 4));
    image.Set(1, 1, {10, 20, 30, 40});
    // Row 1 starts at byte 12; pixel x = 1 four bytes further.
    EXPECT_EQ(image.bytes()[16], 10);
    EXPECT_EQ(image.bytes()[19], 40);
}

TEST(Image, EmptyImageHasNoPixels) {
    const Image image;
    EXPECT_TRUE(image.empty());
    EXPECT_TRUE(image.bytes().empty());
    EXPECT_FALSE(image.Contains(0, 0));
}

TEST(Image, BlendMixesByAlphaAndKeepsOpaqueDestinationOpaque) {
    Image image(1, 1, {0, 0, 0, 255});
    image.Blend(0, 0, {255, 255, 255, 128});
    const Rgba8 p = image.Get(0, 0);
    // 255 * 128 / 255 is 128; the tolerance of 1 allows for either rounding.
    EXPECT_NEAR(p.r, 128, 1);
    EXPECT_EQ(p.a, 255);
}

TEST(Image, BlendOntoTransparentTakesTheSourceColour) {
    Image image(1, 1);
    image.Blend(0, 0, {200, 100, 50, 64});
    EXPECT_EQ(image.Get(0, 0), Rgba8(200, 100, 50, 64));
}

TEST(Image, BlendOutsideIsIgnoredAndDrawClips) {
    Image image(2, 2, {0, 0, 0, 0});
    image.Blend(5, 5, {255, 0, 0, 255});
    const Image stamp(2, 2, {255, 0, 0, 255});
    // Placed at (1, 1), only the stamp's top left pixel falls inside.
    image.Draw(stamp, 1, 1);
    EXPECT_EQ(image.Get(0, 0).a, 0);
    EXPECT_EQ(image.Get(1, 0).a, 0);
    EXPECT_EQ(image.Get(1, 1), Rgba8(255, 0, 0, 255));
}

TEST(Image, FillRectIsClipped) {
    Image image(4, 4);
    // Columns -2 to 7 and rows 2 to 11 clip to columns 0 to 3 and rows 2 and 3.
    image.FillRect(-2, 2, 10, 10, {9, 9, 9, 9});
    EXPECT_EQ(image.Get(0, 1).a, 0);
    EXPECT_EQ(image.Get(3, 3), Rgba8(9, 9, 9, 9));
    EXPECT_EQ(image.Get(0, 2), Rgba8(9, 9, 9, 9));
}

}  // namespace
}  // namespace engine

// The smooth resize that textures are made with: averages when shrinking, interpolates when enlarging,
// keeps opaque pictures opaque and transparent neighbours from darkening an edge.
#include "engine/image/Resample.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace engine {
namespace {

TEST(ResizeSmooth, ShrinkingAveragesTheAreaUnderEachPixelEvenAtFractionalScales) {
    // One-pixel black and white stripes: at any smaller size every pixel reads as a grey.
    Image stripes(60, 20, Rgba8(0, 0, 0));
    for (int x = 0; x < 60; x += 2) stripes.FillRect(x, 0, 1, 20, Rgba8(255, 255, 255));
    for (const int width : {30, 23, 7}) {
        SCOPED_TRACE(width);
        const Image small = ResizeSmooth(stripes, width, 5);
        ASSERT_EQ(small.width(), width);
        ASSERT_EQ(small.height(), 5);
        // Each pixel covers 2.6 stripes at 23 wide (1.6 of one colour at most), so it stays within
        // 0.38 to 0.62 of white, never a picked black or white stripe; the row averages to mid grey.
        int sum = 0;
        for (int x = 0; x < width; ++x) {
            EXPECT_NEAR(small.Get(x, 2).r, 128, 32) << "at " << x;
            sum += small.Get(x, 2).r;
        }
        EXPECT_NEAR(sum / width, 128, 6);
    }
}

TEST(ResizeSmooth, EnlargingInterpolatesBetweenNeighbours) {
    Image two(2, 1, Rgba8(0, 0, 0));
    two.Set(1, 0, Rgba8(200, 200, 200));
    const Image wide = ResizeSmooth(two, 8, 1);
    EXPECT_EQ(wide.Get(0, 0).r, 0);  // the ends keep their colours
    EXPECT_EQ(wide.Get(7, 0).r, 200);
    for (int x = 1; x < 8; ++x) EXPECT_GE(wide.Get(x, 0).r, wide.Get(x - 1, 0).r) << "rising at " << x;
    EXPECT_NEAR(wide.Get(4, 0).r, 112, 15);
}

TEST(ResizeSmooth, OpaqueStaysOpaqueAndTransparentNeighboursDoNotDarkenColour) {
    const Image opaque = ResizeSmooth(Image(37, 53, Rgba8(10, 200, 90)), 19, 11);
    for (int y = 0; y < opaque.height(); ++y)
        for (int x = 0; x < opaque.width(); ++x) ASSERT_EQ(opaque.Get(x, y), Rgba8(10, 200, 90));
    // Red beside fully transparent black: the edge pixel fades out but stays red.
    Image edge(4, 1, Rgba8(0, 0, 0, 0));
    edge.FillRect(0, 0, 2, 1, Rgba8(255, 0, 0));
    const Image half = ResizeSmooth(edge, 3, 1);
    EXPECT_EQ(half.Get(1, 0).r, 255);
    EXPECT_NEAR(half.Get(1, 0).a, 128, 2);
}

TEST(ResizeSmooth, TheSameSizeIsTheSamePictureAndNothingGivesNothing) {
    Image picture(3, 2, Rgba8(1, 2, 3, 4));
    picture.Set(2, 1, Rgba8(9, 8, 7, 6));
    EXPECT_EQ(ResizeSmooth(picture, 3, 2), picture);
    EXPECT_TRUE(ResizeSmooth(picture, 0, 2).empty());
    EXPECT_TRUE(ResizeSmooth(Image(), 4, 4).empty());
}

TEST(Crop, TakesTheRowsAndColumnsInsideAndClipsTheRest) {
    Image picture(5, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            picture.Set(x, y, Rgba8(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 7, 255));
    const Image middle = Crop(picture, 1, 2, 3, 5);
    ASSERT_EQ(middle.width(), 3);
    ASSERT_EQ(middle.height(), 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(middle.Get(x, y),
                      Rgba8(static_cast<std::uint8_t>(x + 1), static_cast<std::uint8_t>(y + 2), 7, 255));
    EXPECT_EQ(Crop(picture, -2, -1, 3, 2).Get(0, 0), picture.Get(0, 0));
    EXPECT_TRUE(Crop(picture, 5, 0, 2, 2).empty());
}

}  // namespace
}  // namespace engine

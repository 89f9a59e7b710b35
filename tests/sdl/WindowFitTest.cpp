// A window asked for at a size larger than the screen opens whole on the screen, its title bar too.
#include "engine/sdl/WindowFit.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(WindowFit, ATallRequestShrinksToTheUsableAreaKeepingItsShape) {
    // A 1920x1080 display with a 40-pixel task bar at the bottom; a 30-pixel title bar, 1-pixel borders.
    const WindowArea usable{0, 0, 1920, 1040};
    const WindowArea w = FitWindow(1080, 1920, usable, 30, 1);
    EXPECT_LE(w.height + 30 + 1, usable.height);
    EXPECT_GE(w.y - 30, usable.y) << "the title bar is above the screen";
    EXPECT_NEAR(static_cast<double>(w.width) / w.height, 1080.0 / 1920.0, 0.002);
    EXPECT_GE(w.x, usable.x);
    EXPECT_LE(w.x + w.width, usable.x + usable.width);
}

TEST(WindowFit, ARequestThatFitsKeepsItsSizeAndIsCentredOnItsOwnDisplay) {
    // The second of two displays, with its usable area starting below a top bar.
    const WindowArea usable{1920, 28, 1600, 1172};
    const WindowArea w = FitWindow(540, 960, usable, 30, 0);
    EXPECT_EQ(w.width, 540);
    EXPECT_EQ(w.height, 960);
    EXPECT_EQ(w.x, 1920 + (1600 - 540) / 2);
    EXPECT_GE(w.y - 30, 28);
    EXPECT_LE(w.y + w.height, 28 + 1172);
}

TEST(WindowFit, AWideRequestOnANarrowAreaShrinksByItsWidth) {
    const WindowArea w = FitWindow(2000, 1000, {0, 0, 1000, 1000}, 0, 0);
    EXPECT_EQ(w.width, 1000);
    EXPECT_EQ(w.height, 500);
    EXPECT_EQ(w.y, 250);
}

TEST(WindowFit, WithoutAUsableAreaTheRequestStands) {
    EXPECT_EQ(FitWindow(1080, 1920, {}, 30, 1), (WindowArea{0, 0, 1080, 1920}));
}

}  // namespace
}  // namespace engine

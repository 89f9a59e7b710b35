#include "presentation/art/ArtCanvas.h"

#include <gtest/gtest.h>

#include "presentation/art/Paint.h"

namespace blockhat::art {
namespace {

TEST(Paint, FromHexReadsRgbWithOrWithoutHash) {
    const Rgbaf c = FromHex("#ff8000");
    EXPECT_FLOAT_EQ(c.r, 1.0f);
    EXPECT_NEAR(c.g, 128.0f / 255.0f, 1e-6);
    EXPECT_FLOAT_EQ(c.b, 0.0f);
    EXPECT_FLOAT_EQ(c.a, 1.0f);
    EXPECT_FLOAT_EQ(FromHex("29d5b1").g, 0xd5 / 255.0f);
    EXPECT_FLOAT_EQ(FromHex("").r, 0.0f);
}

TEST(ArtCanvas, FillIsOpaqueInsideClearOutsideAndAntiAliasedAtTheEdge) {
    ArtCanvas canvas(100, 100, 100.0f);
    canvas.FillColor([](P2 p) { return Circle(p, {50, 50}, 30.25f); }, {1, 0, 0, 1});
    const engine::Image image = canvas.ToImage();
    EXPECT_EQ(image.Get(50, 50), engine::Rgba8(255, 0, 0, 255));
    EXPECT_EQ(image.Get(2, 2).a, 0);
    // The edge is at x = 80.25: the pixel centred at 80.5 is a quarter pixel outside it and gets a
    // quarter coverage; one pixel further in is full, one further out is clear.
    EXPECT_EQ(image.Get(79, 50).a, 255);
    EXPECT_NEAR(image.Get(80, 50).a, 64, 2);
    EXPECT_EQ(image.Get(81, 50).a, 0);
}

TEST(ArtCanvas, DesignUnitsDoNotDependOnPixelSize) {
    for (int size : {32, 200}) {
        ArtCanvas canvas(size, size, 100.0f);
        EXPECT_FLOAT_EQ(canvas.designWidth(), 100.0f);
        canvas.FillColor([](P2 p) { return RoundedBox(p, {25, 50}, {25, 50}, 0); }, kWhite);
        const engine::Image image = canvas.ToImage();
        EXPECT_EQ(image.Get(size / 4, size / 2).a, 255) << size;
        EXPECT_EQ(image.Get(size * 3 / 4, size / 2).a, 0) << size;
    }
}

TEST(ArtCanvas, ShadowFallsBelowTheShapeAndFades) {
    ArtCanvas canvas(100, 100, 100.0f);
    canvas.Shadow([](P2 p) { return Circle(p, {50, 40}, 20); }, {0, 10}, 5, {0, 0, 0, 0.5f});
    const engine::Image image = canvas.ToImage();
    EXPECT_NEAR(image.Get(50, 50).a, 128, 2);  // centre of the moved shape
    EXPECT_EQ(image.Get(50, 12).a, 0);         // above the shape: no shadow
    const int nearEdge = image.Get(50, 72).a, further = image.Get(50, 76).a;
    EXPECT_GT(nearEdge, further);
}

TEST(ArtCanvas, LayersComposeWithSourceOver) {
    ArtCanvas canvas(10, 10, 10.0f);
    const auto all = [](P2) { return -100.0f; };
    canvas.FillColor(all, {0, 0, 1, 1});
    canvas.FillColor(all, {1, 0, 0, 0.5f});
    const engine::Rgba8 p = canvas.ToImage().Get(5, 5);
    EXPECT_NEAR(p.r, 128, 1);
    EXPECT_NEAR(p.b, 128, 1);
    EXPECT_EQ(p.a, 255);
}

TEST(ArtCanvas, TransparentPixelsNextToTheShapeCarryItsColour) {
    // So that filtered scaling does not darken edges, clear pixels take their neighbours' colour.
    ArtCanvas canvas(40, 40, 40.0f);
    canvas.FillColor([](P2 p) { return RoundedBox(p, {20, 20}, {10, 10}, 0); }, {0.2f, 0.8f, 0.4f, 1});
    const engine::Image image = canvas.ToImage();
    const engine::Rgba8 outside = image.Get(30, 20);  // the box ends at x = 30
    EXPECT_EQ(outside.a, 0);
    EXPECT_NEAR(outside.g, 204, 2);
}

TEST(ArtCanvas, BevelLightsTheTopRimAndDarkensTheBottom) {
    ArtCanvas canvas(100, 100, 100.0f);
    const auto box = [](P2 p) { return RoundedBox(p, {50, 50}, {40, 40}, 8); };
    canvas.FillColor(box, {0.5f, 0.5f, 0.5f, 1});
    canvas.Bevel(box, 8, 0.5f, 0.5f);
    const engine::Image image = canvas.ToImage();
    EXPECT_GT(image.Get(50, 12).r, 150);       // top rim
    EXPECT_LT(image.Get(50, 88).r, 110);       // bottom rim
    EXPECT_NEAR(image.Get(50, 50).r, 128, 1);  // face untouched
}

}  // namespace
}  // namespace blockhat::art

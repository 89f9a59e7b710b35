// What the texture cache keeps and lets go: textures not drawn for a while, sized textures over their
// budget, and the registry's pixels once the textures are made; all made again, alike, when needed.
#include "engine/sdl/TextureCache.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "SdlFixture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"

namespace engine::testing_sdl {
namespace {

// A soft disc on a clear ground with a coloured rim: laid out in units of the picture's size, so it draws
// alike at any size (as the game's art does).
Image Disc(int width, int height) {
    Image image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(width) - 0.5f;
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(height) - 0.5f;
            const float r = std::sqrt(u * u + v * v) * 2.0f;
            if (r >= 1.0f) continue;
            const auto shade = static_cast<std::uint8_t>(255.0f * (1.0f - r));
            image.Set(x, y, r > 0.8f ? Rgba8(200, 40, 40) : Rgba8(shade, shade, 255, 255));
        }
    return image;
}

class TextureCacheTest : public SdlFixture {
  protected:
    // Registers "disc" with a maker that counts its calls; `drawsScaled` false makes every size come
    // from the natural-size pixels resized.
    void RegisterDisc(bool drawsScaled) {
        ResourceRegistry::Shared().RegisterSprite(
            "disc",
            [this](int w, int h) {
                ++made;
                return Disc(w, h);
            },
            256, 256, SpriteInfo{}, drawsScaled);
    }
    SpriteRenderer& Show(const std::string& sprite, Vec2 size) {
        auto object = GameObject::Create(sprite);
        auto& drawn = object->AddComponent<SpriteRenderer>(sprite);
        drawn.size = size;
        return drawn;
    }
    // Draws frames until what was last drawn a moment ago counts as not drawn for a while.
    void LetTimePass() {
        for (std::uint64_t i = 0; i <= TextureCache::kKeepFrames + 1; ++i) (void)DrawFrame();
    }

    int made = 0;
};

TEST_F(TextureCacheTest, ATextureNotDrawnForAWhileIsMadeAgainWhenDrawnAgainAndDrawsTheSame) {
    // Drawn (at about 105 pixels) straight at its size by the maker, and resized from its 256-pixel picture.
    for (const bool drawsScaled : {true, false}) {
        SCOPED_TRACE(drawsScaled ? "drawn at its size" : "resized");
        ResourceRegistry::Shared().Clear();
        renderer->textures().Clear();
        made = 0;
        RegisterDisc(drawsScaled);
        SpriteRenderer& disc = Show("disc", Vec2(9.0f, 9.0f));
        const Image first = DrawFrame();
        TextureCache& cache = renderer->textures();
        EXPECT_EQ(cache.sizedCount(), 1u);
        // Drawn every frame, it stays and is not made again.
        LetTimePass();
        EXPECT_EQ(cache.sizedCount(), 1u);
        const int madeWhileDrawn = made;

        disc.gameObject().SetActive(false);
        LetTimePass();
        EXPECT_EQ(cache.size(), 0u) << "nothing drawn for a while, nothing kept";
        EXPECT_EQ(cache.spritesWithPixels(), 0u);

        disc.gameObject().SetActive(true);
        const Image again = DrawFrame();
        EXPECT_EQ(cache.sizedCount(), 1u);
        EXPECT_EQ(made, madeWhileDrawn + 1) << "made again from its maker";
        EXPECT_TRUE(again == first) << "the texture made again draws the same pixels";
        disc.gameObject().SetActive(false);
    }
}

TEST_F(TextureCacheTest, PixelsLetGoAfterUploadAreMadeAgainAtANewSizeAndLookTheSame) {
    RegisterDisc(false);
    (void)Show("disc", Vec2(9.0f, 9.0f));
    (void)DrawFrame();
    EXPECT_EQ(made, 1);
    // The texture is drawn on, but its sprite's pixels are let go.
    LetTimePass();
    EXPECT_EQ(renderer->textures().sizedCount(), 1u);
    EXPECT_EQ(renderer->textures().spritesWithPixels(), 0u);
    EXPECT_TRUE(ResourceRegistry::Shared().FindSpriteShape("disc") != nullptr);

    // A new drawn size (as after the window changed size) needs the pixels again.
    camera->orthographicSize = Camera::kDefaultOrthographicSize * 0.7f;
    const Image remade = DrawFrame();
    EXPECT_EQ(made, 2);
    // The same frame drawn by a cache that never let anything go.
    renderer->textures().Clear();
    ResourceRegistry::Shared().RegisterSprite("disc", Disc(256, 256));
    const Image fresh = DrawFrame();
    EXPECT_TRUE(remade == fresh);
}

TEST_F(TextureCacheTest, WhatIsMaskedAwayOrNotFilledIsNotMadeFrameAfterFrame) {
    // Two sprites, each under a mask far right of the view (the images sit in the view, so only the
    // mask hides them) and each as an empty bar.
    for (const char* path : {"disc", "ring"})
        ResourceRegistry::Shared().RegisterSprite(
            path,
            [this](int w, int h) {
                ++made;
                return Disc(w, h);
            },
            256, 256);
    auto canvas = GameObject::Create("Canvas");
    canvas->AddComponent<ui::Canvas>();
    auto masked = GameObject::Create("Window", canvas.get());
    masked->transform().localPosition = Vec3(100.0f, 0.0f, 0.0f);
    masked->AddComponent<ui::RectMask>(Vec2(4.0f, 4.0f));
    for (const char* path : {"disc", "ring"}) {
        auto hidden = GameObject::Create(path, masked.get());
        hidden->transform().localPosition = Vec3(-100.0f, 0.0f, 0.0f);
        hidden->AddComponent<ui::Image>(path).size = Vec2(4.0f, 4.0f);
        auto& empty = GameObject::Create("Bar", canvas.get())->AddComponent<ui::Image>(path);
        empty.size = Vec2(4.0f, 4.0f);
        empty.type = ui::Image::Type::Filled;
        empty.fillAmount = 0.0f;
    }
    for (int frame = 0; frame < 30; ++frame) (void)DrawFrame();
    EXPECT_EQ(made, 0) << "nothing of them is drawn, so nothing is made";
    EXPECT_EQ(renderer->textures().size(), 0u);
}

TEST_F(TextureCacheTest, SizedTexturesStayWithinTheirBudgetAndTheirTimeOverManySizes) {
    // A sprite with a big natural size whose maker draws any size quickly.
    int calls = 0;
    ResourceRegistry::Shared().RegisterSprite(
        "flat",
        [&calls](int w, int h) {
            ++calls;
            return Image(w, h, Rgba8(10, 200, 30));
        },
        4096, 4096);
    TextureCache cache(window->renderer(), ResourceRegistry::Shared());
    // Big sizes, one a frame: the oldest go once they hold more than the budget.
    constexpr int kBig = 1100;  // about 4.6 MB a texture
    for (int i = 0; i < 24; ++i) {
        const auto found = cache.FindSized("flat", false, kBig + i, kBig + i, {}, true);
        ASSERT_NE(found.texture, nullptr);
        cache.EndFrame();
        EXPECT_LE(cache.sizedBytes(), TextureCache::kSizedBytes) << "after size " << kBig + i;
    }
    EXPECT_LT(cache.sizedCount(), 24u);
    EXPECT_GT(cache.sizedCount(), 1u);
    // Small sizes, one a frame: none outlives the time a texture is kept undrawn.
    for (int i = 0; i < 300; ++i) {
        (void)cache.FindSized("flat", false, 10 + i, 10 + i, {}, true);
        cache.EndFrame();
        EXPECT_LE(cache.sizedCount(), TextureCache::kKeepFrames + 1);
    }
    EXPECT_EQ(calls, 24 + 300) << "each size drawn straight, and the natural size never made";
}

}  // namespace
}  // namespace engine::testing_sdl

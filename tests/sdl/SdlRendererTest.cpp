// Drawing on the software renderer: layers, tints, rotation, fills, slicing, grey look, letterboxing, texts.
#include "engine/sdl/SdlRenderer.h"

#include <SDL.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "SdlFixture.h"
#include "engine/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"

namespace engine::testing_sdl {
namespace {

bool Near(Rgba8 actual, Rgba8 expected, int tolerance = 6) {
    return std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
           std::abs(actual.b - expected.b) <= tolerance;
}

std::string Show(Rgba8 p) {
    return fmt::format("({}, {}, {})", p.r, p.g, p.b);
}

class SdlRendererTest : public SdlFixture {
  protected:
    SpriteRenderer& Square(const std::string& sprite, Vec2 at, Vec2 size,
                           const std::string& layer = "Default") {
        auto object = GameObject::Create(sprite);
        object->transform().localPosition = Vec3(at);
        auto& drawn = object->AddComponent<SpriteRenderer>(sprite);
        drawn.size = size;
        drawn.sortingLayerName = layer;
        return drawn;
    }
    void SetUp() override {
        SdlFixture::SetUp();
        auto& registry = ResourceRegistry::Shared();
        registry.RegisterSprite("red", Image(8, 8, Rgba8(255, 0, 0)));
        registry.RegisterSprite("blue", Image(8, 8, Rgba8(0, 0, 255)));
        registry.RegisterSprite("white", Image(8, 8, Rgba8(255, 255, 255)));
    }
};

TEST_F(SdlRendererTest, LaterLayersDrawOverEarlierOnesWhateverTheHierarchy) {
    Square("blue", Vec2(1.0f, 0.0f), Vec2(4.0f, 4.0f), "BoardFill");
    Square("red", Vec2(-1.0f, 0.0f), Vec2(4.0f, 4.0f), "Board");
    const Image frame = DrawFrame();
    EXPECT_TRUE(Near(At(frame, Vec2(0.0f, 0.0f)), Rgba8(0, 0, 255))) << Show(At(frame, Vec2(0.0f, 0.0f)));
    EXPECT_TRUE(Near(At(frame, Vec2(-2.5f, 0.0f)), Rgba8(255, 0, 0)));
    EXPECT_TRUE(Near(At(frame, Vec2(0.0f, 5.0f)), Rgba8(0, 0, 0)));  // the camera's background
    // "Board" is a static layer: red is drawn into the static picture, which is copied, then blue.
    EXPECT_EQ(last.staticItems, 1u);
    EXPECT_EQ(last.drawCalls, 3u);
    (void)DrawFrame();
    EXPECT_EQ(last.drawCalls, 2u) << "the static picture is kept";
}

TEST_F(SdlRendererTest, TheStaticPictureIsMadeAgainWhenOneOfItsItemsChanges) {
    auto& cell = Square("white", Vec2(-3.0f, 0.0f), Vec2(2.0f, 2.0f), "Board");
    cell.color = Color(1.0f, 0.0f, 0.0f, 1.0f);
    (void)DrawFrame();
    (void)DrawFrame();
    EXPECT_FALSE(last.staticRedrawn);
    // Moved, tinted, hidden: each shows at once.
    cell.transform().localPosition = Vec3(3.0f, 0.0f, 0.0f);
    Image frame = DrawFrame();
    EXPECT_TRUE(last.staticRedrawn);
    EXPECT_TRUE(Near(At(frame, Vec2(3.0f, 0.0f)), Rgba8(255, 0, 0)));
    EXPECT_TRUE(Near(At(frame, Vec2(-3.0f, 0.0f)), Rgba8(0, 0, 0)));
    cell.color = Color(0.0f, 1.0f, 0.0f, 1.0f);
    frame = DrawFrame();
    EXPECT_TRUE(Near(At(frame, Vec2(3.0f, 0.0f)), Rgba8(0, 255, 0))) << Show(At(frame, Vec2(3.0f, 0.0f)));
    cell.gameObject().SetActive(false);
    frame = DrawFrame();
    EXPECT_TRUE(Near(At(frame, Vec2(3.0f, 0.0f)), Rgba8(0, 0, 0)));
    // The camera's colour is part of the picture too.
    camera->backgroundColor = Color(0.0f, 0.0f, 1.0f, 1.0f);
    cell.gameObject().SetActive(true);
    (void)DrawFrame();
    camera->backgroundColor = Color(1.0f, 1.0f, 1.0f, 1.0f);
    frame = DrawFrame();
    EXPECT_TRUE(Near(At(frame, Vec2(-3.0f, 0.0f)), Rgba8(255, 255, 255)))
        << Show(At(frame, Vec2(-3.0f, 0.0f)));
}

TEST_F(SdlRendererTest, AStaticItemUnderSomethingDrawnBeforeItKeepsItsPlaceInTheOrder) {
    // "Default" draws before "Board": the static blue square must stay above the red one where they
    // overlap, so it cannot move into the picture drawn first; one beside it can.
    Square("red", Vec2(0.0f, 0.0f), Vec2(4.0f, 4.0f), "Default");
    Square("blue", Vec2(1.0f, 0.0f), Vec2(4.0f, 4.0f), "Board");
    Square("white", Vec2(0.0f, 8.0f), Vec2(2.0f, 2.0f), "Board");
    const Image frame = DrawFrame();
    EXPECT_TRUE(Near(At(frame, Vec2(0.5f, 0.0f)), Rgba8(0, 0, 255))) << Show(At(frame, Vec2(0.5f, 0.0f)));
    EXPECT_TRUE(Near(At(frame, Vec2(-1.5f, 0.0f)), Rgba8(255, 0, 0)));
    EXPECT_TRUE(Near(At(frame, Vec2(0.0f, 8.0f)), Rgba8(255, 255, 255)));
    EXPECT_EQ(last.staticItems, 1u);
}

TEST_F(SdlRendererTest, AnOpaqueBackdropOverTheWholeLayoutHidesWhatIsUnderIt) {
    camera->backgroundColor = Color(0.0f, 1.0f, 0.0f, 1.0f);
    Square("red", Vec2(0.0f, 0.0f), Vec2(2.0f, 2.0f), "Background").sortingOrder = -1;
    auto& backdrop =
        Square("blue", Vec2(0.0f, 0.0f), Vec2(camera->viewWidth(), camera->viewHeight()), "Background");
    Image frame = DrawFrame();
    EXPECT_TRUE(last.backdropCovered);
    EXPECT_EQ(last.skippedCovered, 1u);
    EXPECT_TRUE(Near(At(frame, Vec2(0.0f, 0.0f)), Rgba8(0, 0, 255)));
    // See-through, it hides nothing: the camera's fill and the red square show through.
    backdrop.color = Color(1.0f, 1.0f, 1.0f, 0.5f);
    frame = DrawFrame();
    EXPECT_FALSE(last.backdropCovered);
    EXPECT_TRUE(Near(At(frame, Vec2(0.0f, 0.0f)), Rgba8(128, 0, 127))) << Show(At(frame, Vec2(0.0f, 0.0f)));
    EXPECT_TRUE(Near(At(frame, Vec2(0.0f, 5.0f)), Rgba8(0, 128, 127))) << Show(At(frame, Vec2(0.0f, 5.0f)));
}

TEST_F(SdlRendererTest, ColourAndAlphaTintTheSprite) {
    camera->backgroundColor = Color(0.0f, 0.0f, 1.0f, 1.0f);
    Square("white", Vec2(0.0f, 0.0f), Vec2(4.0f, 4.0f)).color = Color(0.0f, 1.0f, 0.0f, 0.5f);
    const Image frame = DrawFrame();
    EXPECT_TRUE(Near(At(frame, Vec2(0.0f, 0.0f)), Rgba8(0, 128, 127))) << Show(At(frame, Vec2(0.0f, 0.0f)));
}

TEST_F(SdlRendererTest, RotationAndScaleFollowTheTransform) {
    auto& bar = Square("red", Vec2(0.0f, 0.0f), Vec2(4.0f, 1.0f));
    bar.transform().localEulerZ = 90.0f;                  // now standing up: 1 wide, 4 tall
    bar.transform().localScale = Vec3(1.5f, 1.0f, 1.0f);  // 6 tall once turned
    const Image frame = DrawFrame();
    EXPECT_TRUE(Near(At(frame, Vec2(0.0f, 2.6f)), Rgba8(255, 0, 0))) << Show(At(frame, Vec2(0.0f, 2.6f)));
    EXPECT_TRUE(Near(At(frame, Vec2(2.0f, 0.0f)), Rgba8(0, 0, 0))) << Show(At(frame, Vec2(2.0f, 0.0f)));
    EXPECT_TRUE(Near(At(frame, Vec2(0.0f, 3.6f)), Rgba8(0, 0, 0)));
}

TEST_F(SdlRendererTest, FilledImagesDrawTheirShareFromTheLeft) {
    auto canvas = GameObject::Create("Canvas");
    canvas->AddComponent<ui::Canvas>();
    auto& fill = GameObject::Create("Fill", canvas.get())->AddComponent<ui::Image>("white");
    fill.size = Vec2(8.0f, 2.0f);
    fill.type = ui::Image::Type::Filled;
    fill.fillAmount = 0.25f;
    const Image frame = DrawFrame();
    EXPECT_TRUE(Near(At(frame, Vec2(-3.0f, 0.0f)), Rgba8(255, 255, 255)));
    EXPECT_TRUE(Near(At(frame, Vec2(-1.5f, 0.0f)), Rgba8(0, 0, 0))) << Show(At(frame, Vec2(-1.5f, 0.0f)));
}

TEST_F(SdlRendererTest, SlicedSpritesKeepTheirBorders) {
    // A 30 x 30 sprite: a 10-pixel red frame around a green middle, 10 pixels a world unit.
    Image framed(30, 30, Rgba8(255, 0, 0));
    framed.FillRect(10, 10, 10, 10, Rgba8(0, 255, 0));
    ResourceRegistry::Shared().RegisterSprite("framed", framed, SpriteInfo{10.0f, {10, 10, 10, 10}});
    auto& panel = Square("framed", Vec2(0.0f, 0.0f), Vec2(10.0f, 6.0f));
    // Made whole at its drawn size (one copy), or drawn as nine scaled pieces.
    for (const bool exact : {true, false}) {
        SCOPED_TRACE(exact ? "exact size" : "scaled pieces");
        renderer->SetOptions(DrawingOptions{true, exact, true});
        panel.drawMode = SpriteRenderer::DrawMode::Sliced;
        Image frame = DrawFrame();
        // The border stays 1 world unit thick; stretched whole it would be 3.3 units wide on the left.
        EXPECT_TRUE(Near(At(frame, Vec2(-4.5f, 0.0f)), Rgba8(255, 0, 0)));
        EXPECT_TRUE(Near(At(frame, Vec2(-3.5f, 0.0f)), Rgba8(0, 255, 0)))
            << Show(At(frame, Vec2(-3.5f, 0.0f)));
        EXPECT_EQ(last.drawCalls, exact ? 1u : 9u);
        panel.drawMode = SpriteRenderer::DrawMode::Simple;
        frame = DrawFrame();
        EXPECT_TRUE(Near(At(frame, Vec2(-3.5f, 0.0f)), Rgba8(255, 0, 0)));
    }
}

TEST_F(SdlRendererTest, SlicedPiecesMeetWithoutSeamsAtFractionalPositions) {
    // One colour throughout, so any pixel of another colour inside the panel is a gap between pieces.
    ResourceRegistry::Shared().RegisterSprite("plain", Image(30, 30, Rgba8(255, 255, 255)),
                                              SpriteInfo{10.0f, {10, 10, 10, 10}});
    auto& panel = Square("plain", Vec2(0.0f, 0.0f), Vec2(9.3f, 7.1f));
    panel.drawMode = SpriteRenderer::DrawMode::Sliced;
    // Edges and slice lines that fall between pixels (11.68 pixels a unit), wherever the panel stands.
    for (const float shift : {0.0f, 0.037f, 0.21f, 0.43f}) {
        panel.transform().localPosition = Vec3(shift, -shift, 0.0f);
        const Image frame = DrawFrame();
        const Vec2 low = camera->WorldToScreenPoint(Vec2(shift - 4.5f, -shift - 3.4f));
        const Vec2 high = camera->WorldToScreenPoint(Vec2(shift + 4.5f, -shift + 3.4f));
        int seams = 0;
        for (int x = static_cast<int>(low.x) + 1; x < static_cast<int>(high.x); ++x)
            for (int y = frame.height() - static_cast<int>(high.y) + 1;
                 y < frame.height() - static_cast<int>(low.y); ++y)
                if (!Near(frame.Get(x, y), Rgba8(255, 255, 255), 40)) ++seams;
        EXPECT_EQ(seams, 0) << "shifted by " << shift;
    }
}

TEST_F(SdlRendererTest, ASpriteDrawnMuchSmallerAveragesItsPixels) {
    // Fine black and white stripes: drawn at an eighth of their size they must read as grey, not as a
    // random pick of stripes.
    Image stripes(64, 64, Rgba8(0, 0, 0));
    for (int x = 0; x < 64; x += 2) stripes.FillRect(x, 0, 1, 64, Rgba8(255, 255, 255));
    ResourceRegistry::Shared().RegisterSprite("stripes", stripes);
    Square("stripes", Vec2(0.0f, 0.0f), Vec2(0.7f, 0.7f));  // about 8 pixels wide
    for (const bool exact : {true, false}) {
        SCOPED_TRACE(exact ? "exact size" : "scaled");
        renderer->SetOptions(DrawingOptions{true, exact, true});
        renderer->textures().Clear();
        const Image frame = DrawFrame();
        const Rgba8 p = At(frame, Vec2(0.0f, 0.0f));
        EXPECT_NEAR(p.r, 128, 30) << Show(p);
        // Exact: one texture made at the drawn size. Scaled: only the picture's copy halved three times
        // (the sprite's size comes from the registry, so no full-size texture is made beside it).
        EXPECT_EQ(renderer->textures().size(), 1u);
    }
}

TEST_F(SdlRendererTest, TheGreyLookDrawsWithoutColour) {
    auto canvas = GameObject::Create("Canvas");
    canvas->AddComponent<ui::Canvas>();
    auto& image = GameObject::Create("Button", canvas.get())->AddComponent<ui::Image>("red");
    image.size = Vec2(4.0f, 4.0f);
    image.grey = true;
    const Rgba8 p = At(DrawFrame(), Vec2(0.0f, 0.0f));
    EXPECT_EQ(p.r, p.g);
    EXPECT_EQ(p.g, p.b);
    EXPECT_GT(p.r, 40);
}

TEST_F(SdlRendererTest, AMaskCutsWhatLiesOutsideIt) {
    auto canvas = GameObject::Create("Canvas");
    canvas->AddComponent<ui::Canvas>();
    auto masked = GameObject::Create("Window", canvas.get());
    masked->AddComponent<ui::RectMask>(Vec2(4.0f, 4.0f));
    auto& big = GameObject::Create("Row", masked.get())->AddComponent<ui::Image>("red");
    big.size = Vec2(10.0f, 2.0f);
    Square("blue", Vec2(0.0f, 5.0f), Vec2(2.0f, 2.0f));  // outside any mask: drawn whole
    const Image frame = DrawFrame();
    EXPECT_TRUE(Near(At(frame, Vec2(1.5f, 0.0f)), Rgba8(255, 0, 0)));
    EXPECT_TRUE(Near(At(frame, Vec2(3.0f, 0.0f)), Rgba8(0, 0, 0))) << Show(At(frame, Vec2(3.0f, 0.0f)));
    EXPECT_TRUE(Near(At(frame, Vec2(0.0f, 5.0f)), Rgba8(0, 0, 255)));
}

TEST_F(SdlRendererTest, AWideWindowShowsBarsBesideTheLayout) {
    SDL_SetWindowSize(window->window(), 360, 320);
    camera->backgroundColor = Color(0.0f, 1.0f, 0.0f, 1.0f);
    camera->letterboxColor = Color(1.0f, 0.0f, 1.0f, 1.0f);
    Screen::SetSize(window->pixelWidth(), window->pixelHeight());
    ASSERT_EQ(window->pixelWidth(), 360);
    const Image frame = DrawFrame();
    EXPECT_TRUE(Near(frame.Get(10, 160), Rgba8(255, 0, 255)));   // left bar
    EXPECT_TRUE(Near(frame.Get(350, 160), Rgba8(255, 0, 255)));  // right bar
    EXPECT_TRUE(Near(frame.Get(180, 160), Rgba8(0, 255, 0)));    // the layout, centred
    // A sprite sticking out of the view is cut at the layout's edge.
    Square("red", Vec2(8.0f, 0.0f), Vec2(4.0f, 4.0f));
    const Image cut = DrawFrame();
    EXPECT_TRUE(Near(cut.Get(268, 160), Rgba8(255, 0, 0))) << Show(cut.Get(268, 160));
    EXPECT_TRUE(Near(cut.Get(275, 160), Rgba8(255, 0, 255))) << Show(cut.Get(275, 160));
}

TEST_F(SdlRendererTest, TextsDrawInTheirBoxAndRenderOnlyWhenTheyChange) {
    auto canvas = GameObject::Create("Canvas");
    canvas->AddComponent<ui::Canvas>();
    auto& text = GameObject::Create("Score", canvas.get())->AddComponent<ui::Text>("8888", 3.0f);
    text.size = Vec2(14.0f, 4.0f);
    text.alignment = TextAnchor::MiddleLeft;
    Image frame = DrawFrame();
    // Four digits about 19 pixels wide each start at the box's left edge (x = 8): the left part of the
    // window is lit, the right part is not.
    int litLeft = 0, litRight = 0;
    for (int x = 0; x < frame.width(); ++x) {
        for (int y = 120; y < 200; ++y) {
            if (x < 90) litLeft += frame.Get(x, y).r > 128 ? 1 : 0;
            if (x > 110) litRight += frame.Get(x, y).r > 128 ? 1 : 0;
        }
    }
    EXPECT_GT(litLeft, 50);
    EXPECT_EQ(litRight, 0);
    const auto rendered = renderer->texts().renderCount();
    (void)DrawFrame();
    text.color.a = 0.5f;  // a fade re-uses the texture
    (void)DrawFrame();
    EXPECT_EQ(renderer->texts().renderCount(), rendered);
    text.color = Color(1.0f, 0.0f, 0.0f, 1.0f);
    (void)DrawFrame();
    text.text = "9999";
    (void)DrawFrame();
    EXPECT_EQ(renderer->texts().renderCount(), rendered + 2);
}

TEST_F(SdlRendererTest, AMissingSpriteDrawsNothingAndIsReportedOnce) {
    LogCapture log;
    Square("no/such/sprite", Vec2(0.0f, 0.0f), Vec2(4.0f, 4.0f));
    (void)DrawFrame();
    const Image frame = DrawFrame();
    EXPECT_TRUE(Near(At(frame, Vec2(0.0f, 0.0f)), Rgba8(0, 0, 0)));
    int reports = 0;
    for (const auto& line : log.Lines())
        reports += line.find("no sprite at 'no/such/sprite'") != std::string::npos;
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(last.drawCalls, 0u);
}

TEST_F(SdlRendererTest, FramesSaveAsPngAndReadBack) {
    Square("red", Vec2(0.0f, 0.0f), Vec2(4.0f, 4.0f));
    const Image frame = DrawFrame();
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "blockhat-sdl-test-frame.png";
    ASSERT_TRUE(SavePng(frame, file));
    const auto back = LoadImageFile(file);
    std::filesystem::remove(file);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->width(), kWidth);
    EXPECT_EQ(back->height(), kHeight);
    EXPECT_EQ(*back, frame);
    EXPECT_FALSE(LoadImageFile(file).has_value());
    EXPECT_FALSE(SavePng(frame, "/proc/no-such-dir/x.png"));
}

}  // namespace
}  // namespace engine::testing_sdl

// Draws the game screen's top panel headless with the project's art and checks the picture: the panel
// sits at the top, the medal bar and its pictures show, the board area below stays clear.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "TempDir.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderList.h"
#include "engine/render/ResourceRegistry.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/sdl/MediaFiles.h"
#include "engine/sdl/SdlContext.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/sdl/TextCache.h"
#include "presentation/art/ArtCatalog.h"
#include "screens/CanvasMainGameBuilder.h"

namespace blockhat {
namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

void RegisterArt(engine::ResourceRegistry& registry) {
    for (const art::SpriteSpec& spec : art::ArtCatalog::Sprites()) {
        const art::SpriteSpec* kept = &spec;
        // Drawn at half the base size: 50 pixels a world unit, plenty for a 540-pixel-wide window.
        const int slice = spec.sliceBorder / 2;
        const engine::SliceBorder border{slice, slice, slice, slice};
        registry.RegisterSprite(
            spec.path, [kept] { return art::ArtCatalog::Render(*kept, 0.5f); },
            engine::SpriteInfo{art::ArtCatalog::kPixelsPerUnit * 0.5f, border});
    }
    registry.SetFontPath("", engine::kDefaultFontPath);
}

int Distance(engine::Rgba8 a, engine::Rgba8 b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

class TopPanelPictureTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        auto started = engine::SdlContext::Start(engine::SdlContextOptions{true, false}, error);
        ASSERT_TRUE(started) << error;
        context_.emplace(std::move(*started));
        engine::SdlWindowOptions options;
        options.width = kWidth;
        options.height = kHeight;
        options.software = true;
        options.vsync = false;
        options.hidden = true;
        auto opened = engine::SdlWindow::Open(options, error);
        ASSERT_TRUE(opened) << error;
        window_.emplace(std::move(*opened));
        engine::Screen::SetSize(kWidth, kHeight);
        engine::ResourceRegistry::Shared().Clear();
        RegisterArt(engine::ResourceRegistry::Shared());
        renderer_ =
            std::make_unique<engine::SdlRenderer>(window_->renderer(), engine::ResourceRegistry::Shared());
        auto cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        camera_ = &cameraObject->AddComponent<engine::Camera>();
    }
    void TearDown() override {
        renderer_.reset();
        engine::ResourceRegistry::Shared().Clear();
        engine::Screen::SetSize(540, 960);
    }

    engine::Image Draw() {
        renderer_->Draw(engine::RenderList::Build(camera_), *camera_);
        auto pixels = engine::ReadRenderedPixels(window_->renderer());
        EXPECT_TRUE(pixels.has_value());
        return pixels ? *pixels : engine::Image();
    }
    // The pixel of a world point (image rows run down from the top).
    engine::Rgba8 At(const engine::Image& image, engine::Vec2 world) const {
        const engine::Vec2 screen = camera_->WorldToScreenPoint(world);
        return image.Get(static_cast<int>(screen.x),
                         static_cast<int>(static_cast<float>(kHeight) - screen.y));
    }

    std::optional<engine::SdlContext> context_;
    engine::Engine engine_;
    std::optional<engine::SdlWindow> window_;
    std::unique_ptr<engine::SdlRenderer> renderer_;
    engine::Camera* camera_ = nullptr;
};

TEST_F(TopPanelPictureTest, TheTopPanelDrawsWithItsMedalBarAboveAClearBoardArea) {
    auto background = engine::GameObject::Create("Background");
    auto& sky = background->AddComponent<engine::SpriteRenderer>("Sprites/Background/Night");
    sky.size = {15.4f, 27.4f};
    sky.sortingLayerName = "Background";

    CanvasMainGame& main = BuildCanvasMainGame();
    main.SetScoreText(300);
    main.SetBestScoreText(1500);
    main.SetMagicHatQuantity(3);
    main.InitProgressBarValue(300, 1500);
    engine_.Run(60, 1.0f / 60.0f);  // the slide and the medal's punch are over

    const engine::Image picture = Draw();
    testing_support::TempDir temp;
    const char* outFolder = std::getenv("BLOCKHAT_SCREENSHOT_DIR");
    const std::filesystem::path file =
        std::filesystem::path(outFolder ? outFolder : temp.path().string()) / "top-panel.png";
    ASSERT_TRUE(engine::SavePng(picture, file));

    // Far below the panel only the background shows: two points on the same row look alike.
    const engine::Rgba8 boardLeft = At(picture, {-5.0f, 0.0f});
    const engine::Rgba8 boardRight = At(picture, {5.0f, 0.0f});
    EXPECT_LT(Distance(boardLeft, boardRight), 30);
    // The current medal, the filled start of the bar and the hat button stand out from the panel.
    const engine::Rgba8 panel = At(picture, {-3.0f, 13.0f});
    const engine::Rgba8 medal = At(picture, {-4.9f, 13.7f - 2.3f - 1.25f});
    EXPECT_GT(Distance(medal, panel), 60);
    const engine::Rgba8 fill = At(picture, {-3.85f, 13.7f - 2.3f - 1.25f});
    EXPECT_GT(fill.r, 180);  // the warm fill colour
    const engine::Rgba8 emptyBar = At(picture, {1.0f, 13.7f - 2.3f - 1.25f});
    EXPECT_GT(Distance(fill, emptyBar), 60);
    const engine::Rgba8 hatButton = At(picture, {6.0f - 0.7f, 13.7f - 2.3f + 0.75f});
    EXPECT_GT(Distance(hatButton, panel), 40);
}

}  // namespace
}  // namespace blockhat

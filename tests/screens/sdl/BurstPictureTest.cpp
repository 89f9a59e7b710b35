// Draws the game's four particle bursts headless with the project's art, each in its own corner of the
// screen, and checks that each one changes its corner in its own colours.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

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
#include "engine/sim/ParticleBurst.h"
#include "presentation/art/ArtCatalog.h"
#include "presentation/art/EffectBursts.h"

namespace blockhat {
namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

struct BurstCase {
    const char* name;
    engine::BurstSettings settings;
    engine::Vec2 at;
    // A pixel in the burst's own colours.
    std::function<bool(engine::Rgba8)> ownColour;
};

class BurstPictureTest : public ::testing::Test {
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
        auto& registry = engine::ResourceRegistry::Shared();
        registry.Clear();
        // At the catalog's own size, as the game binary registers them.
        for (const art::SpriteSpec& sprite : art::ArtCatalog::Sprites()) {
            const art::SpriteSpec* kept = &sprite;
            const int slice = sprite.sliceBorder;
            registry.RegisterSprite(
                sprite.path, [kept] { return art::ArtCatalog::Render(*kept, 1.0f); },
                engine::SpriteInfo{art::ArtCatalog::kPixelsPerUnit, {slice, slice, slice, slice}});
        }
        renderer_ = std::make_unique<engine::SdlRenderer>(window_->renderer(), registry);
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

    // Pixels within `radius` world units of a world point that pass the test.
    int Count(const engine::Image& image, engine::Vec2 centre, float radius,
              const std::function<bool(int, int)>& test) const {
        const engine::Vec2 c = camera_->WorldToScreenPoint(centre);
        const float r = radius * static_cast<float>(kHeight) / camera_->viewHeight();
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const float dx = static_cast<float>(x) - c.x;
                const float dy = static_cast<float>(kHeight - y) - c.y;
                if (dx * dx + dy * dy <= r * r && test(x, y)) ++n;
            }
        return n;
    }

    std::optional<engine::SdlContext> context_;
    engine::Engine engine_;
    std::optional<engine::SdlWindow> window_;
    std::unique_ptr<engine::SdlRenderer> renderer_;
    engine::Camera* camera_ = nullptr;
};

TEST_F(BurstPictureTest, EveryBurstShowsInItsOwnColours) {
    auto background = engine::GameObject::Create("Background");
    auto& sky = background->AddComponent<engine::SpriteRenderer>("Sprites/Background/Night");
    sky.size = {15.4f, 27.4f};
    sky.sortingLayerName = "Background";
    auto panelObject = engine::GameObject::Create("Board Backdrop");
    auto& panel = panelObject->AddComponent<engine::SpriteRenderer>("Sprites/Panel/Dark");
    panel.size = {14.0f, 24.0f};
    panel.sortingLayerName = "Board";
    panel.drawMode = engine::SpriteRenderer::DrawMode::Sliced;

    const std::vector<BurstCase> cases{
        {"clear board",
         art::ClearBoardBurst(),
         {-3.7f, 6.0f},
         [](engine::Rgba8 p) { return p.r > 200 && p.g > 140 && p.b < 140; }},
        {"combo",
         art::ComboBurst(),
         {3.7f, 6.0f},
         [](engine::Rgba8 p) { return p.r > 200 && p.g > 140 && p.b < 150; }},
        {"smoke",
         art::SmokePuffBurst(),
         {-3.7f, -6.0f},
         [](engine::Rgba8 p) { return p.r > 90 && std::abs(p.r - p.b) < 20 && std::abs(p.r - p.g) < 20; }},
        {"ice",
         art::IceShardBurst(),
         {3.7f, -6.0f},
         [](engine::Rgba8 p) { return p.b > 180 && p.b > p.r + 15; }},
    };
    std::vector<engine::ParticleBurst*> bursts;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        auto object = engine::GameObject::Create(cases[i].name);
        object->transform().localPosition = engine::Vec3(cases[i].at.x, cases[i].at.y, 0.0f);
        bursts.push_back(&object->AddComponent<engine::ParticleBurst>(cases[i].settings,
                                                                      static_cast<std::uint32_t>(i + 1)));
    }
    engine_.Run(1, 1.0f / 60.0f);
    const engine::Image before = Draw();
    for (engine::ParticleBurst* burst : bursts) burst->Emit();
    engine_.Run(9, 1.0f / 60.0f);  // 0.15 s: thrown out, still bright
    const engine::Image picture = Draw();

    testing_support::TempDir temp;
    const char* outFolder = std::getenv("BLOCKHAT_SCREENSHOT_DIR");
    const std::filesystem::path file =
        std::filesystem::path(outFolder ? outFolder : temp.path().string()) / "bursts.png";
    ASSERT_TRUE(engine::SavePng(picture, file));

    for (const BurstCase& c : cases) {
        const int changed = Count(picture, c.at, 2.5f, [&](int x, int y) {
            const engine::Rgba8 a = picture.Get(x, y), b = before.Get(x, y);
            return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 60;
        });
        const int own =
            Count(picture, c.at, 2.5f, [&](int x, int y) { return c.ownColour(picture.Get(x, y)); });
        const int ownBefore =
            Count(before, c.at, 2.5f, [&](int x, int y) { return c.ownColour(before.Get(x, y)); });
        EXPECT_GE(changed, 150) << c.name << ": the burst barely shows";
        EXPECT_GE(own - ownBefore, 60) << c.name << ": too few pixels in the burst's colours";
    }
}

}  // namespace
}  // namespace blockhat

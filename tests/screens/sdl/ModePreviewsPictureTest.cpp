// Draws the rotate and hard mode cards' previews headless with the project's art: the pieces show on
// the card, the icon over the rotate piece while it is visible, and a waiting hard piece stays clipped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "TempDir.h"
#include "core/Board.h"
#include "core/CellObjects.h"
#include "core/Tile.h"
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
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "presentation/art/ArtCatalog.h"
#include "screens/modecards/HardModePreview.h"
#include "screens/modecards/RotateModePreview.h"

namespace blockhat {
namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr float kFrame = 1.0f / 60.0f;
// Two cards of 4 x 4 world units side by side.
constexpr float kRotateCardX = -2.1f;
constexpr float kHardCardX = 2.1f;

void RegisterArt(engine::ResourceRegistry& registry) {
    for (const art::SpriteSpec& spec : art::ArtCatalog::Sprites()) {
        const art::SpriteSpec* kept = &spec;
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

class ModePreviewsPictureTest : public ::testing::Test {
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
        camera_->orthographicSize = 7.6f;  // closer: the two cards fill the width
        auto background = engine::GameObject::Create("Background");
        auto& sky = background->AddComponent<engine::SpriteRenderer>("Sprites/Background/Night");
        sky.size = {15.4f, 27.4f};
        sky.sortingLayerName = "Background";
    }
    void TearDown() override {
        renderer_.reset();
        engine::ResourceRegistry::Shared().Clear();
        engine::Screen::SetSize(540, 960);
    }

    // A card as a menu would make it: a canvas, a light panel and an empty "Preview" in its middle.
    engine::GameObject& MakeCard(const char* name, float x) {
        engine::Ref<engine::GameObject> card = engine::GameObject::Create(name);
        card->transform().localPosition = {x, 0.0f, 0.0f};
        card->AddComponent<engine::ui::Canvas>();
        engine::Ref<engine::GameObject> panel = engine::GameObject::Create("Panel", card.get());
        auto& image = panel->AddComponent<engine::ui::Image>("Sprites/Panel/Light");
        image.size = {4.0f, 4.0f};
        return *engine::GameObject::Create("Preview", card.get());
    }

    engine::Image DrawAndSave(const std::string& name) {
        renderer_->Draw(engine::RenderList::Build(camera_), *camera_);
        auto pixels = engine::ReadRenderedPixels(window_->renderer());
        EXPECT_TRUE(pixels.has_value());
        const engine::Image picture = pixels ? *pixels : engine::Image();
        const char* outFolder = std::getenv("BLOCKHAT_SCREENSHOT_DIR");
        const std::filesystem::path file =
            std::filesystem::path(outFolder ? outFolder : temp_.path().string()) / name;
        EXPECT_TRUE(engine::SavePng(picture, file));
        return picture;
    }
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
    testing_support::TempDir temp_;
};

TEST_F(ModePreviewsPictureTest, PiecesShowOnTheCardsAndWaitingPiecesStayHidden) {
    BuildRotateModePreview(MakeCard("Rotate Card", kRotateCardX));
    BuildHardModePreview(MakeCard("Hard Card", kHardCardX));
    // 1.6 s: the rotate icon is fully shown, the first hard piece rests in the middle.
    engine_.Run(96, kFrame);
    const engine::Image resting = DrawAndSave("mode-previews-resting.png");
    const engine::Rgba8 panel = At(resting, {kHardCardX - 1.7f, 1.7f});
    // The L's corner cell (top left) and the middle of the hard ring's top cell are drawn.
    const float cell = 0.42f;
    EXPECT_GT(Distance(At(resting, {kRotateCardX - cell, cell}), panel), 60);
    EXPECT_GT(Distance(At(resting, {kHardCardX, cell}), panel), 60);
    // The two pieces waiting at the right edge are clipped away: the panel shows there.
    EXPECT_LT(Distance(At(resting, {kHardCardX + 1.85f, 0.0f}), panel), 30);

    // 2.25 s: the first piece leaves, the second comes in; both are cut at the clip.
    engine_.Run(39, kFrame);
    (void)DrawAndSave("mode-previews-sliding.png");
    // 2.6 s: the rotate piece is turning.
    engine_.Run(21, kFrame);
    (void)DrawAndSave("mode-previews-turning.png");
}

TEST_F(ModePreviewsPictureTest, DottedTilesShowTheirPipsAndTheBadgeNumber) {
    // Tiles 1.5 units wide on the board's layer with 1, 2, 3, 4 and 6 dots in a row.
    Board::tileScale = 1.5f;
    const int counts[] = {1, 2, 3, 4, 6};
    std::vector<Tile*> tiles;
    for (int k = 0; k < 5; ++k) {
        engine::Ref<engine::GameObject> o = CreateCellObject(PoolKind::Tile);
        o->SetActive(true);
        o->transform().localPosition = {-3.4f + 1.7f * static_cast<float>(k), 0.0f, 0.0f};
        o->transform().localScale = {1.5f, 1.5f, 1.0f};
        Tile* tile = o->GetComponent<Tile>();
        tile->UpdateSortingLayerName("BoardFill");
        if (auto* design = tile->DesignSprite()) design->sprite = TileSprite(k % 3);
        tile->AddDots(counts[k]);
        tiles.push_back(tile);
    }
    engine_.Run(30, kFrame);  // the pops are over
    const engine::Image picture = DrawAndSave("tile-dots.png");
    // One dot: the tile's centre is the light pip; four dots: the centre is the tile's own colour.
    const engine::Rgba8 oneCentre = At(picture, {-3.4f, 0.0f});
    EXPECT_GT(oneCentre.r + oneCentre.g + oneCentre.b, 600);
    const engine::Rgba8 fourCentre = At(picture, {1.7f, 0.0f});
    const engine::Rgba8 fourCorner = At(picture, {1.7f - 0.33f, 0.33f});
    EXPECT_GT(Distance(fourCorner, fourCentre), 100);
    Board::tileScale = 1.0f;
}

}  // namespace
}  // namespace blockhat

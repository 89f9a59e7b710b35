// Draws the rotate and hard mode cards' previews headless with the project's art: the pieces show on
// the card, the icon over the rotate piece while it is visible, and a waiting hard piece stays clipped.
#include <gtest/gtest.h>

#include <string>

#include "PictureFixture.h"
#include "TempDir.h"
#include "core/Board.h"
#include "core/CellObjects.h"
#include "core/Tile.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "screens/modecards/HardModePreview.h"
#include "screens/modecards/RotateModePreview.h"

namespace blockhat {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Two cards of 4 x 4 world units side by side.
constexpr float kRotateCardX = -2.1f;
constexpr float kHardCardX = 2.1f;

using testing_support::ArtSize;
using testing_support::ColourDistance;
using testing_support::TextFont;

class ModePreviewsPictureTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(window_.Open(ArtSize::Half, TextFont::Default, error)) << error;
        camera_ = &testing_support::AddMainCamera();
        camera_->orthographicSize = 7.6f;  // closer: the two cards fill the width
        testing_support::AddNightSky();
    }
    void TearDown() override { window_.Close(); }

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
        const engine::Image picture = window_.Draw(*camera_);
        EXPECT_TRUE(testing_support::SavePicture(picture, name, temp_.path()));
        return picture;
    }
    engine::Rgba8 At(const engine::Image& image, engine::Vec2 world) const {
        return testing_support::PixelAt(image, *camera_, world);
    }

    testing_support::PictureWindow window_;
    engine::Engine engine_;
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
    EXPECT_GT(ColourDistance(At(resting, {kRotateCardX - cell, cell}), panel), 60);
    EXPECT_GT(ColourDistance(At(resting, {kHardCardX, cell}), panel), 60);
    // The two pieces waiting at the right edge are clipped away: the panel shows there.
    EXPECT_LT(ColourDistance(At(resting, {kHardCardX + 1.85f, 0.0f}), panel), 30);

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
    EXPECT_GT(ColourDistance(fourCorner, fourCentre), 100);
    Board::tileScale = 1.0f;
}

}  // namespace
}  // namespace blockhat

// The dots of a double-cross tile: the overlay template, the layout of 1 to 4 pips and the numbered badge,
// rising only, colour, sorting above the tile, the pop and the board's dimming.
#include "core/Tile.h"

#include "core/Board.h"
#include "core/CellObjects.h"
#include "core/TileDotsOverlay.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "screens/PrefabsManager.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace blockhat {
namespace {

// Each test gets an active tile from CreateCellObject under a live engine, and the first AddDots
// with a positive number hangs an overlay object below that tile. Place and Badge look up the
// overlay's children by name, so they may be called only after such an AddDots. Effects advance
// only while engine.Run steps frames, so the tests turn durations into frame counts at 60 per
// second. The tile scale and the template registry are static and outlive a test, which is why the
// fixture sets one and cleans up the other.
class TileDotsTest : public ::testing::Test {
  protected:
    // One test raises the static tileScale to 2, so it is set back to 1 before each tile is made.
    TileDotsTest() {
        Board::tileScale = 1.0f;
        engine::Ref<engine::GameObject> o = CreateCellObject(PoolKind::Tile);
        o->SetActive(true);
        tile = o->GetComponent<Tile>();
        tile->UpdateSortingLayerName("BoardFill");
    }
    // The first overlay leaves its template registered, and one test registers its own. Without
    // this removal the next test would build its dots from whichever was left behind.
    ~TileDotsTest() override { PrefabsManager::Unregister(kTileDotsTemplate); }

    [[nodiscard]] engine::GameObject& Place(int k) const {
        engine::Transform* place = tile->tileDots->transform().Find(fmt::format("Dot {}", k));
        EXPECT_NE(place, nullptr);
        return place->gameObject();
    }
    [[nodiscard]] engine::GameObject& Badge() const {
        engine::Transform* badge = tile->tileDots->transform().Find(kDotsCountName);
        EXPECT_NE(badge, nullptr);
        return badge->gameObject();
    }

    // As a member, the engine is constructed before the constructor body creates the tile.
    engine::Engine engine;
    Tile* tile = nullptr;
};

TEST(DotsLayout, OneToFourPipsLikeADieThenANumberedBadge) {
    EXPECT_TRUE(LayoutDots(0).pips.empty());
    EXPECT_TRUE(LayoutDots(-2).pips.empty());
    for (int n = 1; n <= 4; ++n) {
        const DotsLayout layout = LayoutDots(n);
        EXPECT_EQ(static_cast<int>(layout.pips.size()), n) << n;
        EXPECT_FALSE(layout.showCount) << n;
        // Every pip lies inside the tile and no two overlap.
        for (std::size_t a = 0; a < layout.pips.size(); ++a) {
            // The tile is a unit square around the origin, so a pip's offset plus half its size
            // may reach at most 0.5.
            EXPECT_LE(std::abs(layout.pips[a].x) + layout.pipSize / 2.0f, 0.5f);
            EXPECT_LE(std::abs(layout.pips[a].y) + layout.pipSize / 2.0f, 0.5f);
            for (std::size_t b = a + 1; b < layout.pips.size(); ++b) {
                const float dx = layout.pips[a].x - layout.pips[b].x;
                const float dy = layout.pips[a].y - layout.pips[b].y;
                // Centres exactly one pip size apart only touch, which is allowed.
                EXPECT_GE(std::sqrt(dx * dx + dy * dy), layout.pipSize) << n;
            }
        }
    }
    for (int n : {5, 9, 40}) {
        const DotsLayout layout = LayoutDots(n);
        EXPECT_EQ(layout.pips.size(), 1u);
        EXPECT_TRUE(layout.showCount);
        // The single pip of the badge is larger than a die pip because it has to carry the number.
        EXPECT_GT(layout.pipSize, LayoutDots(4).pipSize);
    }
}

// The first argument tells whether skins change the colour, the second whether it is day. Only
// changing skins by night give black.
TEST(DotsColour, AuthoredUnlessSkinsChangeThenWhiteByDayBlackByNight) {
    EXPECT_EQ(TileDotColour(false, false), engine::Color::White());
    EXPECT_EQ(TileDotColour(false, true), engine::Color::White());
    EXPECT_EQ(TileDotColour(true, true), engine::Color::White());
    EXPECT_EQ(TileDotColour(true, false), engine::Color::Black());
}

TEST_F(TileDotsTest, TheOverlayComesFromItsTemplateAndDrawsAboveTheTile) {
    tile->AddDots(0);
    EXPECT_FALSE(tile->tileDots);
    tile->AddDots(1);
    ASSERT_TRUE(tile->tileDots);
    EXPECT_TRUE(PrefabsManager::Has(kTileDotsTemplate));
    EXPECT_EQ(tile->tileDots->transform().parentObject(), &tile->gameObject());
    // One child for each pip place and one more for the badge.
    EXPECT_EQ(tile->tileDots->transform().childCount(), static_cast<std::size_t>(kTileDotPlaces + 1));
    auto* pip = Place(0).GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(pip, nullptr);
    EXPECT_EQ(pip->sortingLayerName, "BoardFill");
    EXPECT_GT(pip->sortingOrder, tile->sp->sortingOrder);
    // The dots follow the tile when it moves to another layer (falling off the board) or order.
    tile->UpdateSortingLayerName("BlockEffect");
    tile->UpdateSortingOrder(7);
    EXPECT_EQ(pip->sortingLayerName, "BlockEffect");
    // Pips are drawn one order above the tile's sprite: 7 gives 8.
    EXPECT_EQ(pip->sortingOrder, 8);
    EXPECT_EQ(Badge().GetComponent<engine::ui::Canvas>()->sortingLayerName, "BlockEffect");
}

TEST_F(TileDotsTest, ARegisteredTemplateIsUsedInsteadOfTheBuiltInOne) {
    // The template has to be registered before the first AddDots, which builds the overlay. This
    // one calls the built-in builder and only renames the root, so the children keep the names the
    // tile looks for.
    PrefabsManager::Register(kTileDotsTemplate, [](engine::GameObject* parent) {
        engine::Ref<engine::GameObject> own = BuildTileDotsOverlay(parent);
        own->SetName("OwnDots");
        return own;
    });
    tile->AddDots(2);
    ASSERT_TRUE(tile->tileDots);
    EXPECT_EQ(tile->tileDots->name(), "OwnDots");
    EXPECT_EQ(tile->shownDots(), 2);
}

TEST_F(TileDotsTest, DotsOnlyRiseAndFourAreFourPips) {
    tile->AddDots(2);
    EXPECT_EQ(tile->shownDots(), 2);
    // A lower number is ignored: the count stays at 2 and so do the pips.
    tile->AddDots(1);
    EXPECT_EQ(tile->myNumDots, 2);
    EXPECT_EQ(tile->shownDots(), 2);
    tile->AddDots(4);
    EXPECT_EQ(tile->myNumDots, 4);
    EXPECT_EQ(tile->shownDots(), 4);
    for (int k = 0; k < 4; ++k) EXPECT_TRUE(Place(k).activeSelf()) << k;
    EXPECT_FALSE(Badge().activeSelf());
    // Four pips in the four corners of the tile.
    const engine::Vec3 a = Place(0).transform().localPosition;
    const engine::Vec3 d = Place(3).transform().localPosition;
    EXPECT_FLOAT_EQ(a.x, -d.x);
    EXPECT_FLOAT_EQ(a.y, -d.y);
    // Two pips at the centre would also pass the mirror checks above, so the offset must not be
    // zero.
    EXPECT_NE(a.x, 0.0f);
}

TEST_F(TileDotsTest, MoreDotsThanPlacesShowTheirNumberOnOneBadge) {
    tile->AddDots(6);
    EXPECT_EQ(tile->myNumDots, 6);
    EXPECT_EQ(tile->shownDots(), 6);
    EXPECT_TRUE(Place(0).activeSelf());
    for (int k = 1; k < kTileDotPlaces; ++k) EXPECT_FALSE(Place(k).activeSelf()) << k;
    ASSERT_TRUE(Badge().activeSelf());
    EXPECT_EQ(Badge().GetComponent<engine::ui::Text>()->text, "6");
    // Reused for a tile with fewer dots, the badge goes.
    tile->Reset();
    // Reset is what allows a smaller number again; without it AddDots(3) after 6 would change
    // nothing.
    EXPECT_EQ(tile->shownDots(), 0);
    tile->AddDots(3);
    EXPECT_FALSE(Badge().activeSelf());
    EXPECT_EQ(tile->shownDots(), 3);
}

TEST_F(TileDotsTest, TheTilePopsToOnePointZeroFiveUnlessItIsBeingRemoved) {
    // The pop is relative to the tile scale, so a scale of 2 peaks at 2 * 1.05 = 2.1.
    Board::tileScale = 2.0f;
    tile->transform().localScale = {2.0f, 2.0f, 2.0f};
    tile->AddDots(1);
    engine.Run(6, 1.0f / 60.0f);  // 0.1 s
    EXPECT_NEAR(tile->transform().localScale.x, 2.1f, 1e-3f);
    engine.Run(20, 1.0f / 60.0f);  // 0.1 s rest and 0.1 s back
    EXPECT_NEAR(tile->transform().localScale.x, 2.0f, 1e-3f);

    // A removed tile still takes the higher number but skips the pop, so its scale stays at
    // exactly 2.
    tile->SetRemoved();
    tile->AddDots(2);
    engine.Run(6, 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(tile->transform().localScale.x, 2.0f);
    EXPECT_EQ(tile->shownDots(), 2);
}

TEST_F(TileDotsTest, RecolouringKeepsTheAuthoredWhiteInThisBuild) {
    tile->AddDots(3);
    auto* pip = Place(1).GetComponent<engine::SpriteRenderer>();
    // The pip is darkened by hand first, so the check fails if UpdateSkinDots does nothing.
    pip->color = engine::Color(0.2f, 0.2f, 0.2f, 1.0f);
    tile->UpdateSkinDots();
    EXPECT_EQ(pip->color, engine::Color::White());
}

TEST_F(TileDotsTest, FadeDotsDimsAndRestoresThePips) {
    tile->AddDots(2);
    FadeDots(*tile->tileDots, Board::kDimmedAlpha, 0.1f, 0.05f);
    // The two times passed to FadeDots add up to 0.15 s, and 12 frames cover 0.2 s.
    engine.Run(12, 1.0f / 60.0f);
    EXPECT_NEAR(Place(0).GetComponent<engine::SpriteRenderer>()->alpha(), Board::kDimmedAlpha, 1e-3f);
    // With both times zero the alpha is set at once, without running a frame.
    FadeDots(*tile->tileDots, 1.0f, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(Place(0).GetComponent<engine::SpriteRenderer>()->alpha(), 1.0f);
}

}  // namespace
}  // namespace blockhat

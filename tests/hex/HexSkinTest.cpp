// Tests of the choice of sprites for hex cells from the current hex skin.
#include "hex/HexSkin.h"

#include <gtest/gtest.h>

#include "engine/render/ResourceRegistry.h"

namespace blockhat {
namespace {

class HexSkinTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::ResourceRegistry::Shared().Clear();
        HexSkin::skinIndex = 1;
        HexSkin::isDay = false;
    }
    void TearDown() override {
        engine::ResourceRegistry::Shared().Clear();
        HexSkin::skinIndex = 0;
        HexSkin::isDay = false;
    }
    static void Register(const std::string& path) {
        engine::ResourceRegistry::Shared().RegisterSprite(path, engine::Image(4, 4), engine::SpriteInfo{});
    }
};

TEST_F(HexSkinTest, CellSpritesByColourWithSpriteZeroAsFallback) {
    Register("Skin Shape/Hex/1_0");
    Register("Skin Shape/Hex/1_1");
    Register("Skin Shape/Hex/1_2");
    Register("Skin Shape/Hex/1_4");  // after a gap: not part of the skin
    EXPECT_EQ(HexSkin::NumTileColors(), 3);
    EXPECT_EQ(HexSkin::CellDesign(2).sprite, "Skin Shape/Hex/1_2");
    EXPECT_EQ(HexSkin::CellDesign(4).sprite, "Skin Shape/Hex/1_0");
    EXPECT_EQ(HexSkin::CellDesign(-1).sprite, "Skin Shape/Hex/1_0");
    EXPECT_FLOAT_EQ(HexSkin::CellDesign(1).color.r, 1.0f);
}

TEST_F(HexSkinTest, EmptyCellsUseTheThemeSpriteOrATintedCellSprite) {
    Register("Skin Shape/Hex/1_0");
    Register("Skin Shape/Hex/1_theme_1");
    // Night: no night sprite, so cell sprite 0 in "#444444".
    HexSkin::Design night = HexSkin::BackgroundDesign();
    EXPECT_EQ(night.sprite, "Skin Shape/Hex/1_0");
    EXPECT_NEAR(night.color.r, 0x44 / 255.0f, 1e-6f);
    // Day: the day sprite, white.
    HexSkin::isDay = true;
    const HexSkin::Design day = HexSkin::BackgroundDesign();
    EXPECT_EQ(day.sprite, "Skin Shape/Hex/1_theme_1");
    EXPECT_FLOAT_EQ(day.color.g, 1.0f);
}

TEST_F(HexSkinTest, ASkinWithoutSpritesStillCountsOneColour) {
    EXPECT_EQ(HexSkin::NumTileColors(), 1);
}

}  // namespace
}  // namespace blockhat

// Skins and themes: which skin each board kind uses with the build switch off and on, the sprite and
// tint fallbacks, the empty cells, and the day/night toggle with the camera's background.
#include "../PresentationFixture.h"

#include <fmt/format.h>

#include "core/BlockRandomData.h"
#include "core/CellObjects.h"
#include "core/CellSkin.h"
#include "engine/render/SpriteRenderer.h"
#include "hex/HexSkin.h"

namespace blockhat::test {
namespace {

constexpr const char* kSquare = "Skin Shape/1010/";
constexpr const char* kHex = "Skin Shape/Hex/";

// Skins are registered by folder, skin number and number of colours, and the resulting sprite
// names read folder, skin, underscore, colour: "Skin Shape/1010/2_5" is colour 5 of square skin 2.
class ThemeModeControllerTest : public PresentationTest {
  protected:
    // Three skins of nine colours for each board kind.
    void ThreeSkinsEach() {
        for (int s = 0; s < 3; ++s) {
            RegisterSkin(kSquare, s, 9);
            RegisterSkin(kHex, s, 9);
        }
    }
};

TEST_F(ThemeModeControllerTest, SkinsAreCountedUpToTheFirstMissingOne) {
    RegisterSkin(kSquare, 0, 9);
    RegisterSkin(kSquare, 1, 9);
    RegisterSkin(kSquare, 3, 9);  // after a gap: not a skin
    RegisterSkin(kHex, 0, 9);
    ThemeModeController::Setup();
    // Skins 0 and 1 are found and the search ends at the missing 2, so the registered skin 3 does
    // not raise the count.
    EXPECT_EQ(ThemeModeController::nSkinSquare, 2);
    EXPECT_EQ(ThemeModeController::nSkinHex, 1);
    EXPECT_EQ(ThemeModeController::listSpriteSquare.size(), 9u);
}

TEST_F(ThemeModeControllerTest, WithTheSwitchOffAChosenSquareSkinIsStoredButCellsKeepSkinZero) {
    ThreeSkinsEach();
    ThemeModeController::Setup();
    // The first argument picks the board kind, with false for square. The choice is saved under
    // the square key, while the index in use stays 0 because the switch is off.
    ThemeModeController::UpdateToSkinIndex(false, 2);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(ThemeModeController::keySkinIndex), 2);
    EXPECT_EQ(ThemeModeController::CurrentSkinIndex(), 0);
    EXPECT_EQ(SquareSkin::skinIndex, 0);
    EXPECT_EQ(TileSprite(3), "Skin Shape/1010/0_3");
}

// The stored hex index is honoured with the switch off and on; one past the last skin means skin 0.
TEST_F(ThemeModeControllerTest, TheHexSkinIndexIsHonouredEitherWay) {
    struct Case {
        bool changeSkin;
        int stored;
        int used;
    };
    // Skins 0 to 2 exist, so the stored 1 and 2 are used as they are, while 7 and -3 are out of
    // range and fall back to 0.
    for (const Case c : {Case{false, 1, 1}, Case{true, 1, 1}, Case{false, 2, 2}, Case{true, 7, 0},
                         Case{false, 7, 0}, Case{false, -3, 0}}) {
        SCOPED_TRACE(::testing::Message() << "switch " << c.changeSkin << " stored " << c.stored);
        // Reset comes first, so the switch, the skins and the stored index set below start from a
        // clean state in each round instead of inheriting the last one.
        ThemeModeController::Reset();
        ThemeModeController::changeSkin = c.changeSkin;
        ThreeSkinsEach();
        // The index has to be stored before Setup runs, because nothing after that call would pass
        // it on to HexSkin.
        engine::PlayerPrefs::SetInt(ThemeModeController::keySkinIndexHex, c.stored);
        ThemeModeController::Setup();
        EXPECT_EQ(HexSkin::skinIndex, c.used);
        EXPECT_EQ(HexSkin::CellDesign(4).sprite, fmt::format("Skin Shape/Hex/{}_4", c.used));
        EXPECT_EQ(ThemeModeController::listSpriteHex.front(), fmt::format("Skin Shape/Hex/{}_0", c.used));
    }
}

TEST_F(ThemeModeControllerTest, WithTheSwitchOnSquareSkinsChangeAtOnceAndWrapAround) {
    ThemeModeController::changeSkin = true;
    ThreeSkinsEach();
    ThemeModeController::Setup();
    ThemeModeController::UpdateToSkinIndex(false, 2);
    EXPECT_EQ(SquareSkin::skinIndex, 2);
    EXPECT_EQ(TileSprite(5), "Skin Shape/1010/2_5");
    // The step goes from 2 to 3, which equals the number of skins, so it wraps to 0, and the
    // wrapped value is what gets saved.
    ThemeModeController::ToNextSkin();  // past the last one
    EXPECT_EQ(SquareSkin::skinIndex, 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(ThemeModeController::keySkinIndex), 0);
    // The double-cross board always uses skin 0.
    ThemeModeController::UpdateToSkinIndex(false, 1);
    GameController::gameMode = GameMode::DoubleCross;
    EXPECT_EQ(ThemeModeController::CurrentSkinIndex(), 0);
}

TEST_F(ThemeModeControllerTest, ACellWithoutItsOwnSpriteUsesSpriteZeroInTintZero) {
    // Skin 0 has five sprites only.
    RegisterSkin(kSquare, 0, 5);
    RegisterSkin(kHex, 0, 9);
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on ? "switch on" : "switch off");
        ThemeModeController::Reset();
        ThemeModeController::changeSkin = on;
        ThemeModeController::Setup();
        EXPECT_EQ(ThemeModeController::listSpriteSquare.size(), 5u);
        // Five sprites cover colours 0 to 4, so colour 6 falls back to sprite 0 and takes a tint.
        // Colour 3, checked further down, has its own sprite and stays white.
        const SkinDesign six = SquareSkin::Cell(6);
        EXPECT_EQ(six.sprite, "Skin Shape/1010/0_0");
        // Tint 0 is "29d5b1" with the switch on, white without.
        const engine::Color tint = on ? ColorFromHexText("29d5b1") : engine::Color::White();
        EXPECT_NEAR(six.color.r, tint.r, 1e-5f);
        EXPECT_NEAR(six.color.g, tint.g, 1e-5f);
        const SkinDesign three = SquareSkin::Cell(3);
        EXPECT_EQ(three.sprite, "Skin Shape/1010/0_3");
        EXPECT_FLOAT_EQ(three.color.g, 1.0f);
    }
}

TEST_F(ThemeModeControllerTest, ASkinWithoutItsNightEmptyCellDrawsCellSpriteZeroInDarkGrey) {
    RegisterSkin(kSquare, 0, 9, /*night=*/false, /*day=*/true);
    RegisterSkin(kHex, 0, 9, /*night=*/false, /*day=*/true);
    ThemeModeController::Setup();
    // Slot 0 holds the night sprite and slot 1 the day sprite. The night one was not registered,
    // so its slot is empty and the empty cell has to be drawn some other way.
    EXPECT_FALSE(ThemeModeController::listSpriteBgrSquare[0].has_value());
    EXPECT_TRUE(ThemeModeController::listSpriteBgrSquare[1].has_value());
    const SkinDesign square = SquareSkin::Background();
    EXPECT_EQ(square.sprite, "Skin Shape/1010/0_0");
    // The grey 0x44 is 68 of 255, about 0.267 in each channel.
    EXPECT_NEAR(square.color.r, 0x44 / 255.0f, 1e-6f);
    EXPECT_EQ(BackgroundCellSprite(), "Skin Shape/1010/0_0");
    // Dressing an empty cell object does the same, and in the day theme uses the day sprite.
    engine::GameObject& cell = *engine::GameObject::Create("cell");
    auto& sprite = cell.AddComponent<engine::SpriteRenderer>();
    ThemeModeController::SetTileBgrDesign(cell);
    EXPECT_EQ(sprite.sprite, "Skin Shape/1010/0_0");
    EXPECT_NEAR(sprite.color.b, 0x44 / 255.0f, 1e-6f);
    // The same renderer is dressed a second time, so the white checked below shows that the dark
    // grey of the first dressing is replaced and does not darken the day sprite.
    ThemeModeController::SetTileBgrDesign(cell, true);
    EXPECT_EQ(sprite.sprite, "Skin Shape/1010/0_theme_1");
    EXPECT_FLOAT_EQ(sprite.color.r, 1.0f);
}

TEST_F(ThemeModeControllerTest, TheDayNightToggleFlipsTheKeyButOnlyTheSwitchLetsTheDayShow) {
    RegisterSkin(kSquare, 0, 9);
    RegisterSkin(kHex, 0, 9);
    ThemeModeController::Setup();
    const engine::Color night = ThemeModeController::kNightBackground;
    // Two rounds take the stored key from 0 to 1 and back to 0. In both the method returns false
    // and the camera stays dark, because what it returns is the theme shown, not the key.
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(ThemeModeController::ToogleThemeMode());
        EXPECT_EQ(engine::PlayerPrefs::GetInt(ThemeModeController::keyIsDayMode), i == 0 ? 1 : 0);
        EXPECT_NEAR(camera->backgroundColor.r, night.r, 1e-6f);
        EXPECT_NEAR(night.r, 35.0f / 255.0f, 1e-6f);
        EXPECT_FALSE(SquareSkin::isDay);
    }
    // The two rounds left the key at 0, so with the switch on the next toggle goes to day and the
    // one after it back to night.
    ThemeModeController::changeSkin = true;
    EXPECT_TRUE(ThemeModeController::ToogleThemeMode());
    EXPECT_FLOAT_EQ(camera->backgroundColor.r, 1.0f);
    EXPECT_TRUE(SquareSkin::isDay);
    EXPECT_TRUE(HexSkin::isDay);
    EXPECT_EQ(SquareSkin::Background().sprite, "Skin Shape/1010/0_theme_1");
    EXPECT_FALSE(ThemeModeController::ToogleThemeMode());
    EXPECT_NEAR(camera->backgroundColor.g, night.g, 1e-6f);
}

TEST_F(ThemeModeControllerTest, TheControllerColoursTheCameraOfEachNewScene) {
    RegisterSkin(kSquare, 0, 9);
    ThemeModeController::changeSkin = true;
    // The day setting is stored before the controller exists and no toggle is called, so the white
    // background can come only from the component itself during its first frame.
    engine::PlayerPrefs::SetInt(ThemeModeController::keyIsDayMode, 1);
    engine::GameObject& o = *engine::GameObject::Create("ThemeModeController");
    o.AddComponent<ThemeModeController>();
    Frames(1);
    EXPECT_FLOAT_EQ(camera->backgroundColor.b, 1.0f);
}

}  // namespace
}  // namespace blockhat::test

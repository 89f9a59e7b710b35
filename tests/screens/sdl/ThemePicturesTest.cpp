// Draws the game in every skin of the art catalog, at night and by day, and the settings panel and the
// skin picker in both themes, with the skins switch on (so the day theme and the square skins show).
// The pictures go to BLOCKHAT_SCREENSHOT_DIR when it is set (docs/look/ holds them).
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "../../core/GameControllerTestFixture.h"
#include "PictureFixture.h"
#include "core/CellSkin.h"
#include "hex/HexSkin.h"
#include "presentation/theme/ThemeModeController.h"
#include "screens/PrefabsManager.h"
#include "screens/settings/CanvasMainMenuSettings.h"
#include "screens/settings/CanvasSelectSkin.h"
#include "screens/settings/SettingsLayouts.h"

namespace blockhat::test {
namespace {

using testing_support::ColourDistance;

class ThemePicturesTest : public GameSceneTest {
  protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        std::string error;
        ASSERT_TRUE(window_.Open(testing_support::ArtSize::Half, testing_support::TextFont::Default, error))
            << error;
        ThemeModeController::Reset();
        ThemeModeController::changeSkin = true;
        RegisterSettingsLayouts();
    }
    void TearDown() override {
        ThemeModeController::Reset();
        GameController::isHex = false;
        window_.Close();
        GameSceneTest::TearDown();
    }

    // A game of the board kind in skin `skin` and the theme, its square board filled with every colour.
    void StartIn(bool hex, int skin, bool day) {
        engine::PlayerPrefs::SetInt(
            hex ? ThemeModeController::keySkinIndexHex : ThemeModeController::keySkinIndex, skin);
        engine::PlayerPrefs::SetInt(ThemeModeController::keyIsDayMode, day ? 1 : 0);
        GameData::GetSharedGamedata().isHex = hex;
        GameController::isHex = hex;
        ThemeModeController::Setup();
        Start(GameMode::Classic);
        ThemeModeController::UpdateThemMode();
        if (!hex) {
            TileMatrix saved(Board::matrixWidth, Board::matrixHeight);
            for (int x = 0; x < Board::matrixWidth; ++x)
                for (int y = 5; y < Board::matrixHeight; ++y)
                    if ((x + y) % 4 != 0) saved(x, y) = TileData((x + 2 * y) % 9, 0, 0);
            board->InitBoard(&saved);
        }
        Seconds(1.0f);
    }
    engine::Image Draw() { return window_.Draw(*engine::Camera::main()); }
    engine::Rgba8 At(const engine::Image& image, engine::Vec2 world) const {
        return testing_support::PixelAt(image, *engine::Camera::main(), world);
    }
    void Save(const engine::Image& picture, const std::string& name) {
        ASSERT_TRUE(testing_support::SavePicture(picture, name, dir_.path()));
    }

    testing_support::PictureWindow window_;
};

TEST_F(ThemePicturesTest, EverySkinOfBothBoardsAtNightAndByDay) {
    for (const bool hex : {false, true}) {
        std::vector<engine::Rgba8> cells;
        for (int skin = 0; skin < art::ArtCatalog::kSkinCount; ++skin) {
            for (const bool day : {false, true}) {
                SCOPED_TRACE(
                    fmt::format("{} skin {} {}", hex ? "hex" : "square", skin, day ? "day" : "night"));
                StartIn(hex, skin, day);
                EXPECT_EQ(hex ? HexSkin::skinIndex : SquareSkin::skinIndex, skin);
                const engine::Image picture = Draw();
                Save(picture, fmt::format("board-{}-skin{}-{}.png", hex ? "hex" : "square", skin,
                                          day ? "day" : "night"));
                // The backdrop beside the board is light by day and dark at night.
                const engine::Rgba8 side = At(picture, {-7.4f, -12.0f});
                const int brightness = side.r + side.g + side.b;
                if (day)
                    EXPECT_GT(brightness, 450);
                else
                    EXPECT_LT(brightness, 300);
                // An empty board cell (hex: the centre cell; square: the top-left one).
                const engine::Vec3 empty =
                    hex ? board->transform().position() : board->matrix(0, 0)->transform().position();
                cells.push_back(At(picture, {empty.x, empty.y}));
            }
        }
        // Night and day empty cells differ in every skin.
        for (std::size_t i = 0; i + 1 < cells.size(); i += 2)
            EXPECT_GT(ColourDistance(cells[i], cells[i + 1]), 60);
    }
}

TEST_F(ThemePicturesTest, TheSettingsPanelAndThePickerAtNightAndByDay) {
    for (const bool day : {false, true}) {
        for (const std::string_view screen :
             {CanvasMainMenuSettings::kTemplate, CanvasSelectSkin::kTemplate}) {
            StartIn(false, 0, day);
            engine::Ref<engine::GameObject> root = PrefabsManager::Instantiate(screen);
            ASSERT_TRUE(root);
            Seconds(1.0f);
            const engine::Image picture = Draw();
            Save(picture, fmt::format("{}-{}.png", screen, day ? "day" : "night"));
            // The panel's face: dark at night, light by day; the title ink the other way round.
            const engine::Rgba8 face = At(picture, {-5.5f, -4.0f});
            const int brightness = face.r + face.g + face.b;
            if (day)
                EXPECT_GT(brightness, 600);
            else
                EXPECT_LT(brightness, 300);
        }
    }
}

}  // namespace
}  // namespace blockhat::test

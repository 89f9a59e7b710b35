// Draws the game screen headless with the project's art while the pop-ups of a game's start are open (a
// mode's rules page, the double-cross rules, the restored-score message) and checks the pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "PictureFixture.h"
#include "TempDir.h"
#include "core/Board.h"
#include "core/GameController.h"
#include "core/Scoring.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/SilentAudioOutput.h"
#include "engine/storage/Application.h"
#include "engine/storage/SettingsStore.h"
#include "persistence/GameData.h"
#include "persistence/ProgressData.h"
#include "presentation/tutorial/TutorialInGame.h"
#include "rewards/LostScoreManager.h"
#include "screens/CanvasPopupConfirm.h"
#include "screens/CanvasTutorial.h"
#include "screens/CanvasTutorialBuilder.h"
#include "screens/GameScene.h"
#include "services/FirebaseRemoteConfig.h"

#include <fmt/format.h>

namespace blockhat {
namespace {

using testing_support::ArtSize;
using testing_support::ColourDistance;
using testing_support::TextFont;

class StartPopupsPictureTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        // The art as the game registers it (full resolution), so the pictures look as in play.
        ASSERT_TRUE(window_.Open(ArtSize::Full, TextFont::Default, error)) << error;

        previousPath_ = engine::Application::persistentDataPath();
        engine::Application::SetPersistentDataPath(dir_.path().string());
        previousStore_ = engine::PlayerPrefs::Attach(engine::SettingsStore::Open(":memory:"));
        GameData::ResetSharedGamedataForTests();
        ProgressData::ResetSharedProgressDataForTests();
        FirebaseRemoteConfig::ResetToDefaults();
        LostScoreManager::ResetUserID();
        engine::AudioOutput::SetCurrent(&audio_);
        RegisterRulesPopups();
        GameController::isHex = false;
        GameController::isTutorialStatic = false;
        GameController::gameState = GameState::Playing;
    }
    void TearDown() override {
        engine_.reset();
        window_.Close();
        engine::AudioOutput::SetCurrent(nullptr);
        GameController::gameMode = GameMode::Classic;
        GameController::gameState = GameState::Playing;
        Board::matrixWidth = Board::matrixHeight = 10;
        GameData::ResetSharedGamedataForTests();
        ProgressData::ResetSharedProgressDataForTests();
        FirebaseRemoteConfig::ResetToDefaults();
        LostScoreManager::ResetUserID();
        engine::PlayerPrefs::Attach(std::move(previousStore_));
        engine::Application::SetPersistentDataPath(previousPath_);
    }

    // Builds the game screen for the mode and lets a second of frames run (the pop-ups are in place).
    void StartGame(GameMode mode) {
        engine_ = std::make_unique<engine::Engine>();
        engine::Random::InitState(7u);
        GameController::gameMode = mode;
        (void)BuildGameScene();
        engine_->Run(60, 1.0f / 60.0f);
    }

    engine::Image DrawAndSave(const char* name) {
        const engine::Camera* camera = engine::Camera::main();
        EXPECT_NE(camera, nullptr);
        engine::Image picture = window_.Draw(*camera);
        EXPECT_TRUE(testing_support::SavePicture(picture, name, dir_.path()));
        return picture;
    }

    // The pixel of a world point (image rows run down from the top).
    static engine::Rgba8 At(const engine::Image& image, engine::Vec2 world) {
        return testing_support::PixelAt(image, *engine::Camera::main(), world);
    }

    // The light page covers the middle of the screen; outside it the game shows dimmed.
    static void ExpectPageOverDimmedGame(const engine::Image& picture) {
        const engine::Rgba8 page = At(picture, {-5.9f, 6.0f});
        EXPECT_GT(page.r + page.g + page.b, 3 * 200);
        const engine::Rgba8 outside = At(picture, {0.0f, -11.0f});
        EXPECT_LT(outside.r + outside.g + outside.b, 3 * 60);
    }

    testing_support::TempDir dir_;
    std::unique_ptr<engine::Engine> engine_;

  private:
    testing_support::PictureWindow window_;
    engine::SilentAudioOutput audio_;
    std::string previousPath_;
    std::unique_ptr<engine::SettingsStore> previousStore_;
};

TEST_F(StartPopupsPictureTest, TheBombRulesPageShowsItsTextAndABoardWithBombs) {
    TutorialInGame::EnableShowTutorial();
    StartGame(GameMode::Bomb);
    ASSERT_NE(engine::GameObject::FindObjectOfType<CanvasTutorial>(), nullptr);
    const engine::Image picture = DrawAndSave("rules-bomb.png");
    ExpectPageOverDimmedGame(picture);
    // The picture card is dark against the page, with coloured cells in it.
    const engine::Rgba8 card = At(picture, {-5.5f, 3.2f + 2.2f});
    const engine::Rgba8 page = At(picture, {-5.9f, 6.0f});
    EXPECT_GT(ColourDistance(card, page), 150);
}

TEST_F(StartPopupsPictureTest, EveryModePageDrawsCellsInItsPictureCard) {
    const struct {
        bool hex;
        GameMode mode;
        const char* file;
    } pages[] = {
        {false, GameMode::CanRotate, "rules-square-rotate.png"},
        {false, GameMode::Hard, "rules-square-hard.png"},
        {true, GameMode::CanRotate, "rules-hex-rotate.png"},
        {true, GameMode::Bomb, "rules-hex-bomb.png"},
        {true, GameMode::Hard, "rules-hex-hard.png"},
    };
    for (const auto& p : pages) {
        SCOPED_TRACE(p.file);
        engine::PlayerPrefs::SetInt(TutorialInGame::ShowTutorialKey(p.mode, p.hex), 1);
        GameController::isHex = p.hex;
        StartGame(p.mode);
        ASSERT_NE(engine::GameObject::FindObjectOfType<CanvasTutorial>(), nullptr);
        const engine::Image picture = DrawAndSave(p.file);
        ExpectPageOverDimmedGame(picture);
        // Across the card's middle row some pixels are the bright cells, not the card's dark ground.
        int bright = 0;
        for (float x = -5.5f; x <= 5.5f; x += 0.1f) {
            for (float y = 1.0f; y <= 5.4f; y += 0.2f) {
                const engine::Rgba8 c = At(picture, {x, y});
                if (std::max({c.r, c.g, c.b}) > 150) ++bright;
            }
        }
        EXPECT_GT(bright, 40);
        engine_.reset();
    }
    GameController::isHex = false;
}

TEST_F(StartPopupsPictureTest, TheDoubleCrossRulesShowTheirThreeSections) {
    TutorialInGame::EnableShowTutorial();
    Board::matrixWidth = Board::matrixHeight = 7;
    StartGame(GameMode::DoubleCross);
    ASSERT_NE(engine::GameObject::FindObjectOfType<CanvasTutorial>(), nullptr);
    const engine::Image picture = DrawAndSave("rules-double-cross.png");
    ExpectPageOverDimmedGame(picture);
    // Each section's picture card sits at the left of the page.
    const engine::Rgba8 page = At(picture, {-5.9f, 6.0f});
    for (const float y : {3.6f, 0.0f, -3.6f}) {
        const engine::Rgba8 corner = At(picture, {-5.3f, 0.3f + y + 1.4f});
        EXPECT_GT(ColourDistance(corner, page), 150) << y;
    }
}

TEST_F(StartPopupsPictureTest, TheRestoredScoreMessageShowsOverTheGame) {
    StoreBestScore(GameData::GetSharedGamedata(), false, GameMode::Classic, 8000);
    FirebaseRemoteConfig::lostScoreList =
        fmt::format(R"({{"users": [{{"user_id": "{}", "game_mode": 1, "is_hex": 0, "start_score": 5000,
                                      "highscore": 9000}}]}})",
                    LostScoreManager::userID());
    StartGame(GameMode::Classic);
    ASSERT_TRUE(CanvasPopupConfirm::instance);
    const engine::Image picture = DrawAndSave("lost-score-restored.png");
    // The light message panel over the dimmed game, with its green OK button.
    const engine::Rgba8 panel = At(picture, {-5.0f, 2.5f});
    EXPECT_GT(panel.r + panel.g + panel.b, 3 * 200);
    const engine::Rgba8 ok = At(picture, {-3.0f, -1.15f});
    EXPECT_GT(ok.g, ok.r + 40);
}

}  // namespace
}  // namespace blockhat

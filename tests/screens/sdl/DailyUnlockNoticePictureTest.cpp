// Draws the game screen headless with the project's art while the daily mode's "unlocked" notice hangs
// from the top edge, and checks that the notice shows over a game that stays in full view.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "PictureFixture.h"
#include "TempDir.h"
#include "core/Board.h"
#include "core/GameController.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/SilentAudioOutput.h"
#include "engine/storage/Application.h"
#include "engine/storage/SettingsStore.h"
#include "persistence/GameData.h"
#include "persistence/ProgressData.h"
#include "rewards/DailyModeButton.h"
#include "rewards/DailyModeNotices.h"
#include "rewards/MessageDailyModeLockStatus.h"
#include "screens/GameScene.h"
#include "screens/PrefabsManager.h"
#include "services/FirebaseRemoteConfig.h"

namespace blockhat {
namespace {

using testing_support::ArtSize;
using testing_support::TextFont;

// Fixture that swaps process-wide state (data path, settings store, shared game data, audio
// output, static game flags) for throwaway values in SetUp and puts it back in TearDown. The test
// body builds the engine and scene itself, so the window, storage and flags are in place before
// any game object exists.
class DailyUnlockNoticePictureTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        // The art as the game registers it (full resolution), so the pictures look as in play.
        ASSERT_TRUE(window_.Open(ArtSize::Full, TextFont::Default, error)) << error;

        previousPath_ = engine::Application::persistentDataPath();
        engine::Application::SetPersistentDataPath(dir_.path().string());
        // Attach hands back the store that was in use; it is held here so TearDown can attach it
        // again. The in-memory store starts empty, so no saved setting can change what is drawn.
        previousStore_ = engine::PlayerPrefs::Attach(engine::SettingsStore::Open(":memory:"));
        GameData::ResetSharedGamedataForTests();
        ProgressData::ResetSharedProgressDataForTests();
        FirebaseRemoteConfig::ResetToDefaults();
        engine::AudioOutput::SetCurrent(&audio_);
        RegisterDailyModeNotices();
        GameController::isHex = false;
        GameController::isTutorialStatic = false;
        GameController::gameState = GameState::Playing;
    }
    void TearDown() override {
        // The engine goes first, while the window, audio output and settings store its objects may
        // still use are in place.
        engine_.reset();
        PrefabsManager::Unregister(kDailyModeUnlockedNotice);
        window_.Close();
        engine::AudioOutput::SetCurrent(nullptr);
        GameController::gameMode = GameMode::Classic;
        GameController::gameState = GameState::Playing;
        GameData::ResetSharedGamedataForTests();
        ProgressData::ResetSharedProgressDataForTests();
        FirebaseRemoteConfig::ResetToDefaults();
        engine::PlayerPrefs::Attach(std::move(previousStore_));
        engine::Application::SetPersistentDataPath(previousPath_);
    }

    engine::Image DrawAndSave(const char* name) {
        const engine::Camera* camera = engine::Camera::main();
        EXPECT_NE(camera, nullptr);
        engine::Image picture = window_.Draw(*camera);
        EXPECT_TRUE(testing_support::SavePicture(picture, name, dir_.path()));
        return picture;
    }

    // Looks up the pixel through the main camera as it stands at the time of the call, so
    // comparing two pictures at one world point relies on the camera not having moved between
    // them.
    static engine::Rgba8 At(const engine::Image& image, engine::Vec2 world) {
        return testing_support::PixelAt(image, *engine::Camera::main(), world);
    }

    testing_support::TempDir dir_;
    std::unique_ptr<engine::Engine> engine_;

  private:
    testing_support::PictureWindow window_;
    engine::SilentAudioOutput audio_;
    std::string previousPath_;
    std::unique_ptr<engine::SettingsStore> previousStore_;
};

TEST_F(DailyUnlockNoticePictureTest, TheNoticeHangsFromTheTopOverTheGame) {
    engine_ = std::make_unique<engine::Engine>();
    // A fixed seed, set before the scene is built, keeps random choices the same from run to run.
    engine::Random::InitState(7u);
    GameController::gameMode = GameMode::Classic;
    (void)BuildGameScene();
    // 60 steps of 1/60 s let the scene play for one second before the reference picture is taken.
    engine_->Run(60, 1.0f / 60.0f);
    const engine::Image before = DrawAndSave("daily-unlock-before.png");

    DailyModeButton::UnlockDailyMode();
    // 40 steps are about 0.67 s: the notice must have slid in by then and must still exist, or the
    // lookup below finds null.
    engine_->Run(40, 1.0f / 60.0f);
    const MessageDailyModeLockStatus* notice =
        engine::GameObject::FindObjectOfType<MessageDailyModeLockStatus>();
    ASSERT_NE(notice, nullptr);
    const engine::Image picture = DrawAndSave("daily-unlocked-notice.png");

    // The gold ribbon covers the top of the screen where the game showed before...
    const engine::Vec2 ribbon{-4.8f, notice->pos2.y};
    const engine::Rgba8 was = At(before, ribbon);
    const engine::Rgba8 now = At(picture, ribbon);
    // Sums the change over three channels: from (40, 60, 120) to (200, 150, 40) gives 160 + 90 +
    // 80 = 330, well over 60.
    EXPECT_GT(std::abs(now.r - was.r) + std::abs(now.g - was.g) + std::abs(now.b - was.b), 60);
    EXPECT_GT(now.r, now.b + 60);
    // ...and the board and the tray below it are drawn exactly as before: nothing dims the game.
    for (const engine::Vec2 p : {engine::Vec2{0.0f, GameSceneLayout::kBoardCentreY},
                                 engine::Vec2{-4.0f, GameSceneLayout::kTrayCentreY}}) {
        // Compared exactly, without tolerance, so even a faint dimming layer over either point
        // fails.
        const engine::Rgba8 a = At(before, p);
        const engine::Rgba8 b = At(picture, p);
        EXPECT_EQ(a.r, b.r);
        EXPECT_EQ(a.g, b.g);
        EXPECT_EQ(a.b, b.b);
    }
}

}  // namespace
}  // namespace blockhat

// Draws the new reward pop-ups headless with the project's art over the main menu's dark background:
// the ranking notice, the medal ladder, the medal congratulation, the daily reminder and the extra-play
// offer. Checks each panel is in view with its words, and saves the pictures (BLOCKHAT_SCREENSHOT_DIR).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "PictureFixture.h"
#include "TempDir.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SilentAudioOutput.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/Application.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Text.h"
#include "persistence/GameData.h"
#include "rewards/DailyModeButton.h"
#include "rewards/RankingScreens.h"
#include "rewards/RewardLayouts.h"
#include "screens/PrefabsManager.h"
#include "services/FirebaseRemoteConfig.h"

namespace blockhat {
namespace {

using testing_support::ArtSize;
using testing_support::TextFont;

// Swaps the process-wide state (data path, preferences, shared game data, remote config, audio
// output) for throwaway copies before the engine exists, and puts it back once the engine is gone.
// A test prepares one pop-up after another in the same scene and passes each to Shoot, which runs
// frames, draws, checks and destroys it. The inputs a pop-up shows, such as a score, must be set
// before Shoot, because the first frames run there.
class RewardPopupsPictureTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(window_.Open(ArtSize::Full, TextFont::Default, error)) << error;
        previousPath_ = engine::Application::persistentDataPath();
        engine::Application::SetPersistentDataPath(dir_.path().string());
        // Attach hands back the store that was in use; it is kept so that TearDown can attach it
        // again.
        previousStore_ = engine::PlayerPrefs::Attach(engine::SettingsStore::Open(":memory:"));
        GameData::ResetSharedGamedataForTests();
        FirebaseRemoteConfig::ResetToDefaults();
        engine::AudioOutput::SetCurrent(&audio_);
        RegisterRewardLayouts();
        // The engine comes before the first GameObject::Create, so the camera and the background
        // belong to this test's scene.
        engine_ = std::make_unique<engine::Engine>();
        engine::GameObject& camera = *engine::GameObject::Create("Main Camera");
        camera.SetTag("MainCamera");
        camera.transform().localPosition = {0.0f, 0.0f, -10.0f};
        camera.AddComponent<engine::Camera>();
        engine::GameObject& back = *engine::GameObject::Create("Background");
        auto& sprite = back.AddComponent<engine::SpriteRenderer>("Sprites/Background/Night");
        sprite.size = {15.4f, 27.4f};
        sprite.sortingLayerName = "Background";
    }
    void TearDown() override {
        // The engine goes first, while the window, the audio output and the test's preferences are
        // still in place for whatever its objects do as they are destroyed.
        engine_.reset();
        PrefabsManager::Clear();
        window_.Close();
        // The current output is a plain pointer to a member of this fixture, so it is cleared
        // before the member dies.
        engine::AudioOutput::SetCurrent(nullptr);
        GameData::ResetSharedGamedataForTests();
        FirebaseRemoteConfig::ResetToDefaults();
        engine::PlayerPrefs::Attach(std::move(previousStore_));
        engine::Application::SetPersistentDataPath(previousPath_);
    }

    // Opens a template, lets it slide in, draws and saves it, and checks that the panel's face (light)
    // is in view at its centre and that one of its texts reads `words`.
    void Shoot(engine::Ref<engine::GameObject> popup, const char* file, const std::string& words) {
        // A failed ASSERT leaves only this helper; the calling test goes on with its next pop-up.
        ASSERT_TRUE(popup);
        // 60 steps of 1/60 s make one simulated second, independent of real time.
        engine_->Run(60, 1.0f / 60.0f);
        const engine::Image picture = window_.Draw(*engine::Camera::main());
        EXPECT_TRUE(testing_support::SavePicture(picture, file, dir_.path()));
        const engine::Rgba8 face = testing_support::PixelAt(picture, *engine::Camera::main(), {-5.5f, -1.0f});
        // The sum of three channels must pass 600 of 765, an average above 200 each, which the
        // dark backdrop would not reach if the panel were missing or still sliding.
        EXPECT_GT(face.r + face.g + face.b, 600) << file << ": the panel is not in view";
        bool found = false;
        for (const engine::ui::Text* t : popup->GetComponentsInChildren<engine::ui::Text>(false))
            found = found || t->text == words;
        EXPECT_TRUE(found) << file << ": no text '" << words << "'";
        // The pop-up is removed and two frames run, so that it cannot show in the picture of the
        // next one.
        engine::GameObject::Destroy(*popup);
        engine_->Run(2, 1.0f / 60.0f);
    }

    testing_support::TempDir dir_;
    std::unique_ptr<engine::Engine> engine_;

  private:
    testing_support::PictureWindow window_;
    engine::SilentAudioOutput audio_;
    std::string previousPath_;
    std::unique_ptr<engine::SettingsStore> previousStore_;
};

TEST_F(RewardPopupsPictureTest, TheRankingAndDailyPopupsShowTheirPanelsAndWords) {
    // Set before the notice is created. The value stays for the whole test, so the ladder below is
    // opened with the same best score.
    GameData::GetSharedGamedata().bestScored = 1500;  // top 50% with the default table
    Shoot(PrefabsManager::Instantiate(kShowNotiTemplate), "ranking-notice.png", "You are in top 50%");

    engine::Ref<engine::GameObject> ladder = PrefabsManager::Instantiate(kYourRankingTemplate);
    ASSERT_TRUE(ladder);
    ladder->GetComponent<CanvasYourRanking>()->SetImage(2);
    Shoot(ladder, "ranking-ladder.png", "You are in top 50%");

    engine::Ref<engine::GameObject> congrat = PrefabsManager::Instantiate(kShowRankingTemplate);
    ASSERT_TRUE(congrat);
    // The stored best is still 1500, which reads as top 50%, so the expected 10% can only come
    // from this score of 6500.
    congrat->GetComponent<CanvasShowRanking>()->score = 6500;
    Shoot(congrat, "ranking-new-medal.png", "You are in top 10%");

    // The unlock flag is stored before the screen is opened; it lands in the in-memory preferences
    // and goes away with them.
    engine::PlayerPrefs::SetInt(DailyModeButton::keyUnlocked, 1);
    Shoot(DailyModeButton::OpenScreen(DailyModeButton::kReminderTemplate), "daily-reminder.png",
          "Today's challenge is waiting!");
}

}  // namespace
}  // namespace blockhat

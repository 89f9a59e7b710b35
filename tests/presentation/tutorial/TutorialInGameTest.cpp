// The tutorial's switches of the rules pop-ups: their key names and the eight keys it arms.
#include "presentation/tutorial/TutorialInGame.h"

#include "engine/storage/SettingsStore.h"

#include <gtest/gtest.h>

#include <memory>

namespace blockhat {
namespace {

// Each case runs on its own settings store, opened as ":memory:", so the keys it writes never mix
// with another case's. SetUp keeps the store it replaces, because Attach hands that one back, and
// TearDown moves it in again. The cases need this clean start: they check which keys are absent as
// well as which are set.
class TutorialInGameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        previous_ = engine::PlayerPrefs::Attach(engine::SettingsStore::Open(":memory:"));
    }
    void TearDown() override { engine::PlayerPrefs::Attach(std::move(previous_)); }

  private:
    std::unique_ptr<engine::SettingsStore> previous_;
};

// The key is ShowTutorial, the mode's number and True for a hex board or False for a square one,
// so renumbering GameMode would change stored keys.
TEST_F(TutorialInGameTest, TheKeyNamesTheModeNumberAndTheBoardKind) {
    EXPECT_EQ(TutorialInGame::ShowTutorialKey(GameMode::Bomb, false), "ShowTutorial2False");
    EXPECT_EQ(TutorialInGame::ShowTutorialKey(GameMode::CanRotate, true), "ShowTutorial0True");
    EXPECT_EQ(TutorialInGame::ShowTutorialKey(GameMode::TimeMode, false), "ShowTutorial6False");
}

TEST_F(TutorialInGameTest, EnablingArmsExactlyTheEightRulesKeys) {
    TutorialInGame::EnableShowTutorial();
    const char* armed[] = {"ShowTutorial1False", "ShowTutorial2False", "ShowTutorial3False",
                           "ShowTutorial4False", "ShowTutorial0True",  "ShowTutorial1True",
                           "ShowTutorial2True",  "ShowTutorial3True"};
    // A missing key reads as the default 0, so it fails here just as a disarmed one does.
    for (const char* key : armed) EXPECT_EQ(engine::PlayerPrefs::GetInt(key, 0), 1) << key;
    // Square rotate (the game right after the tutorial), the timed modes and the hex double cross stay off.
    const char* off[] = {"ShowTutorial0False", "ShowTutorial5False", "ShowTutorial6False",
                         "ShowTutorial4True",  "ShowTutorial5True",  "ShowTutorial6True"};
    // HasKey is stricter than reading a value: a key stored as 0 would fail too.
    for (const char* key : off) EXPECT_FALSE(engine::PlayerPrefs::HasKey(key)) << key;
}

TEST_F(TutorialInGameTest, ReplayingTheTutorialArmsTheKeysAgain) {
    TutorialInGame::EnableShowTutorial();
    // 0 disarms the key, so enabling has to overwrite existing values, not just add missing ones.
    engine::PlayerPrefs::SetInt("ShowTutorial2False", 0);
    TutorialInGame::EnableShowTutorial();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("ShowTutorial2False", 0), 1);
}

}  // namespace
}  // namespace blockhat

// The settings panel and the skin picker: each switch changes and stores its setting at once and logs
// its button press; the auto-claim toggle reaches the hat award; the picker stores the chosen skin of
// each board kind; and the menu's day/night button.
#include "../../core/GameControllerTestFixture.h"

#include <mutex>

#include "engine/render/ResourceRegistry.h"
#include "engine/render/SilentAudioOutput.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Toggle.h"
#include "hex/HexSkin.h"
#include "persistence/GPG_CloudSaveSystem.h"
#include "persistence/GamesServiceSaveStore.h"
#include "persistence/SaveLoad.h"
#include "presentation/art/ArtCatalog.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/theme/ThemeModeController.h"
#include "rewards/RewardFeedback.h"
#include "screens/PrefabsManager.h"
#include "screens/settings/ButtonToggle.h"
#include "screens/settings/ButtonToogleDayNight.h"
#include "screens/settings/CanvasMainMenuSettings.h"
#include "screens/settings/CanvasSelectSkin.h"
#include "screens/settings/SettingsLayouts.h"
#include "screens/settings/SoundMusicToogle.h"
#include "services/FirebaseTracker.h"
#include "services/JsonLinesEventSink.h"
#include "services/LocalGamesService.h"
#include "services/VersionConfig.h"

namespace blockhat::test {
namespace {

// Keeps the names of the pressed buttons.
class PressedButtons : public EventSink {
  public:
    // Keeps the values of the "ButtonName" parameters and drops the rest of the record. std::get
    // throws if such a value is not a string. The lock lets records arrive on another thread than
    // the one that asks.
    void Record(EventRecord record) override {
        const std::lock_guard lock(mutex_);
        for (const EventParameter& p : record.parameters)
            if (p.name == "ButtonName") names_.push_back(std::get<std::string>(p.value));
    }
    // Answers whether the name was seen since the fixture was set up. The list is never cleared,
    // so a second press of the same name cannot be told from the first.
    [[nodiscard]] bool Has(const std::string& name) const {
        const std::lock_guard lock(mutex_);
        return std::find(names_.begin(), names_.end(), name) != names_.end();
    }

  private:
    // Mutable because the const Has must lock it too.
    mutable std::mutex mutex_;
    std::vector<std::string> names_;
};

// Registers a blank 4x4 image for each catalog sprite whose path starts with "Skin Shape/", so the
// skins can be found by name without loading any art. rfind with position 0 is a starts-with test:
// "Sprites/Panel/Light" is left out.
void RegisterSkinsOfTheCatalog() {
    for (const art::SpriteSpec& spec : art::ArtCatalog::Sprites())
        if (spec.path.rfind("Skin Shape/", 0) == 0)
            engine::ResourceRegistry::Shared().RegisterSprite(spec.path, engine::Image(4, 4),
                                                              engine::SpriteInfo{});
}

// Sets up a bare scene with a camera, the audio manager and the theme, but no panel; each test
// opens the screen it needs. The cloud-save tests and the main menu test build on the same setup.
class SettingsScreensTest : public GameSceneTest {
  protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        engine::AudioOutput::SetCurrent(&silent);
        FirebaseTracker::SetAnalyticsSink(pressed);
        // Emptied first, so that the skins found do not depend on what an earlier test registered.
        // The sprites are in place before ThemeModeController::Setup runs below.
        engine::ResourceRegistry::Shared().Clear();
        RegisterSkinsOfTheCatalog();
        ThemeModeController::Reset();
        AudioManager::ResetForTests();
        RegisterSettingsLayouts();
        // The empty scene comes before the camera and the audio manager, which are then created
        // inside it.
        StartEmptyScene();
        engine::GameObject& cameraObject = *engine::GameObject::Create("Main Camera");
        cameraObject.SetTag("MainCamera");
        cameraObject.AddComponent<engine::Camera>();
        // No test starts the music itself; those that expect it to be playing rely on this object
        // being in the scene.
        engine::GameObject::Create(std::string(AudioManager::kObjectName))->AddComponent<AudioManager>();
        ThemeModeController::Setup();
        Frames(1);
    }
    void TearDown() override {
        ThemeModeController::Reset();
        AudioManager::ResetForTests();
        // A new sink takes the place of the recorder, so later events no longer reach this
        // fixture's list.
        FirebaseTracker::SetAnalyticsSink(std::make_shared<JsonLinesEventSink>("analytics", ""));
        engine::ResourceRegistry::Shared().Clear();
        GameSceneTest::TearDown();
    }
    // Counts the audio calls since setup that begin with the prefix. Trailing details such as the
    // volume are ignored: "effect Sounds/drop" also matches "effect Sounds/drop 1.00".
    [[nodiscard]] int Count(std::string_view prefix) const {
        const auto calls = silent.calls();
        return static_cast<int>(std::count_if(calls.begin(), calls.end(),
                                              [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
    }
    // Creates a new panel on each call, runs 30 frames so that it is in place, and returns the
    // component found inside it. The reference is good only while that panel exists.
    SoundMusicToogle& OpenSettings() {
        engine::Ref<engine::GameObject> root = PrefabsManager::Instantiate(CanvasMainMenuSettings::kTemplate);
        EXPECT_TRUE(root);
        Frames(30);
        return *root->GetComponentInChildren<SoundMusicToogle>();
    }
    // The settings record as the next launch reads it.
    static GameData Stored() { return SaveLoad::LoadGame().value_or(GameData()); }

    engine::SilentAudioOutput silent;
    // Shared, because the tracker is given the same sink that the tests query.
    std::shared_ptr<PressedButtons> pressed = std::make_shared<PressedButtons>();
};

TEST_F(SettingsScreensTest, SoundOffIsStoredAtOnceAndSilencesEffectsButNotTheMusic) {
    SoundMusicToogle& panel = OpenSettings();
    EXPECT_EQ(panel.textSound->text, "ON");
    panel.buttonSound->SimulateClick();
    EXPECT_TRUE(GameData::GetSharedGamedata().isSoundOff);
    // Stored() loads the record again through SaveLoad, so this proves the click saved it and did
    // not only change the shared object in memory.
    EXPECT_TRUE(Stored().isSoundOff);
    EXPECT_EQ(panel.textSound->text, "OFF");
    EXPECT_EQ(panel.imgButtonToogleSound->sprite, panel.spriteSoundOff);
    EXPECT_TRUE(pressed->Has("toggle_sound"));
    // Played after the switch, so a count of zero shows the effect was held back before it reached
    // the output.
    AudioManager::PlaySound("Sounds/drop");
    EXPECT_EQ(Count("effect Sounds/drop"), 0);
    EXPECT_TRUE(AudioManager::musicPlaying());
    EXPECT_EQ(Count("stop music"), 0);
}

TEST_F(SettingsScreensTest, MusicOffStopsTheMusicAndTheBirdSongAndIsStored) {
    SoundMusicToogle& panel = OpenSettings();
    // Without this precondition, the check that the click stops the music would also pass if it
    // had never started.
    ASSERT_TRUE(AudioManager::musicPlaying());
    panel.buttonMusic->SimulateClick();
    EXPECT_FALSE(AudioManager::musicPlaying());
    // Exactly one stop each for the music and the ambient sound; a repeated stop fails as well.
    EXPECT_EQ(Count("stop music"), 1);
    EXPECT_EQ(Count("stop ambient"), 1);
    EXPECT_TRUE(Stored().isMusicOff);
    EXPECT_EQ(panel.imgButtonToogleMusic->sprite, panel.spriteMusicOff);
    EXPECT_TRUE(pressed->Has("toggle_music"));
    // The second click must both restart the music and store the setting as on again.
    panel.buttonMusic->SimulateClick();
    EXPECT_TRUE(AudioManager::musicPlaying());
    EXPECT_FALSE(Stored().isMusicOff);
}

TEST_F(SettingsScreensTest, HapticsOffIsStoredAndLogged) {
    OpenSettings();
    // The haptics button is reached by its object name, so the returned panel is not needed;
    // renaming the object breaks this lookup.
    engine::GameObject* button = engine::GameObject::Find("ButtonVibration").get();
    ASSERT_NE(button, nullptr);
    auto* vibration = button->GetComponent<ButtonVibration>();
    ASSERT_NE(vibration, nullptr);
    EXPECT_EQ(vibration->stateText->text, "ON");
    button->GetComponent<engine::ui::Button>()->SimulateClick();
    EXPECT_TRUE(GameData::GetSharedGamedata().isVibrationOff);
    EXPECT_TRUE(Stored().isVibrationOff);
    EXPECT_EQ(vibration->icon->sprite, "Sprites/Icon/VibrationOff");
    EXPECT_EQ(vibration->stateText->text, "OFF");
    // Unlike sound and music, which log one "toggle_" name, this button logs the state it switched
    // to, so both directions are checked.
    EXPECT_TRUE(pressed->Has("vibrate_off"));
    button->GetComponent<engine::ui::Button>()->SimulateClick();
    EXPECT_TRUE(pressed->Has("vibrate_on"));
    EXPECT_FALSE(Stored().isVibrationOff);
}

// Follows one setting through four views: the toggle, its label, the stored number and
// AutoClaimSettingOn, which must agree after each click.
TEST_F(SettingsScreensTest, TheAutoClaimToggleIsStoredAndTheHatAwardReadsIt) {
    SoundMusicToogle& panel = OpenSettings();
    // Nothing has been stored yet in this test, so this is the default: off.
    EXPECT_FALSE(panel.toggleAutoClaim->isOn());
    EXPECT_FALSE(AutoClaimSettingOn());
    ASSERT_TRUE(panel.textAutoClaim);
    EXPECT_EQ(panel.textAutoClaim->text, "OFF");
    panel.toggleAutoClaim->SimulateClick();
    EXPECT_EQ(panel.textAutoClaim->text, "ON");
    EXPECT_EQ(engine::PlayerPrefs::GetInt(SoundMusicToogle::keyAutoClaim), 1);
    EXPECT_TRUE(SoundMusicToogle::GetAutoClaim());
    EXPECT_TRUE(AutoClaimSettingOn());
    panel.toggleAutoClaim->SimulateClick();
    // Switching off stores 0, which must read as off just as the missing key did.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(SoundMusicToogle::keyAutoClaim), 0);
    EXPECT_FALSE(AutoClaimSettingOn());
    // A stored value shows on the next opening.
    engine::PlayerPrefs::SetInt(SoundMusicToogle::keyAutoClaim, 3);
    // A second panel is opened to read the preference afresh. The stored 3 must show as on, so
    // values other than 1 count as on too.
    EXPECT_TRUE(OpenSettings().toggleAutoClaim->isOn());
}

// The stored value flips on each click whether or not the day can be shown: 0 to 1 with the switch
// off (the picture stays night), then with it on 1 to 0 and 0 to 1, where the day picture appears
// at last.
TEST_F(SettingsScreensTest, TheThemeButtonFlipsTheStoredThemeAndTheDayShowsOnlyWithTheSwitch) {
    SoundMusicToogle& panel = OpenSettings();
    EXPECT_EQ(panel.imgButtonToogleDayNight->sprite, panel.spriteNight);
    panel.buttonDayNight->SimulateClick();
    EXPECT_EQ(engine::PlayerPrefs::GetInt(ThemeModeController::keyIsDayMode), 1);
    EXPECT_EQ(panel.imgButtonToogleDayNight->sprite, panel.spriteNight) << "the switch is off";
    EXPECT_TRUE(pressed->Has("toggle_day_night"));
    ThemeModeController::changeSkin = true;
    panel.buttonDayNight->SimulateClick();  // back to 0: night
    panel.buttonDayNight->SimulateClick();  // day
    EXPECT_EQ(panel.imgButtonToogleDayNight->sprite, panel.spriteDay);
    // The button's own picture is right as soon as the click returns; the panel's background is
    // checked after two more frames.
    Frames(2);
    // The panel follows the theme.
    auto* panelImage = panel.gameObject().GetComponent<engine::ui::Image>();
    EXPECT_EQ(panelImage->sprite, "Sprites/Panel/Light");
}

TEST_F(SettingsScreensTest, ThePickerStoresTheSkinOfEachRowAndMarksIt) {
    ASSERT_TRUE(PrefabsManager::Has(CanvasSelectSkin::kTemplate));
    engine::Ref<engine::GameObject> root = PrefabsManager::Instantiate(CanvasSelectSkin::kTemplate);
    Frames(30);
    CanvasSelectSkin* picker = root->GetComponent<CanvasSelectSkin>();
    // One button for each skin in both rows, so an index in a row is also the skin number that
    // gets stored.
    ASSERT_EQ(static_cast<int>(picker->buttons.size()), ThemeModeController::nSkinSquare);
    ASSERT_EQ(static_cast<int>(picker->buttonsHex.size()), ThemeModeController::nSkinHex);
    // The test goes on to use button 1 of the square row, so at least two skins must exist.
    ASSERT_GE(ThemeModeController::nSkinSquare, 2);
    // Reads the tint of the first Image found under the button, which tells the chosen skin from
    // the others: red 100/255 (about 0.39) when chosen, 160/255 (about 0.63) when not.
    const auto frame = [](const engine::Ref<engine::ui::Button>& b) {
        return b->gameObject().GetComponentInChildren<engine::ui::Image>(true)->color;
    };
    EXPECT_NEAR(frame(picker->buttons[0]).r, 100.0f / 255.0f, 1e-6f);
    EXPECT_NEAR(frame(picker->buttons[1]).r, 160.0f / 255.0f, 1e-6f);
    // A missing mark counts as unmarked, the same as one that is present but inactive.
    const auto marked = [](const engine::Ref<engine::ui::Button>& b) {
        const engine::Transform* mark = b->transform().Find(CanvasSelectSkin::kChosenMarkName);
        return mark != nullptr && mark->gameObject().activeSelf();
    };
    EXPECT_TRUE(marked(picker->buttons[0])) << "the chosen skin carries the check mark";
    EXPECT_FALSE(marked(picker->buttons[1]));
    // Square skin 1 with the switch off: stored, but square cells keep skin 0.
    picker->buttons[1]->SimulateClick();
    // The choice and its marking change at once, while SquareSkin::skinIndex below stays 0: what
    // is stored and what is drawn are separate.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(ThemeModeController::keySkinIndex), 1);
    EXPECT_NEAR(frame(picker->buttons[1]).r, 100.0f / 255.0f, 1e-6f);
    EXPECT_NEAR(frame(picker->buttons[0]).r, 160.0f / 255.0f, 1e-6f);
    EXPECT_TRUE(marked(picker->buttons[1]));
    EXPECT_FALSE(marked(picker->buttons[0]));
    EXPECT_EQ(SquareSkin::skinIndex, 0);
    EXPECT_TRUE(pressed->Has("skin_change"));
    // The hex row's choice is stored and honoured from the next load of the skins.
    picker->buttonsHex[1]->SimulateClick();
    EXPECT_EQ(engine::PlayerPrefs::GetInt(ThemeModeController::keySkinIndexHex), 1);
    // Reset and Setup stand in for a new launch: the indices are worked out again from the stored
    // preferences. Both rows hold 1 now, yet only the hex skin takes it while the switch is off.
    ThemeModeController::Reset();
    ThemeModeController::Setup();
    EXPECT_EQ(HexSkin::skinIndex, 1);
    EXPECT_EQ(SquareSkin::skinIndex, 0);
    // Back removes the picker.
    picker->buttonBack->SimulateClick();
    Frames(60);
    // The reference reads as empty once the object is destroyed, so it can be tested here without
    // touching a dead object.
    EXPECT_FALSE(root);
}

// The logged word is the theme that results, not the stored number. The first click stores 1 but
// logs False because the switch is off; with it on, the next click stores 0 and the last stores 1
// and logs True.
TEST_F(SettingsScreensTest, TheMenusDayNightButtonLogsTheResult) {
    engine::GameObject& slot = *engine::GameObject::Create("SlotDayNight");
    ButtonToogleDayNight& button = FillSlotDayNight(slot);
    Frames(1);
    EXPECT_EQ(button.icon->sprite, button.spriteNight);
    button.gameObject().GetComponent<engine::ui::Button>()->SimulateClick();
    EXPECT_TRUE(pressed->Has("home_skin_day_False")) << "the switch keeps the night";
    ThemeModeController::changeSkin = true;
    button.gameObject().GetComponent<engine::ui::Button>()->SimulateClick();  // stored 0 again
    button.gameObject().GetComponent<engine::ui::Button>()->SimulateClick();
    EXPECT_TRUE(pressed->Has("home_skin_day_True"));
    EXPECT_EQ(button.icon->sprite, button.spriteDay);
}

}  // namespace
}  // namespace blockhat::test

namespace blockhat::test {
namespace {

// The cloud copy of the settings: with the build switch on, a switch of sound or music writes the
// record's block to the games service's saved game "game_data".
class SettingsCloudSaveTest : public SettingsScreensTest {
  protected:
    // Adds a local games service behind the cloud save system, with its database in memory and its
    // saved games in a temporary folder. Nobody is signed in yet; tests that need a player call
    // SignIn.
    void SetUp() override {
        SettingsScreensTest::SetUp();
        LocalGamesService::Options options;
        options.databasePath = ":memory:";
        options.savedGamesFolder = (cloudDir.path() / "saved_games").string();
        // Posted tasks run on the spot, so results are there when a call returns and the tests
        // need no waiting or extra frames.
        options.postToMainThread = [](std::function<void()> task) { task(); };
        games = std::shared_ptr<LocalGamesService>(LocalGamesService::Open(options));
        ASSERT_TRUE(games);
        GPG_CloudSaveSystem::Instance().SetStore(std::make_shared<GamesServiceSaveStore>(games));
    }
    // The save system is a singleton, so its switch goes back to the build's value and its store
    // is detached before the next test.
    void TearDown() override {
        GPG_CloudSaveSystem::Instance().saveGameData = VersionConfig::SAVE_GAME_DATA;
        GPG_CloudSaveSystem::Instance().SetStore(nullptr);
        SettingsScreensTest::TearDown();
    }
    // The callback writes to a local by reference, which works because it has already run when
    // Authenticate returns. With a delayed callback the ASSERT would see false.
    void SignIn() {
        bool signedIn = false;
        games->Authenticate([&](bool ok) { signedIn = ok; });
        ASSERT_TRUE(signedIn);
    }

    // Declared before the service, so it is destroyed after it and the folder outlives the object
    // that writes there.
    testing_support::TempDir cloudDir;
    std::shared_ptr<LocalGamesService> games;
};

TEST_F(SettingsCloudSaveTest, WithTheSwitchOffNothingIsWrittenOrLogged) {
    // Signed in on purpose: the switch is then the one thing that holds the save back. The absent
    // "Not authenticated!" shows that the sign-in is not even asked about while the switch is off.
    SignIn();
    GPG_CloudSaveSystem::Instance().saveGameData = false;
    OpenSettings().buttonMusic->SimulateClick();
    EXPECT_FALSE(games->ReadSavedGame(GPG_CloudSaveSystem::m_saveName));
    EXPECT_FALSE(log.Contains("Saving progress to the cloud"));
    EXPECT_FALSE(log.Contains("Not authenticated!"));
}

TEST_F(SettingsCloudSaveTest, WithTheSwitchOnButNobodySignedInNothingIsSent) {
    GPG_CloudSaveSystem::Instance().saveGameData = true;
    OpenSettings().buttonSound->SimulateClick();
    // The message proves that the click did reach the save system and was turned away there, so
    // the empty result below is not just a save that was never tried.
    EXPECT_TRUE(log.Contains("Not authenticated!"));
    EXPECT_FALSE(games->ReadSavedGame(GPG_CloudSaveSystem::m_saveName));
}

TEST_F(SettingsCloudSaveTest, WithTheSwitchOnASoundOrMusicChangeIsWrittenAndReadsBack) {
    SignIn();
    GPG_CloudSaveSystem::Instance().saveGameData = true;
    SoundMusicToogle& panel = OpenSettings();
    panel.buttonSound->SimulateClick();
    std::optional<std::vector<std::uint8_t>> block = games->ReadSavedGame(GPG_CloudSaveSystem::m_saveName);
    ASSERT_TRUE(block);
    // The size is asserted before the first four bytes are sliced off, so a short block stops the
    // test instead of being read past its end.
    ASSERT_EQ(block->size(), GameData::kBlockSize);
    EXPECT_EQ((std::vector<std::uint8_t>(block->begin(), block->begin() + 4)),
              (std::vector<std::uint8_t>{0x61, 0x2A, 0x09, 0x00}));
    // The block is parsed back into a record: the clicked setting changed and its neighbour did
    // not.
    EXPECT_TRUE(GameData(*block).isSoundOff);
    EXPECT_FALSE(GameData(*block).isMusicOff);
    EXPECT_TRUE(log.Contains("Game game_data written"));
    panel.buttonMusic->SimulateClick();
    // Read again, because the block held so far is a copy from before the second click.
    block = games->ReadSavedGame(GPG_CloudSaveSystem::m_saveName);
    ASSERT_TRUE(block);
    EXPECT_TRUE(GameData(*block).isMusicOff);
}

}  // namespace
}  // namespace blockhat::test

#include "engine/SceneManager.h"
#include "screens/MainMenuSceneBuilder.h"
#include "screens/SceneRegistry.h"

namespace blockhat::test {
namespace {

// The menu's palette button opens the skin picker, its settings pop-up's "Settings" entry the settings
// panel, and its day/night slot holds the day/night button.
TEST_F(SettingsScreensTest, TheMainMenuReachesThePickerAndThePanel) {
    // The settings fixture registers no scenes, so this test adds them itself and takes them out
    // at its end.
    RegisterGameScenes();
    // Starts over without the fixture's camera and audio object, so the menu builds into an empty
    // scene.
    StartEmptyScene();
    (void)BuildMainMenuScene();
    Frames(30);
    engine::GameObject* slot = engine::GameObject::Find("SlotDayNight").get();
    ASSERT_NE(slot, nullptr);
    EXPECT_NE(slot->GetComponentInChildren<ButtonToogleDayNight>(), nullptr);

    // Despite its name, "ButtonSettings" opens the skin picker; the settings panel is reached
    // through "ButtonMoreSettings" below.
    engine::GameObject::Find("ButtonSettings")->GetComponent<engine::ui::Button>()->SimulateClick();
    Frames(30);
    EXPECT_TRUE(engine::GameObject::Find(std::string(CanvasSelectSkin::kTemplate)));

    engine::GameObject::Find("ButtonMoreSettings")->GetComponent<engine::ui::Button>()->SimulateClick();
    Frames(30);
    // Looked up only after the pop-up has had its frames, since this entry belongs to the pop-up
    // opened by the click above.
    engine::GameObject* open = engine::GameObject::Find("ButtonOpenSettings").get();
    ASSERT_NE(open, nullptr);
    open->GetComponent<engine::ui::Button>()->SimulateClick();
    Frames(30);
    EXPECT_TRUE(engine::GameObject::Find(std::string(CanvasMainMenuSettings::kTemplate)));
    engine::SceneManager::Unregister("MainMenuScene");
    engine::SceneManager::Unregister("GameScene");
    engine::SceneManager::Reset();
}

}  // namespace
}  // namespace blockhat::test

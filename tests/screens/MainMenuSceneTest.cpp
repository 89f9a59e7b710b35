// The main menu: its slots, what each button opens or starts, and the press names it logs.
#include "MenuTestFixture.h"

#include "rewards/DailyModeButton.h"
#include "screens/CanvasMainMenuPopUp.h"
#include "screens/MainMenuSlots.h"

namespace blockhat::test {
namespace {

using MainMenuSceneTest = MenuTest;

// Drives the real menu by pressing buttons by object name, then reads the outcome from the scene
// tree, the pending scene name, the game's static settings, the opened links and the log of
// presses. A pending scene name means a game was started; an empty one means the press stayed in
// the menu. Several results arrive over time, so tests advance frames or seconds before checking
// them. Board settings, the selection flag and registered templates are static state, so tests set
// the values they depend on themselves.
TEST_F(MainMenuSceneTest, TheShareRowIsCentredUnlessTheNewGameButtonIsBesideIt) {
    OpenMenu();
    Seconds(0.5f);
    engine::GameObject* row = engine::GameObject::Find("ShareButtons").get();
    engine::GameObject* slot = engine::GameObject::Find(kSlotNewGame.name).get();
    ASSERT_NE(row, nullptr);
    ASSERT_NE(slot, nullptr);
    // The button is looked up under its slot and is found even though it is hidden, as the
    // assertion below confirms.
    engine::Transform* button = slot->transform().Find("ButtonShowNewGame");
    ASSERT_NE(button, nullptr);
    engine::GameObject* newGame = &button->gameObject();
    // No promoted game is configured here, so its button is hidden and the row takes the middle.
    ASSERT_FALSE(newGame->activeInHierarchy());
    EXPECT_NEAR(row->transform().position().x, 0.0f, 1e-4f);
    // Switching the button on by hand stands in for a configured promotion. The row needs a frame
    // to react, and switching it off again shows that the row keeps following the button instead
    // of being placed once at the start.
    newGame->SetActive(true);
    Frames(1);
    EXPECT_NEAR(row->transform().position().x, kSlotShare.at.x, 1e-4f);
    newGame->SetActive(false);
    Frames(1);
    EXPECT_NEAR(row->transform().position().x, 0.0f, 1e-4f);
}

TEST_F(MainMenuSceneTest, EverySlotIsPlacedAndTheFilledOnesHoldTheirButtons) {
    OpenMenu();
    for (const MenuSlot& slot :
         {kSlotDailyMode, kSlotGift, kSlotGiftVideo, kSlotDayNight, kSlotNewGame, kSlotShare}) {
        SCOPED_TRACE(std::string(slot.name));
        engine::GameObject* object = engine::GameObject::Find(slot.name).get();
        ASSERT_NE(object, nullptr);
        // This is the slot's own place. The share slot stays at its position even while the row
        // inside it is moved to the middle.
        EXPECT_NEAR(object->transform().position().x, slot.at.x, 1e-4f);
        EXPECT_NEAR(object->transform().position().y, slot.at.y, 1e-4f);
        // Every slot is filled by now: the daily, gift, day/night, new-game and share buttons.
        const bool filled = slot.name == kSlotDailyMode.name || slot.name == kSlotGift.name ||
                            slot.name == kSlotGiftVideo.name || slot.name == kSlotDayNight.name ||
                            slot.name == kSlotNewGame.name || slot.name == kSlotShare.name;
        // Hidden children count too: the new-game slot passes although its button is not shown.
        EXPECT_EQ(object->transform().childCount() > 0, filled);
    }
    EXPECT_TRUE(engine::GameObject::Find("ButtonShareFB"));
    EXPECT_TRUE(engine::GameObject::Find("ButtonShareTwitter"));
    engine::GameObject* daily = engine::GameObject::Find("DailyModeButton").get();
    ASSERT_NE(daily, nullptr);
    EXPECT_NE(daily->GetComponent<DailyModeButton>(), nullptr);
    // Locked: a press tells how to unlock it and starts nothing.
    Press("DailyModeButton");
    EXPECT_TRUE(engine::GameObject::Find("MessageDailyModeLocked"));
    EXPECT_FALSE(engine::SceneManager::pendingSceneName());
    // The message is not dismissed by the test; it has to go away by itself within these three
    // seconds.
    Seconds(3.0f);
    EXPECT_FALSE(engine::GameObject::Find("MessageDailyModeLocked"));
}

// One button and the state its press must leave behind. The last field lists only the names this
// press adds to the log, and it is empty for buttons that log none.
struct StartCase {
    const char* button;
    GameMode mode;
    int boardSize;
    bool tutorial;
    std::vector<std::string> presses;
};

TEST_F(MainMenuSceneTest, ThePlayButtonsStartTheirGameOnTheRightBoardOnce) {
    const StartCase cases[] = {
        {"ButtonPlayNow", GameMode::Classic, 10, false, {}},
        {"ButtonPlayDoubleCross", GameMode::DoubleCross, 7, false, {"home_play_double_cross"}},
        {"ButtonShowTutorial", GameMode::Classic, 10, true, {}},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.button);
        // No case expects a board of 3 or a hex game, so the checks pass only if the press itself
        // writes the size and clears the flag. The double cross case, for example, must turn 3
        // into 7.
        Board::matrixWidth = Board::matrixHeight = 3;
        GameController::isHex = true;
        OpenMenu();
        // The log's length is taken before the press so that the check below compares only the
        // names added after it, whatever earlier cases left there.
        const std::size_t before = Presses().size();
        Press(c.button);
        EXPECT_FALSE(GameController::isHex);
        EXPECT_EQ(GameController::gameMode, c.mode);
        EXPECT_EQ(GameController::isTutorialStatic, c.tutorial);
        EXPECT_EQ(Board::matrixWidth, c.boardSize);
        EXPECT_EQ(Board::matrixHeight, c.boardSize);
        // The tutorial game has a scene of its own.
        EXPECT_EQ(engine::SceneManager::pendingSceneName(),
                  std::optional<std::string>(c.tutorial ? "TutorialScene" : "GameScene"));
        const std::vector<std::string> all = Presses();
        EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<long>(before), all.end()), c.presses);
        // The menu is covered while the game starts: no second press gets through.
        EXPECT_TRUE(engine::GameObject::Find("PanelDisable"));
        Kill();
    }
    // The analytics event has a name of its own, with "click" in it, separate from the
    // "home_play_double_cross" in the press log.
    EXPECT_TRUE(analytics->HasEvent("home_click_play_double_cross"));
}

TEST_F(MainMenuSceneTest, TheSquareAndHexButtonsOpenTheModeSelectionWithThatBoardInFront) {
    OpenMenu();
    Press("ButtonPlay");
    ASSERT_TRUE(CanvasSelectMode2In1::instance);
    EXPECT_FALSE(CanvasSelectMode2In1::instance->isHex);
    // One selection at a time.
    Press("ButtonPlayHex");
    // The press is ignored because a selection is already open, but it is still logged. That is
    // why "home_play_hex" appears twice in the list below although the hex selection opens once.
    EXPECT_FALSE(CanvasSelectMode2In1::instance->isHex);
    CanvasSelectMode2In1::instance->Close();
    // Closing takes some time, and a new selection can open only after the old instance is gone.
    Seconds(1.0f);
    EXPECT_FALSE(CanvasSelectMode2In1::instance);
    Press("ButtonPlayHex");
    ASSERT_TRUE(CanvasSelectMode2In1::instance);
    EXPECT_TRUE(CanvasSelectMode2In1::instance->isHex);
    EXPECT_EQ(Presses(), (std::vector<std::string>{"home_play_1010", "home_play_hex", "home_play_hex"}));
    EXPECT_FALSE(engine::SceneManager::pendingSceneName());
}

TEST_F(MainMenuSceneTest, SettingsOpenTheSkinPickerAndTheSettingsPopUpByTemplateName) {
    OpenMenu();
    // Without the settings screens in the build the buttons only log.
    PrefabsManager::Unregister("CanvasSelectSkin");
    PrefabsManager::Unregister("CanvasMainMenuSettings");
    {
        // The capture lives in its own block, so it covers this one press and ends before the
        // template is registered.
        engine::LogCapture captured;
        Press("ButtonSettings");
        EXPECT_TRUE(captured.Contains("no skin picker 'CanvasSelectSkin'"));
    }
    // The template name and the created object's name differ, so finding "SkinPicker" proves that
    // the button went through the registered template.
    PrefabsManager::Register("CanvasSelectSkin", [](engine::GameObject* parent) {
        return engine::GameObject::Create("SkinPicker", parent);
    });
    Press("ButtonSettings");
    EXPECT_TRUE(engine::GameObject::Find("SkinPicker"));

    Press("ButtonMoreSettings");
    // Twenty frames let the growing panel reach its full scale of 1 before it is measured.
    Frames(20);
    ASSERT_TRUE(CanvasMainMenuPopUp::instance);
    // Its panel hangs under the settings button and has grown to full size.
    const engine::GameObject* panel = CanvasMainMenuPopUp::instance->panelButtonsObj.get();
    EXPECT_NEAR(panel->transform().localScale.x, 1.0f, 1e-4f);
    EXPECT_LT(panel->transform().position().y,
              engine::GameObject::Find("ButtonSettings")->transform().position().y);
    {
        engine::LogCapture captured;
        Press("ButtonOpenSettings");
        EXPECT_TRUE(captured.Contains("no settings panel 'CanvasMainMenuSettings'"));
    }
    PrefabsManager::Register("CanvasMainMenuSettings", [](engine::GameObject* parent) {
        return engine::GameObject::Create("SettingsPanel", parent);
    });
    Press("ButtonOpenSettings");
    EXPECT_TRUE(engine::GameObject::Find("SettingsPanel"));
    Press("ButtonClose");
    Frames(20);
    EXPECT_FALSE(CanvasMainMenuPopUp::instance);
    // Six buttons were pressed in this test, but only three of the presses leave a name in the
    // log.
    EXPECT_EQ(Presses(), (std::vector<std::string>{"home_settings", "home_settings", "home_settings"}));
}

TEST_F(MainMenuSceneTest, RateOpensTheStorePageAndCountsThePlayerAsHavingRated) {
    OpenMenu();
    Press("ButtonRate");
    // Exactly one link must have been opened, and the assertion also guards the access to the
    // first element below.
    ASSERT_EQ(opener->opened.size(), 1u);
    EXPECT_EQ(opener->opened[0], "market://details?id=com.blockhat.puzzle");
    EXPECT_TRUE(GlobalServices::DidRate());
    EXPECT_FALSE(GlobalServices::shareInstance->canShowInterstitial)
        << "the next return is one the game caused";
    EXPECT_EQ(Presses(), std::vector<std::string>{"home_rate"});
}

TEST_F(MainMenuSceneTest, EmailOpensAMailToTheSupportAddressWithAnEscapedSubjectAndBody) {
    GlobalServices::SetUserID("player42");
    OpenMenu();
    Press("ButtonEmail");
    // The id is cleared before the first assertion that can end the test, so a failure below
    // cannot leave "player42" behind for later tests. The mail text is already built by then.
    GlobalServices::SetUserID(std::nullopt);
    ASSERT_EQ(opener->opened.size(), 1u);
    const std::string& mail = opener->opened[0];
    std::string breaks;
    // Each line break is an escaped carriage return and line feed, six characters long, so the
    // body must open with 150 characters of breaks.
    for (int i = 0; i < 25; ++i) breaks += "%0D%0A";
    EXPECT_TRUE(mail.starts_with("mailto:support@blockhat.example?subject=Blockhat&body=" + breaks)) << mail;
    EXPECT_TRUE(mail.ends_with("%0D%0Aplayer42")) << mail;
    // A plus sign stands for a space only in form encoding. In a mailto link it would stay a
    // literal plus, so spaces must be percent-escaped.
    EXPECT_EQ(mail.find('+'), std::string::npos);
    EXPECT_EQ(mail.find(' '), std::string::npos);
    EXPECT_EQ(Presses(), std::vector<std::string>{"home_email"});
}

TEST_F(MainMenuSceneTest, TheVideoButtonHidesWithoutAVideoAndLeaderboardsSayWhenThereIsNoService) {
    CanvasMainMenu& menu = OpenMenu();
    EXPECT_FALSE(menu.buttonWatchAd->activeSelf());
    // The capture starts after the menu has opened, so the message has to come from the press and
    // not from the menu's start.
    engine::LogCapture captured;
    Press("ButtonLeader");
    EXPECT_TRUE(captured.Contains("no games service"));
    EXPECT_EQ(Presses(), std::vector<std::string>{"home_leaderboard"});
}

TEST_F(MainMenuSceneTest, AMenuAskedToShowTheModesOpensTheSquareSelectionShortlyAfterItStarts) {
    // The request is static and set before the menu exists. The menu clears it as it starts, so a
    // later menu does not open the selection again.
    CanvasMainMenu::showSelectModes = true;
    OpenMenu();
    EXPECT_FALSE(CanvasMainMenu::showSelectModes);
    EXPECT_FALSE(CanvasSelectMode2In1::instance);
    // The selection is still closed right after the start and must open within this 0.6 seconds.
    Seconds(0.6f);
    ASSERT_TRUE(CanvasSelectMode2In1::instance);
    EXPECT_FALSE(CanvasSelectMode2In1::instance->isHex);
}

}  // namespace
}  // namespace blockhat::test

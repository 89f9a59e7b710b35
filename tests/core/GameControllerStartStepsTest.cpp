// The start steps around the game: the rules pop-ups armed by the tutorial, and the lost-score restore at
// the start and on restart.
#include "GameControllerTestFixture.h"

#include "core/Scoring.h"
#include "engine/World.h"
#include "presentation/tutorial/TutorialInGame.h"
#include "rewards/LostScoreManager.h"
#include "screens/CanvasPause.h"
#include "screens/CanvasPopupConfirm.h"
#include "screens/CanvasTutorial.h"
#include "screens/CanvasTutorialBuilder.h"
#include "screens/PrefabsManager.h"

#include <fmt/format.h>

#include <algorithm>

namespace blockhat::test {
namespace {

// The pop-ups slide in over 0.3 s; half a second later they are in place.
constexpr float kPopupSettle = 0.6f;

// Each test here sets stored switches, the remote score list or a saved game first, then starts
// the game and lets the scene's time run before it looks at the pop-ups, the score and the game
// state. Much of what the tests touch is static or stored and outlives one started game, so tests
// that loop over several games have to clear it themselves between passes.
class StartStepsTest : public GameSceneTest {
  protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        RegisterRulesPopups();
        LostScoreManager::ResetUserID();
    }
    void TearDown() override {
        GameSceneTest::TearDown();
        // The prefab registrations, the user ID and the board kind are shared state, not members
        // of this fixture. They are undone here so that a test ending on a hex board, or one that
        // stopped at a failed assertion, does not pass its setup on to the next.
        PrefabsManager::Unregister(kCanvasTutorialPrefab);
        PrefabsManager::Unregister(kCanvasTutorialDoubleCrossPrefab);
        LostScoreManager::ResetUserID();
        GameController::isHex = false;
    }

    GameController& StartGame(bool hex, GameMode mode) {
        // The board kind and size are statics, so they are set before Start. Both are written on
        // every call: in a loop, the 7 by 7 board of a DoubleCross case is back to 10 by 10 for
        // the next mode.
        GameController::isHex = hex;
        Board::matrixWidth = Board::matrixHeight = mode == GameMode::DoubleCross ? 7 : 10;
        return Start(mode);
    }

    // Finds the page by its component, so the same lookup serves the common layout and the
    // DoubleCross one. It gives null when no page is open, which the tests also use to check that
    // a page has closed.
    [[nodiscard]] static CanvasTutorial* RulesPopup() {
        return engine::GameObject::FindObjectOfType<CanvasTutorial>();
    }

    // Presses the rules page's button and lets it slide out.
    void CloseRules() {
        CanvasTutorial* popup = RulesPopup();
        // A failed assertion leaves only this helper, not the test that called it; the caller then
        // goes on with its own checks.
        ASSERT_NE(popup, nullptr);
        popup->buttonOk->SimulateClick();
        Frames(2);
        Seconds(kPopupSettle);
    }
};

// ---- The rules pop-ups ----

struct RulesCase {
    bool hex;
    GameMode mode;
    bool shows;
    const char* layout;  // the root object's name when it shows
};

TEST_F(StartStepsTest, AfterTheTutorialEachArmedModeShowsItsRulesOnceAndNeverAgain) {
    const RulesCase cases[] = {
        {false, GameMode::Bomb, true, "CanvasTutorial"},
        {false, GameMode::Hard, true, "CanvasTutorial"},
        {false, GameMode::DoubleCross, true, "CanvasTutorialDoubleCross"},
        {true, GameMode::CanRotate, true, "CanvasTutorial"},
        {true, GameMode::Bomb, true, "CanvasTutorial"},
        {true, GameMode::Hard, true, "CanvasTutorial"},
        {false, GameMode::CanRotate, false, nullptr},
        {false, GameMode::Classic, false, nullptr},
        {true, GameMode::Classic, false, nullptr},
        {false, GameMode::TimeMode, false, nullptr},
    };
    for (const RulesCase& c : cases) {
        SCOPED_TRACE(fmt::format("{} mode {}", c.hex ? "hex" : "square", static_cast<int>(c.mode)));
        // Armed again for every row, so a row does not depend on which switches the earlier rows
        // turned off.
        TutorialInGame::EnableShowTutorial();
        const std::string key = TutorialInGame::ShowTutorialKey(c.mode, c.hex);
        StartGame(c.hex, c.mode);
        // The wait is also needed for the rows that show nothing: a page that came up a little
        // late would be missed by a check made right after the start.
        Seconds(kPopupSettle);
        CanvasTutorial* popup = RulesPopup();
        EXPECT_EQ(popup != nullptr, c.shows);
        if (popup != nullptr) {
            EXPECT_EQ(popup->gameObject().name(), c.layout);
            // Shown, it holds the game; closed, play goes on.
            EXPECT_EQ(GameController::gameState, GameState::Pause);
            CloseRules();
            EXPECT_EQ(RulesPopup(), nullptr);
            EXPECT_EQ(GameController::gameState, GameState::Playing);
        } else if (!IsDailyOrTimeMode(c.mode)) {
            // For the TimeMode row the state is left unchecked; only modes that are neither daily
            // nor timed must be playing at this point.
            EXPECT_EQ(GameController::gameState, GameState::Playing);
        }
        // Whatever the mode, the switch is off now (stored as 0).
        EXPECT_TRUE(engine::PlayerPrefs::HasKey(key));
        // The default of -1 keeps a key that was never written from passing as a stored 0.
        EXPECT_EQ(engine::PlayerPrefs::GetInt(key, -1), 0);

        // The second game of the mode shows nothing.
        Kill();
        // The first scene was killed rather than restarted, so this start goes through the whole
        // start path again. The rules were armed only once in this pass, so the switch stored as 0
        // has to keep them away.
        StartGame(c.hex, c.mode);
        Seconds(kPopupSettle);
        EXPECT_EQ(RulesPopup(), nullptr);
        Kill();
    }
}

// Bomb mode is used because it does show its rules when armed; here nothing arms it, so play must
// begin at once.
TEST_F(StartStepsTest, WithoutTheTutorialNoRulesShow) {
    StartGame(false, GameMode::Bomb);
    Seconds(kPopupSettle);
    EXPECT_EQ(RulesPopup(), nullptr);
    EXPECT_EQ(GameController::gameState, GameState::Playing);
}

TEST_F(StartStepsTest, TheRulesPageOfAModeHasItsTextAndPictureForTheBoardKind) {
    struct PageCase {
        bool hex;
        GameMode mode;
        const char* words;
    };
    const PageCase cases[] = {
        {false, GameMode::Bomb, "Bombs appear"},      {false, GameMode::Hard, "trickier"},
        {false, GameMode::CanRotate, "quarter turn"}, {true, GameMode::CanRotate, "one sixth of a turn"},
        {true, GameMode::Bomb, "three directions"},   {true, GameMode::Hard, "three ways"},
    };
    for (const PageCase& c : cases) {
        SCOPED_TRACE(c.words);
        // Arms just this mode and board kind by writing its stored switch as 1, where the other
        // tests arm the modes through EnableShowTutorial.
        engine::PlayerPrefs::SetInt(TutorialInGame::ShowTutorialKey(c.mode, c.hex), 1);
        StartGame(c.hex, c.mode);
        Seconds(kPopupSettle);
        CanvasTutorial* popup = RulesPopup();
        ASSERT_NE(popup, nullptr);
        const std::string& text = popup->textMessage->text;
        EXPECT_NE(text.find(c.words), std::string::npos) << text;
        // The text is checked as the player sees it: no '@' may be left in it, and it must contain
        // at least one line break.
        EXPECT_EQ(text.find('@'), std::string::npos);
        EXPECT_NE(text.find('\n'), std::string::npos);
        EXPECT_EQ(popup->imageTutorial->transform().childCount(), 1u);
        Kill();
    }
}

TEST_F(StartStepsTest, TheDoubleCrossButtonIsShownAndOpensTheDoubleCrossRules) {
    // Nothing is armed here, so the page can only come from the button.
    StartGame(false, GameMode::DoubleCross);
    Seconds(kPopupSettle);
    ASSERT_TRUE(controller->buttonRulesDoubleCross);
    EXPECT_TRUE(controller->buttonRulesDoubleCross->activeInHierarchy());
    auto* button = controller->buttonRulesDoubleCross->GetComponentInChildren<engine::ui::Button>();
    ASSERT_NE(button, nullptr);
    button->SimulateClick();
    Frames(2);
    Seconds(kPopupSettle);
    CanvasTutorial* popup = RulesPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->gameObject().name(), "CanvasTutorialDoubleCross");
    EXPECT_EQ(GameController::gameState, GameState::Pause);
    // A second press while it is open opens no second page.
    controller->ButtonTurorialDoubleCross();
    Frames(1);
    int pages = 0;
    // The roots are counted because RulesPopup returns a single object and could not tell one open
    // page from two.
    for (const auto& root : engine::World::Shared().roots())
        if (root->GetComponent<CanvasTutorial>() != nullptr) ++pages;
    EXPECT_EQ(pages, 1);
    CloseRules();
    EXPECT_EQ(GameController::gameState, GameState::Playing);
}

TEST_F(StartStepsTest, OtherModesHaveNoDoubleCrossButton) {
    StartGame(false, GameMode::Classic);
    EXPECT_FALSE(controller->buttonRulesDoubleCross);
}

TEST_F(StartStepsTest, WithTheRulesAndARestoredScoreTheGameWaitsForBothPopUps) {
    for (const bool rulesFirst : {true, false}) {
        SCOPED_TRACE(rulesFirst ? "rules closed first" : "message closed first");
        TutorialInGame::EnableShowTutorial();
        // The pass before stored the restored score under this key, which marks the entry as done.
        // Without the deletion the second pass would get no message. The key is made of the board
        // kind and the mode number, here 2 for Bomb.
        engine::PlayerPrefs::DeleteKey("square_2");
        // The doubled braces are fmt's escapes for single ones in the JSON; only the plain pair
        // takes a value, the user ID.
        FirebaseRemoteConfig::lostScoreList = fmt::format(
            R"({{"users": [{{"user_id": "{}", "game_mode": 2, "is_hex": 0, "start_score": 700}}]}})",
            LostScoreManager::userID());
        StartGame(false, GameMode::Bomb);
        Seconds(kPopupSettle);
        ASSERT_NE(RulesPopup(), nullptr);
        ASSERT_TRUE(CanvasPopupConfirm::instance);
        EXPECT_EQ(GameController::gameState, GameState::Pause);
        // Reads the instance when it is called, not when it is defined, so it presses the message
        // that is open at that moment.
        const auto answer = [this] {
            CanvasPopupConfirm::instance->buttonYes->SimulateClick();
            Frames(2);
            Seconds(kPopupSettle);
        };
        // Whichever closes first, the other still holds the game.
        if (rulesFirst)
            CloseRules();
        else
            answer();
        EXPECT_EQ(GameController::gameState, GameState::Pause);
        if (rulesFirst)
            answer();
        else
            CloseRules();
        EXPECT_EQ(RulesPopup(), nullptr);
        EXPECT_FALSE(CanvasPopupConfirm::instance);
        EXPECT_EQ(GameController::gameState, GameState::Playing);
        EXPECT_EQ(controller->pointsScored(), 700);
        Kill();
        // Saving null clears the stored Bomb game, so the next pass begins a new game instead of
        // resuming one that already has 700 points.
        ProgressData::GetSharedProgressData().SaveGameProgress1010(nullptr, persistence::GameMode::Bomb);
    }
}

// ---- The lost-score restore ----

std::string ScoreEntry(const std::string& user, int mode, int isHex, int start, std::optional<int> high) {
    // The object is left open here so that the best score can be added when there is one; the
    // brace at the return closes it. For user "u", mode 1, square board, 5000 and 9000 the result
    // is {"user_id": "u", "game_mode": 1, "is_hex": 0, "start_score": 5000, "highscore": 9000}.
    // The user ID goes in without JSON escaping.
    std::string entry = fmt::format(R"({{"user_id": "{}", "game_mode": {}, "is_hex": {}, "start_score": {})",
                                    user, mode, isHex, start);
    if (high) entry += fmt::format(R"(, "highscore": {})", *high);
    return entry + "}";
}

// Joins finished entries into the published list, with a comma before each one but the first. No
// entries would give an empty users array, which is still valid JSON.
std::string UsersList(std::initializer_list<std::string> entries) {
    std::string list = R"({"users": [)";
    bool first = true;
    for (const std::string& e : entries) {
        if (!first) list += ", ";
        list += e;
        first = false;
    }
    return list + "]}";
}

// Turns each line break into one space, so a message can be compared as a sentence wherever it was
// wrapped.
std::string Unwrapped(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

TEST_F(StartStepsTest, ALostClassicScoreIsGivenBackWithItsBestScoreAndAMessage) {
    // The stored best of 8000 lies below the entry's 9000, so the checks can tell a best score
    // that was raised from one left alone.
    StoreBestScore(GameData::GetSharedGamedata(), false, GameMode::Classic, 8000);
    FirebaseRemoteConfig::lostScoreList =
        UsersList({ScoreEntry(LostScoreManager::userID(), 1, 0, 5000, 9000)});

    StartGame(false, GameMode::Classic);
    EXPECT_EQ(controller->pointsScored(), 5000);
    EXPECT_EQ(controller->textPointsScored->text, "5000");
    EXPECT_EQ(controller->bestScore, 9000);
    EXPECT_EQ(controller->textBestScore->text, "9000");
    EXPECT_EQ(GetBestScoreOf(GameData::GetSharedGamedata(), false, GameMode::Classic), 9000);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("bestScored", 0), 9000);  // stored at once
    EXPECT_TRUE(controller->showBestScoreMessage);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("square_1", 0), 5000);
    EXPECT_TRUE(log.Contains("MarkLostScoreSolved square_1"));
    // The reward segment starts at the restored score: the next placement pays no checkpoint hat.
    EXPECT_EQ(controller->checkPointStart, 5000);
    EXPECT_EQ(controller->checkPointToComplete, FirebaseRemoteConfig::bonusGiftCheckPoint);
    // The game was saved with the restored score.
    const auto saved =
        ProgressData::GetSharedProgressData().GetGameProgress1010(persistence::GameMode::Classic);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->pointsScored, 5000);
    EXPECT_EQ(saved->checkPointStart, 5000);

    // The message, with one button "OK", holds the game while open.
    CanvasPopupConfirm* popup = CanvasPopupConfirm::instance.get();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Unwrapped(popup->textMessageConfirm->text),
              "We have restored the score 5000 you lost last time. We're sorry for your inconvenience!");
    EXPECT_EQ(popup->textYes->text, "OK");
    EXPECT_TRUE(popup->buttonYes->gameObject().activeSelf());
    EXPECT_FALSE(popup->buttonNo->gameObject().activeSelf());
    Seconds(kPopupSettle);
    EXPECT_EQ(GameController::gameState, GameState::Pause);
    popup->buttonYes->SimulateClick();
    Frames(2);
    Seconds(kPopupSettle);
    EXPECT_FALSE(CanvasPopupConfirm::instance);
    EXPECT_EQ(GameController::gameState, GameState::Playing);

    // The entry is done: the next game starts at 0 and shows no message.
    controller->RestartGame();
    Frames(1);
    EXPECT_EQ(controller->pointsScored(), 0);
    EXPECT_EQ(controller->bestScore, 9000);
    EXPECT_FALSE(CanvasPopupConfirm::instance);
    int start = 0, high = 0;
    EXPECT_FALSE(LostScoreManager::CheckUserLostScore(false, GameMode::Classic, start, high));
}

TEST_F(StartStepsTest, ARestartGivesBackAScorePublishedMeanwhile) {
    StartGame(false, GameMode::Bomb);
    SetTray({PieceFromRows({"##"}), PieceFromRows({"#"}), PieceFromRows({"#"})});
    // Puts tiles on the board before the restart; otherwise the empty saved board checked at the
    // end would prove nothing.
    Drop(0, 0, 0);
    ASSERT_GT(FilledCount(), 0);
    const int best = controller->bestScore;
    // Published only after the game has started, so the restart is the step that has to find it.
    // The entry has no best score, and the current one must survive.
    FirebaseRemoteConfig::lostScoreList = UsersList({ScoreEntry(LostScoreManager::userID(), 2, 0, 1200, {})});
    controller->RestartGame();
    Frames(1);
    EXPECT_EQ(controller->pointsScored(), 1200);
    EXPECT_EQ(controller->bestScore, best);  // no best score in the entry
    EXPECT_EQ(engine::PlayerPrefs::GetInt("square_2", 0), 1200);
    ASSERT_TRUE(CanvasPopupConfirm::instance);
    // The saved game is the new board with the restored score, not the board before the restart.
    const auto saved = ProgressData::GetSharedProgressData().GetGameProgress1010(persistence::GameMode::Bomb);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->pointsScored, 1200);
    ASSERT_TRUE(saved->matrix);
    const auto& cells = saved->matrix->Elements();
    EXPECT_EQ(std::count_if(cells.begin(), cells.end(), [](const auto& c) { return c.has_value(); }), 0);
}

TEST_F(StartStepsTest, ARestartFromThePauseScreenShowsTheMessageAndWaitsForIt) {
    // With the slower fade, the pause screen is still leaving when the message is in view.
    for (const bool slowPauseFade : {false, true}) {
        SCOPED_TRACE(slowPauseFade ? "message in view first" : "pause screen gone first");
        // Undoes the mark left by the first pass, so that the same entry counts as pending again.
        engine::PlayerPrefs::DeleteKey("square_1");
        // The list is empty during the start, so the score cannot be given back before the restart
        // under test.
        FirebaseRemoteConfig::lostScoreList.clear();
        StartGame(false, GameMode::Classic);
        ASSERT_TRUE(controller->PauseGame());
        Seconds(kPopupSettle);
        CanvasPause* pause = CanvasPause::instance.get();
        ASSERT_NE(pause, nullptr);
        pause->customFade = slowPauseFade;
        FirebaseRemoteConfig::lostScoreList =
            UsersList({ScoreEntry(LostScoreManager::userID(), 1, 0, 2500, {})});
        // Restart, and yes to the question: the restart gives the score back and opens its message while
        // the question and the pause screen leave.
        pause->Restart();
        Frames(2);
        Seconds(kPopupSettle);
        ASSERT_TRUE(CanvasPopupConfirm::instance);
        CanvasPopupConfirm::instance->buttonYes->SimulateClick();
        Frames(2);
        EXPECT_EQ(controller->pointsScored(), 2500);
        // The question and the message use the same static instance. After the yes, it must
        // already point to the message, and the pointer is kept to check later that the leaving
        // question did not clear or replace it.
        CanvasPopupConfirm* message = CanvasPopupConfirm::instance.get();
        ASSERT_NE(message, nullptr);
        EXPECT_NE(message->textMessageConfirm->text.find("2500"), std::string::npos);
        // Long enough for the question and the pause screen to leave with either fade.
        Seconds(1.2f);
        EXPECT_FALSE(CanvasPause::instance);
        ASSERT_EQ(CanvasPopupConfirm::instance.get(), message);
        // The pause screen is gone, but the message still holds the game.
        EXPECT_EQ(GameController::gameState, GameState::Pause);
        message->buttonYes->SimulateClick();
        Frames(2);
        Seconds(kPopupSettle);
        EXPECT_FALSE(CanvasPopupConfirm::instance);
        EXPECT_EQ(GameController::gameState, GameState::Playing);
        Kill();
        ProgressData::GetSharedProgressData().SaveGameProgress1010(nullptr, persistence::GameMode::Classic);
    }
}

TEST_F(StartStepsTest, AGameThatAlreadyScoredMoreKeepsItsScoreAndTheEntryStaysPending) {
    StartGame(false, GameMode::Classic);
    // Sets the score directly, above the entry's 5000. Score and best score are judged apart: 6000
    // stays and the call returns false, while the best score still rises to 9000.
    controller->pointsScored_ = 6000;
    FirebaseRemoteConfig::lostScoreList =
        UsersList({ScoreEntry(LostScoreManager::userID(), 1, 0, 5000, 9000)});
    EXPECT_FALSE(controller->CheckRestoreLostData());
    EXPECT_EQ(controller->pointsScored(), 6000);
    EXPECT_EQ(controller->bestScore, 9000);  // the best score is still given back
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("square_1"));
    EXPECT_FALSE(CanvasPopupConfirm::instance);
    int start = 0, high = 0;
    // The score was not given back, so the entry is not marked as done and is still offered, with
    // its start score of 5000.
    EXPECT_TRUE(LostScoreManager::CheckUserLostScore(false, GameMode::Classic, start, high));
    EXPECT_EQ(start, 5000);
}

TEST_F(StartStepsTest, EntriesOfOtherPlayersBoardsOrModesAndBadListsRestoreNothing) {
    const std::string me = LostScoreManager::userID();
    // The first three lists are well formed but differ from this game in one field each: the user,
    // the board kind or the mode. The others are a list cut off in the middle, a users value that
    // is an object instead of an array, and text that is not JSON.
    const std::string lists[] = {
        UsersList({ScoreEntry("SomeoneElse00000000000000000", 1, 0, 5000, 9000)}),
        UsersList({ScoreEntry(me, 1, 1, 5000, 9000)}),                  // the hex board
        UsersList({ScoreEntry(me, 2, 0, 5000, 9000)}),                  // bomb mode
        "{\"users\": [{\"user_id\": \"" + me + "\", \"game_mode\": 1",  // cut short
        "{\"users\": {\"user_id\": \"" + me + "\"}}",
        "not json at all",
    };
    for (const std::string& list : lists) {
        SCOPED_TRACE(list);
        // Every complete entry offers 9000, so a wrong match would show as a best score above
        // 8000.
        StoreBestScore(GameData::GetSharedGamedata(), false, GameMode::Classic, 8000);
        FirebaseRemoteConfig::lostScoreList = list;
        StartGame(false, GameMode::Classic);
        EXPECT_EQ(controller->pointsScored(), 0);
        EXPECT_EQ(controller->bestScore, 8000);
        EXPECT_FALSE(CanvasPopupConfirm::instance);
        EXPECT_EQ(GameController::gameState, GameState::Playing);
        EXPECT_FALSE(engine::PlayerPrefs::HasKey("square_1"));
        Kill();
    }
}

TEST_F(StartStepsTest, AResumedGameBelowTheLostScoreIsRaisedAndKeepsItsBoard) {
    StartGame(false, GameMode::Classic);
    SetTray({PieceFromRows({"##"}), PieceFromRows({"#"}), PieceFromRows({"#"})});
    // Gives the saved game some points, far fewer than the 3000 published later, and tiles that
    // can be counted after the resume.
    Drop(0, 0, 0);
    ASSERT_GT(controller->pointsScored(), 0);
    const int filled = FilledCount();
    Kill();

    // Published between the two games, so the restore meets a resumed board instead of a new one.
    // Only the score and the start of the reward segment move to 3000; the tiles stay.
    FirebaseRemoteConfig::lostScoreList = UsersList({ScoreEntry(LostScoreManager::userID(), 1, 0, 3000, {})});
    StartGame(false, GameMode::Classic);
    EXPECT_TRUE(controller->resumedGame());
    EXPECT_EQ(FilledCount(), filled);
    EXPECT_EQ(controller->pointsScored(), 3000);
    EXPECT_EQ(controller->checkPointStart, 3000);
    EXPECT_TRUE(CanvasPopupConfirm::instance);
}

}  // namespace
}  // namespace blockhat::test

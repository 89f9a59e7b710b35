// The back key on each screen: pop-ups close one by one, the menu asks whether to exit, play pauses.
#include "MenuTestFixture.h"

#include "screens/BackKey.h"
#include "screens/CanvasGameOverContinue.h"
#include "screens/CanvasMainMenuPopUp.h"
#include "screens/CanvasPause.h"
#include "screens/CanvasPopupConfirm.h"
#include "screens/EndOfGamePopupsBuilder.h"

namespace blockhat::test {
namespace {

using BackKeyTest = MenuTest;

TEST_F(BackKeyTest, OnTheMenuItAsksWhetherToExitAndYesEndsTheRunAtTheEndOfTheFrame) {
    OpenMenu();
    EXPECT_TRUE(HandleBackKey());
    Seconds(0.5f);
    ASSERT_TRUE(CanvasExitGame::shareInstance);
    ASSERT_TRUE(CanvasPopupConfirm::instance);
    EXPECT_EQ(CanvasPopupConfirm::instance->textMessageConfirm->text, "Are you sure you want to exit?");
    EXPECT_EQ(CanvasPopupConfirm::instance->textYes->text, "YES");
    EXPECT_EQ(CanvasPopupConfirm::instance->textNo->text, "NO");
    // A second press answers no: the question goes at once and nothing quits.
    EXPECT_TRUE(HandleBackKey());
    Frames(1);
    EXPECT_FALSE(CanvasExitGame::shareInstance);
    EXPECT_FALSE(engine::Application::quitRequested());
    // Asked again, yes asks the front end to stop after this frame.
    HandleBackKey();
    Seconds(0.5f);
    CanvasPopupConfirm::instance->buttonYes->SimulateClick();
    EXPECT_TRUE(engine::Application::quitRequested());
}

TEST_F(BackKeyTest, OpenPopUpsCloseOneAtATimeBeforeTheMenuAsks) {
    OpenMenu();
    Press("ButtonMoreSettings");
    Seconds(0.5f);
    CanvasMainMenu::ShowSelectModes(false);
    Seconds(1.0f);
    HandleBackKey();  // the selection, the newest
    Seconds(1.0f);
    EXPECT_FALSE(CanvasSelectMode2In1::instance);
    EXPECT_TRUE(CanvasMainMenuPopUp::instance);
    HandleBackKey();  // the settings pop-up
    Seconds(0.5f);
    EXPECT_FALSE(CanvasMainMenuPopUp::instance);
    EXPECT_FALSE(CanvasExitGame::shareInstance);
    HandleBackKey();  // only now the question
    Frames(1);
    EXPECT_TRUE(CanvasExitGame::shareInstance);
    EXPECT_FALSE(engine::SceneManager::pendingSceneName());
}

TEST_F(BackKeyTest, DuringPlayItPausesAndOnThePauseItResumes) {
    Start(GameMode::Classic);
    Frames(2);
    ASSERT_EQ(GameController::gameState, GameState::Playing);
    HandleBackKey();
    Seconds(0.6f);
    ASSERT_TRUE(CanvasPause::instance);
    EXPECT_EQ(GameController::gameState, GameState::Pause);
    HandleBackKey();
    Seconds(0.8f);
    EXPECT_FALSE(CanvasPause::instance);
    EXPECT_EQ(GameController::gameState, GameState::Playing);
}

TEST_F(BackKeyTest, TheGameOverPanelStaysAndAOneAnswerQuestionTakesItsAnswer) {
    Start(GameMode::Classic);
    BuildCanvasGameOverContinue(false, false);
    Seconds(0.6f);
    HandleBackKey();
    Seconds(0.6f);
    EXPECT_TRUE(CanvasGameOver::instance) << "the player answers it with its own buttons";

    bool answer = false;
    bool answered = false;
    engine::Ref<CanvasPopupConfirm> ok =
        CanvasPopupConfirm::GetPopupConfirm("Please install Twitter", "OK", "", false);
    ok->popupSelection = [&](bool yes) {
        answered = true;
        answer = yes;
    };
    Seconds(0.5f);
    HandleBackKey();
    EXPECT_TRUE(answered);
    EXPECT_TRUE(answer);
}

}  // namespace
}  // namespace blockhat::test

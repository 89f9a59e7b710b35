// The pause pop-up of a headless game scene: when pausing is refused, resume, and restart through the
// yes/no question.
#include "../core/GameControllerTestFixture.h"

#include "screens/CanvasGameOver.h"
#include "screens/CanvasMainGame.h"
#include "screens/CanvasPause.h"
#include "screens/CanvasPopupConfirm.h"

namespace blockhat::test {
namespace {

// Drives a game scene with simulated clicks, queued touches and stepped time, then reads the
// result from static state. An open pop-up shows as a non-null instance and a closed one as null,
// while GameController::gameState tells Pause from Playing. PauseGame answers a refusal with false
// whatever the cause, so the tests set up one cause at a time. Time has to be stepped after a
// click before a pop-up can be expected to have closed.
class CanvasPauseTest : public GameSceneTest {
  protected:
    // Goes through the button of the main screen, so its wiring is tested along with PauseGame. A
    // failed ASSERT_TRUE leaves only this helper, not the calling test, so callers check the
    // pop-up themselves.
    void PressPause() {
        ASSERT_TRUE(CanvasMainGame::instance);
        CanvasMainGame::instance->buttonPause->SimulateClick();
        Seconds(0.5f);
    }
};

TEST_F(CanvasPauseTest, PauseOpensThePopupAndResumeGoesBackToPlay) {
    Start(GameMode::Classic);
    PressPause();
    CanvasPause* pause = CanvasPause::instance.get();
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(GameController::gameState, GameState::Pause);
    // A second press while it is open opens nothing more.
    EXPECT_FALSE(controller->PauseGame());
    EXPECT_EQ(CanvasPause::instance.get(), pause);
    // The raw pointer is used for the last time here: the pop-up closes within the next second, so
    // the checks after it read instance again.
    pause->buttonResume->SimulateClick();
    Seconds(1.0f);
    EXPECT_EQ(CanvasPause::instance.get(), nullptr);
    EXPECT_EQ(GameController::gameState, GameState::Playing);
}

TEST_F(CanvasPauseTest, PausingIsRefusedWhileAPieceIsHeldOrTheGameIsOverOrAHatRewardRuns) {
    Start(GameMode::Classic);
    // The finger goes down on the first tray piece and is not lifted, so after twelve frames the
    // controller is still dragging it.
    engine::Input::Queue(engine::InputEvent::Down(ToScreen(Piece(0).transform().position())));
    Frames(12);
    ASSERT_TRUE(controller->draggingMode);
    PressPause();
    EXPECT_EQ(CanvasPause::instance.get(), nullptr);
    EXPECT_TRUE(log.Contains("pause refused"));
    // The piece is let go before the next cases, since a held piece would refuse the pause by
    // itself and hide what they test.
    engine::Input::Queue(engine::InputEvent::Up(ToScreen(Piece(0).transform().position())));
    Seconds(0.5f);

    // The flag is set by hand and cleared again, so this refusal has a single cause and the next
    // case starts without it.
    controller->isRunningAddMagicHatEffect = true;
    EXPECT_FALSE(controller->PauseGame());
    controller->isRunningAddMagicHatEffect = false;

    GameController::gameState = GameState::GameOver;
    EXPECT_FALSE(controller->PauseGame());
    GameController::gameState = GameState::Playing;

    EXPECT_TRUE(controller->PauseGame()) << "nothing stands in the way any more";
    EXPECT_NE(CanvasPause::instance.get(), nullptr);
}

TEST_F(CanvasPauseTest, PausingIsRefusedWhileAPlacementSequenceRuns) {
    Start(GameMode::Classic);
    SetTray({PieceFromRows({"##"}), PieceFromRows({"#"}), PieceFromRows({"#"})});
    // The last argument is the time to let pass; with zero the placement sequence is still running
    // when PauseGame is called.
    Drop(0, 2, 2, 0.0f);
    ASSERT_TRUE(controller->sequenceRunning());
    EXPECT_FALSE(controller->PauseGame());
    Seconds(1.0f);
    ASSERT_FALSE(controller->sequenceRunning());
    EXPECT_TRUE(controller->PauseGame());
}

TEST_F(CanvasPauseTest, PausingIsRefusedWhilePausedInATimedMode) {
    Start(GameMode::TimeMode);
    // Only the state is set and no pop-up is opened, so the refusal must come from the state
    // itself.
    GameController::gameState = GameState::Pause;
    EXPECT_FALSE(controller->PauseGame());
    EXPECT_EQ(CanvasPause::instance.get(), nullptr);
}

TEST_F(CanvasPauseTest, RestartAsksFirstNoKeepsTheGameYesStartsANewOne) {
    Start(GameMode::Classic);
    SetTray({PieceFromRows({"##"}), PieceFromRows({"#"}), PieceFromRows({"#"})});
    // The two-cell piece scores 2, which gives the restart question something to keep on no and to
    // clear on yes.
    Drop(0, 2, 2, 1.0f);
    ASSERT_EQ(controller->pointsScored(), 2);
    PressPause();
    CanvasPause* pause = CanvasPause::instance.get();
    ASSERT_NE(pause, nullptr);

    pause->buttonRestart->SimulateClick();
    Seconds(0.5f);
    CanvasPopupConfirm* question = CanvasPopupConfirm::instance.get();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->textMessageConfirm->text, CanvasPause::kRestartQuestion);
    EXPECT_EQ(question->textYes->text, "YES");
    EXPECT_EQ(question->textNo->text, "NO");
    question->buttonNo->SimulateClick();
    Seconds(1.0f);
    EXPECT_EQ(CanvasPopupConfirm::instance.get(), nullptr);
    EXPECT_EQ(CanvasPause::instance.get(), pause) << "no keeps the pause pop-up";
    EXPECT_EQ(controller->pointsScored(), 2);
    EXPECT_EQ(GameController::gameState, GameState::Pause);

    pause->buttonRestart->SimulateClick();
    Seconds(0.5f);
    ASSERT_NE(CanvasPopupConfirm::instance.get(), nullptr);
    CanvasPopupConfirm::instance->buttonYes->SimulateClick();
    Seconds(1.0f);
    EXPECT_EQ(CanvasPause::instance.get(), nullptr);
    EXPECT_EQ(controller->pointsScored(), 0);
    // A score of zero alone would not prove a new game; the two cells placed earlier must be gone
    // as well.
    EXPECT_EQ(FilledCount(), 0);
    EXPECT_EQ(GameController::gameState, GameState::Playing);
}

TEST_F(CanvasPauseTest, HomeWithoutAMainMenuStoresTheBestAndRestartsInPlace) {
    GameData& data = GameData::GetSharedGamedata();
    // GameData is shared, so the best is zeroed first; the 2 points scored below then count as a
    // new best.
    data.bestScored = 0;
    Start(GameMode::Classic);
    SetTray({PieceFromRows({"##"}), PieceFromRows({"#"}), PieceFromRows({"#"})});
    Drop(0, 2, 2, 1.0f);
    PressPause();
    ASSERT_NE(CanvasPause::instance.get(), nullptr);
    CanvasPause::instance->buttonHome->SimulateClick();
    Seconds(1.0f);
    EXPECT_EQ(data.bestScored, 2);
    EXPECT_TRUE(log.Contains("no main menu scene"));
    EXPECT_EQ(controller->pointsScored(), 0);
    EXPECT_EQ(GameController::gameState, GameState::Playing);
}

TEST_F(CanvasPauseTest, AnOpenQuestionIsReturnedUnchanged) {
    Start(GameMode::Classic);
    engine::Ref<CanvasPopupConfirm> first = CanvasPopupConfirm::GetPopupConfirm("First?", "YES", "", true);
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->buttonNo->gameObject().activeSelf()) << "no text, no button";
    // Asking again while a question is open gives back the open one, and the new message and
    // button texts are dropped.
    engine::Ref<CanvasPopupConfirm> second = CanvasPopupConfirm::GetPopupConfirm("Second?", "OK", "NO", true);
    EXPECT_EQ(second.get(), first.get());
    EXPECT_EQ(first->textMessageConfirm->text, "First?");
    Seconds(0.5f);
    EXPECT_EQ(GameController::gameState, GameState::Pause) << "a pausing question pauses running play";
    bool answer = false;
    // The callback holds a reference to a local, which is sound because the question is answered
    // and closed before the test returns.
    first->popupSelection = [&answer](bool yes) { answer = yes; };
    first->buttonYes->SimulateClick();
    Seconds(1.0f);
    EXPECT_TRUE(answer);
    EXPECT_EQ(CanvasPopupConfirm::instance.get(), nullptr);
    EXPECT_EQ(GameController::gameState, GameState::Playing);
}

}  // namespace
}  // namespace blockhat::test

// Tests of the pop-up frame's pause protocol against the running game controller's state.
#include <gtest/gtest.h>

#include "core/GameController.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "screens/CanvasGame.h"
#include "screens/GameControllerAccess.h"

namespace blockhat {
namespace {

// Calls the pause methods directly and checks two things: the controller's static game state,
// which all pop-ups share, and `needResume`, which each pop-up keeps for itself to remember
// whether the pause was its own.
class CanvasGamePauseTest : public ::testing::Test {
  protected:
    void SetUp() override {
        GameController::gameState = GameState::Playing;
        // A controller that exists but never starts: its object is deactivated right after it woke.
        controllerObject_ = engine::GameObject::Create("GameController");
        controllerObject_->AddComponent<GameController>();
        controllerObject_->SetActive(false);
        ASSERT_TRUE(GameControllerExists());
    }
    // The state is static, so a test that ends in Pause or GameOver would otherwise hand it to
    // whatever runs next.
    void TearDown() override { GameController::gameState = GameState::Playing; }

    engine::Engine engine_;
    engine::Ref<engine::GameObject> controllerObject_;
    // A bare frame, not attached to any game object, so no slide or fade takes part.
    CanvasGame popup_;
};

// Without force, only running play is paused. The pop-up then has no pause of its own to end, and
// ResumeGame leaves GameOver alone.
TEST_F(CanvasGamePauseTest, ANonForcedPauseDuringGameOverLeavesItAndTheResumeChangesNothing) {
    GameController::gameState = GameState::GameOver;
    popup_.PauseGame(false);
    EXPECT_EQ(GameController::gameState, GameState::GameOver);
    EXPECT_FALSE(popup_.needResume);
    popup_.ResumeGame();
    EXPECT_EQ(GameController::gameState, GameState::GameOver);
}

// The earlier state is not remembered: a forced pause out of GameOver resumes to Playing, not back
// to GameOver.
TEST_F(CanvasGamePauseTest, AForcedPauseThenResumeReturnsToPlayingEvenFromGameOver) {
    GameController::gameState = GameState::GameOver;
    popup_.PauseGame(true);
    EXPECT_EQ(GameController::gameState, GameState::Pause);
    EXPECT_TRUE(popup_.needResume);
    popup_.ResumeGame();
    EXPECT_EQ(GameController::gameState, GameState::Playing);
}

TEST_F(CanvasGamePauseTest, ANonForcedPausePausesRunningPlayAndResumesIt) {
    popup_.PauseGame(false);
    EXPECT_EQ(GameController::gameState, GameState::Pause);
    EXPECT_TRUE(popup_.needResume);
    popup_.ResumeGame();
    EXPECT_EQ(GameController::gameState, GameState::Playing);
}

// `first` made the pause, so only its resume ends it. If the second pop-up could resume too, play
// would run on beneath the one still open.
TEST_F(CanvasGamePauseTest, APopupOpenedOverAnotherPauseDoesNotResumePlayItDidNotPause) {
    CanvasGame first;
    first.PauseGame(true);
    popup_.PauseGame(false);
    EXPECT_FALSE(popup_.needResume);
    popup_.ResumeGame();
    EXPECT_EQ(GameController::gameState, GameState::Pause);
    first.ResumeGame();
    EXPECT_EQ(GameController::gameState, GameState::Playing);
}

TEST_F(CanvasGamePauseTest, WithoutAGameControllerPauseAndResumeDoNothing) {
    engine::GameObject::Destroy(*controllerObject_);
    // Destroy takes effect during a frame, so one must run before the controller counts as gone.
    engine_.Tick(0.01f);
    ASSERT_FALSE(GameControllerExists());
    // Set by hand so that a PauseGame that wrote the flag would show up as a change to false.
    popup_.needResume = true;
    popup_.PauseGame(false);
    EXPECT_TRUE(popup_.needResume);
    EXPECT_EQ(GameController::gameState, GameState::Playing);
    // The flag is still true here, so with a controller present the ResumeGame below would switch
    // to Playing. That GameOver survives shows that the missing controller stops both calls.
    GameController::gameState = GameState::GameOver;
    popup_.PauseGame(true);
    popup_.ResumeGame();
    EXPECT_EQ(GameController::gameState, GameState::GameOver);
}

}  // namespace
}  // namespace blockhat

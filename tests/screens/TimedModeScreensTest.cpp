// The screens of the timed games: the sliding messages, the daily result and the end-of-game pop-ups of
// time mode and the daily challenge, played in a headless game scene.
#include "../core/GameControllerTestFixture.h"

#include "engine/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "rewards/DailyModeScreens.h"
#include "rewards/RewardLayouts.h"
#include "screens/CanvasGameOverContinue.h"
#include "screens/CanvasPopupConfirm.h"
#include "screens/CanvasPopupConfirmContinue.h"
#include "screens/PrefabsManager.h"
#include "screens/TimedModeMessages.h"
#include "services/VersionConfig.h"

#include <memory>

namespace blockhat::test {
namespace {

using engine::GameObject;

// One kind of message with the exact words expected, line break included; the text function and
// the label on the built object are both held to them.
struct MessageCase {
    TimedModeMessage kind;
    const char* words;
};

class TimedMessages : public GameSceneTest, public ::testing::WithParamInterface<MessageCase> {};

TEST_P(TimedMessages, RestAtTheBoardCentreOverTheBoardWithTheirWords) {
    Start(GameMode::Classic);
    const MessageCase c = GetParam();
    // The message is built directly, so the classic game started above only provides the scene and
    // no timed start has to be waited for.
    const engine::Ref<GameObject> message = BuildTimedModeMessage(c.kind);
    ASSERT_TRUE(message);
    EXPECT_EQ(TimedModeMessageText(c.kind), c.words);
    const auto* text = message->GetComponentInChildren<engine::ui::Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, c.words);
    EXPECT_FLOAT_EQ(message->transform().position().y, GameSceneLayout::kBoardCentreY);
    const auto* canvas = message->GetComponent<engine::ui::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->sortingLayerName, "UIEffect");
    // The picture the controller measures for the slide.
    const auto* ribbon = message->GetComponentInChildren<engine::ui::Image>();
    ASSERT_NE(ribbon, nullptr);
    EXPECT_GT(ribbon->size.y, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Kinds, TimedMessages,
                         ::testing::Values(MessageCase{TimedModeMessage::Rules,
                                                       "Clear all the ice\nbefore the time runs out!"},
                                           MessageCase{TimedModeMessage::Begin, "Ready? Go!"},
                                           MessageCase{TimedModeMessage::AllCleared, "All Ice Cleared!"}));

class TimedEnds : public GameSceneTest {
  protected:
    // A timed game in play where no piece fits: a checkerboard of holes, one of them iced, and a tray of
    // two-cell pieces; the game-over check finds no move and the question to continue opens.
    CanvasGameOverContinue& RunOutOfMoves(GameMode mode) {
        // Made before the scene starts and kept in the fixture, because the tests go on opening
        // screens after this method has returned.
        layouts_ = std::make_unique<RewardLayoutsForTest>();
        Start(mode);
        WaitForTimedStart();
        std::vector<CellIndex> cells;
        // Cells with an even x + y are filled. Two cells side by side always differ in that
        // parity, so one of them is taken and "##" fits nowhere. The iced cell (1, 0) has the odd
        // sum 1 and is thus a hole.
        for (int x = 0; x < 10; ++x)
            for (int y = 0; y < 10; ++y)
                if ((x + y) % 2 == 0) cells.emplace_back(x, y);
        SetBoard(cells);
        AddIce({CellIndex(1, 0)});
        SetTray({PieceFromRows({"##"}), PieceFromRows({"##"}), PieceFromRows({"##"})});
        controller->CheckGameOver();
        Seconds(2.5f);
        auto* popup = dynamic_cast<CanvasGameOverContinue*>(CanvasGameOver::instance.get());
        EXPECT_NE(popup, nullptr);
        EXPECT_TRUE(popup != nullptr && popup->canContinue);
        return *popup;
    }

    // "No thanks", confirmed on the question that follows it.
    static void Decline(CanvasGameOverContinue& question) {
        // This does not end the game yet: it brings up the confirm pop-up, whose instance is read
        // straight after with no frame run in between.
        question.ButtonNo();
        auto* confirm = dynamic_cast<CanvasPopupConfirmContinue*>(CanvasPopupConfirm::instance.get());
        ASSERT_NE(confirm, nullptr);
        confirm->buttonYes->SimulateClick();
    }

    std::unique_ptr<RewardLayoutsForTest> layouts_;
};

TEST_F(TimedEnds, DecliningToContinueADailyGameLeavesItOverUnderItsResult) {
    CanvasGameOverContinue& question = RunOutOfMoves(GameMode::DailyMode);
    // Read while the question is open, so the last check covers the second after declining as well
    // as the two seconds under the result.
    const float timeLeft = controller->timeCountdown;
    Decline(question);
    Seconds(1.0f);
    ASSERT_TRUE(CanvasGameOverDailyMode::instance);
    EXPECT_EQ(CanvasGameOverDailyMode::instance->textMessage->text, "NO MORE MOVES!");
    EXPECT_FALSE(CanvasGameOver::instance) << "the question has gone";
    // The game stays over: the clock does not run on under the result.
    Seconds(2.0f);
    EXPECT_EQ(GameController::gameState, GameState::GameOver);
    EXPECT_FLOAT_EQ(controller->timeCountdown, timeLeft);
}

TEST_F(TimedEnds, ARestartFromTheTimeModePanelHoldsPlayThroughTheTimedStart) {
    CanvasGameOverContinue& question = RunOutOfMoves(GameMode::TimeMode);
    Decline(question);
    Seconds(1.0f);
    // In time mode the same pop-up outlives the declined question and serves as the end panel, so
    // the reference is still good here; in the daily game it is gone by this point.
    question.RestartGame();
    Seconds(1.5f);
    EXPECT_FALSE(CanvasGameOver::instance);
    EXPECT_EQ(GameController::gameState, GameState::Pause) << "the panel must not set play going";
    // Still the full 90 seconds after 1.5 seconds of frames: the clock waits for the timed start
    // along with play.
    EXPECT_FLOAT_EQ(controller->timeCountdown, 90.0f);
    WaitForTimedStart();
    EXPECT_EQ(GameController::gameState, GameState::Playing);
}

TEST_F(TimedEnds, TheDailyResultsHomeLeavesForTheMainMenu) {
    const RewardLayoutsForTest layouts;
    bool menuBuilt = false;
    // The builder only notes that it ran. It holds a reference to the local flag, so it has to be
    // unregistered before the test ends.
    engine::SceneManager::Register(std::string(VersionConfig::SCENE_MAIN_MENU_NAME),
                                   [&] { menuBuilt = true; });
    Start(GameMode::DailyMode);
    WaitForTimedStart();
    // Cuts the wait to 0.2 seconds; the 2.5 seconds that follow cover the clock running out and
    // the result opening. Ending by the clock gives "TIME UP!" where a full board gives "NO MORE
    // MOVES!".
    controller->timeCountdown = 0.2f;
    Seconds(2.5f);
    CanvasGameOverDailyMode* result = CanvasGameOverDailyMode::instance.get();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->textMessage->text, "TIME UP!");
    result->buttonOK->SimulateClick();
    Frames(3);
    EXPECT_TRUE(menuBuilt);
    engine::SceneManager::Unregister(VersionConfig::SCENE_MAIN_MENU_NAME);
}

}  // namespace
}  // namespace blockhat::test

// The mode selection: its rows' scores, the tabs, choosing and closing, and opening it over a game.
#include "MenuTestFixture.h"

#include <algorithm>
#include <cmath>

#include "screens/CanvasGameOverContinue.h"
#include "screens/CanvasPause.h"
#include "screens/EndOfGamePopupsBuilder.h"
#include "screens/SelectModeBuilder.h"

namespace blockhat::test {
namespace {

using ModeSelectionTest = MenuTest;

// Checks the mode selection by building its canvas over the menu, or by reaching it from the pause
// and game-over pop-ups, then clicking its buttons directly. Results are read from shared state:
// the game controller, the pending scene and the recorded events. Between steps the tests run
// Frames or Seconds, so that slides end and pop-ups finish opening or closing. RowOf looks a row
// up by mode in one board kind's list and answers null when that list has no such row, so a caller
// that dereferences the answer must ask for a mode the list holds.
const ButtonSelectMode* RowOf(const std::vector<engine::Ref<ButtonSelectMode>>& rows, GameMode mode) {
    for (const engine::Ref<ButtonSelectMode>& row : rows)
        if (row->gameMode == mode) return row.get();
    return nullptr;
}

// The same mode gets different bests on the two boards, 4321 and 77, so a row reading the other
// board's store would show the wrong number. The saved games also differ in board and mode, and
// all of it is stored before the canvas is built.
TEST_F(ModeSelectionTest, RowsShowTheBestScoreAndTheScoreOfASavedGameOfTheirBoardKindAndMode) {
    GameData& data = GameData::GetSharedGamedata();
    data.SetBestScore1010(4321, persistence::GameMode::Bomb);
    data.SetBestScoreHex(77, persistence::GameMode::Bomb);
    auto square = std::make_shared<GameProgress1010>();
    square->pointsScored = 345;
    ProgressData::GetSharedProgressData().SaveGameProgress1010(square, persistence::GameMode::Hard);
    auto hex = std::make_shared<GameProgressHex>();
    hex->pointsScored = 12;
    ProgressData::GetSharedProgressData().SaveGameProgressHex(hex, persistence::GameMode::Classic);
    OpenMenu();
    CanvasSelectMode2In1& selection = BuildCanvasSelectMode2In1(false);
    Frames(2);
    EXPECT_EQ(RowOf(selection.squareButtons, GameMode::Bomb)->textHighscore->text, "4321");
    EXPECT_EQ(RowOf(selection.hexButtons, GameMode::Bomb)->textHighscore->text, "77");
    const ButtonSelectMode* hard = RowOf(selection.squareButtons, GameMode::Hard);
    EXPECT_TRUE(hard->textScore->gameObject().activeSelf());
    EXPECT_EQ(hard->textScore->text, "Score: 345");
    // The hex text starts with a tab while the square one does not; the comparison is exact, so
    // the tab counts.
    EXPECT_EQ(RowOf(selection.hexButtons, GameMode::Classic)->textScore->text, "\tScore: 12");
    // No saved game: only the best.
    EXPECT_FALSE(RowOf(selection.squareButtons, GameMode::Classic)->textScore->gameObject().activeSelf());
    EXPECT_FALSE(RowOf(selection.hexButtons, GameMode::Hard)->textScore->gameObject().activeSelf());
    // The square board has the time mode too; double cross has its own menu button.
    EXPECT_EQ(selection.squareButtons.size(), 5u);
    EXPECT_EQ(selection.hexButtons.size(), 4u);
    // RowOf answers null here, which is how a missing row is told apart from a hidden one.
    EXPECT_FALSE(RowOf(selection.hexButtons, GameMode::TimeMode));
}

// The contrast ratio of two opaque colours (relative luminance, 1 to 21).
double Contrast(engine::Color a, engine::Color b) {
    // Turns a stored colour channel into linear light: a straight line near black, a power curve
    // above it. The yellow's green channel, 198/255 = 0.776, comes out at about 0.565.
    const auto channel = [](float c) {
        return c <= 0.03928f ? c / 12.92 : std::pow((static_cast<double>(c) + 0.055) / 1.055, 2.4);
    };
    const auto luminance = [&](engine::Color c) {
        return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
    };
    const double la = luminance(a), lb = luminance(b);
    // Dividing the lighter by the darker makes the order of the arguments irrelevant, and the 0.05
    // keeps black from dividing by zero. White on black gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST_F(ModeSelectionTest, EveryRowsTitleReadsAgainstItsColour) {
    OpenMenu();
    CanvasSelectMode2In1& selection = BuildCanvasSelectMode2In1(false);
    Frames(2);
    // The yellow of the time mode's row, as the art draws it (ffc651).
    const engine::Color yellow{1.0f, 198.0f / 255.0f, 81.0f / 255.0f, 1.0f};
    const ButtonSelectMode* time = RowOf(selection.squareButtons, GameMode::TimeMode);
    ASSERT_NE(time, nullptr);
    const auto* title =
        time->gameObject().transform().Find("Title")->gameObject().GetComponent<engine::ui::Text>();
    // The yellow has a luminance of about 0.62, so white on it reaches only 1.05 / 0.67, about
    // 1.6. To pass 4.5 a text needs a luminance below about 0.1.
    EXPECT_GE(Contrast(title->color, yellow), 4.5) << "white on yellow hardly reads";
    EXPECT_GE(Contrast(time->textHighscore->color, yellow), 4.5);
}

TEST_F(ModeSelectionTest, RowsSlideInAndTheTabsMoveThePanelsButNotWhileOneIsMoving) {
    OpenMenu();
    CanvasSelectMode2In1& selection = BuildCanvasSelectMode2In1(false);
    // A single frame leaves the panels and rows still at the start of their slide, which is what
    // the next two checks look at.
    Frames(1);
    EXPECT_NEAR(selection.panelHex->transform().localPosition.x, CanvasSelectMode2In1::kPanelOffset, 1e-4f);
    EXPECT_GT(selection.squareButtons[0]->transform().localPosition.x, 1.0f) << "rows wait to the right";
    Seconds(1.5f);
    for (const engine::Ref<ButtonSelectMode>& row : selection.squareButtons)
        EXPECT_NEAR(row->transform().localPosition.x, 0.0f, 1e-3f);
    EXPECT_TRUE(selection.buttonNext->gameObject().activeSelf());
    EXPECT_FALSE(selection.buttonBack->gameObject().activeSelf());

    // The flag and the focus images switch within the click itself; the panels take until the wait
    // below to arrive.
    selection.buttonNext->SimulateClick();
    EXPECT_TRUE(selection.isHex);
    EXPECT_TRUE(selection.imageHexFocused->activeSelf());
    EXPECT_FALSE(selection.imageSquareFocused->activeSelf());
    // A press while the panel moves is ignored.
    selection.buttonTabSquare->SimulateClick();
    EXPECT_TRUE(selection.isHex);
    // Long enough for the move to end, after which a press on the tabs or arrows counts again.
    Seconds(0.6f);
    EXPECT_NEAR(selection.panelHex->transform().localPosition.x, 0.0f, 1e-3f);
    EXPECT_NEAR(selection.panelSquare->transform().localPosition.x, -CanvasSelectMode2In1::kPanelOffset,
                1e-3f);
    selection.buttonBack->SimulateClick();
    EXPECT_FALSE(selection.isHex);
}

TEST_F(ModeSelectionTest, ClosingWithoutAChoiceStartsNothing) {
    OpenMenu();
    CanvasSelectMode2In1& selection = BuildCanvasSelectMode2In1(true);
    Seconds(1.0f);
    selection.buttonClose->SimulateClick();
    Seconds(1.0f);
    // The static reference must be empty once the closing has played out, as other screens find
    // the open selection through it.
    EXPECT_FALSE(CanvasSelectMode2In1::instance);
    EXPECT_FALSE(engine::SceneManager::pendingSceneName());
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "");
    EXPECT_FALSE(analytics->HasEvent("Press_Button"));
}

// One row to press: hex picks the board's list, event is the analytics event expected, and press
// is the button name expected inside the Press_Button event.
struct ChoiceCase {
    bool hex;
    GameMode mode;
    const char* event;
    const char* press;
};

TEST_F(ModeSelectionTest, ARowStartsItsGameAndLogsTheBoardAndMode) {
    const ChoiceCase cases[] = {
        {false, GameMode::Bomb, "home_click_play_square_bomb", "home_playsquare_bomb"},
        {false, GameMode::TimeMode, "home_click_play_square_time", "home_playsquare_time"},
        {true, GameMode::Hard, "home_click_play_hex_hard", "home_playhex_hard"},
        {true, GameMode::Classic, "home_click_play_hex_classic", "home_playhex_classic"}};
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.event);
        OpenMenu();
        CanvasSelectMode2In1& selection = BuildCanvasSelectMode2In1(c.hex);
        Seconds(1.0f);
        const auto& rows = c.hex ? selection.hexButtons : selection.squareButtons;
        RowOf(rows, c.mode)->button->SimulateClick();
        // No frame runs between the click and these checks, so the mode and board must be set at
        // once and the scene change is still pending.
        EXPECT_EQ(GameController::gameMode, c.mode);
        EXPECT_EQ(GameController::isHex, c.hex);
        EXPECT_EQ(Board::matrixWidth, 10);
        EXPECT_EQ(engine::SceneManager::pendingSceneName(), std::optional<std::string>("GameScene"));
        EXPECT_TRUE(analytics->HasEvent(c.event));
        // One sink records all passes of the loop, so only the last press belongs to this case.
        // The event names differ from case to case, so an earlier pass cannot satisfy the check
        // above.
        EXPECT_EQ(Presses().back(), c.press);
        // A second row pressed meanwhile changes nothing.
        RowOf(rows, GameMode::CanRotate)->button->SimulateClick();
        EXPECT_EQ(GameController::gameMode, c.mode);
        Kill();
    }
}

TEST_F(ModeSelectionTest, FromThePauseItOpensOverTheGameAndClosingGoesBackToPlay) {
    Start(GameMode::Classic);
    CanvasPause& pause = BuildCanvasPause();
    Seconds(0.6f);
    ASSERT_EQ(GameController::gameState, GameState::Pause);
    // The pop-up is gone after this, so its reference is not used again; the second round goes
    // through the static instance.
    pause.buttonSelectModes->SimulateClick();
    Seconds(1.0f);
    ASSERT_TRUE(CanvasSelectMode2In1::instance);
    EXPECT_FALSE(CanvasPause::instance) << "the pause pop-up made way";
    EXPECT_EQ(GameController::gameState, GameState::Pause) << "play waits under the selection";
    EXPECT_FALSE(engine::SceneManager::pendingSceneName()) << "the game scene stays";
    EXPECT_EQ(Presses(), std::vector<std::string>{"pause_select_mode"});
    CanvasSelectMode2In1::instance->Close();
    Seconds(1.0f);
    EXPECT_EQ(GameController::gameState, GameState::Playing);

    // Opened again, a row starts that game instead.
    BuildCanvasPause();
    Seconds(0.6f);
    CanvasPause::instance->buttonSelectModes->SimulateClick();
    Seconds(1.0f);
    ASSERT_TRUE(CanvasSelectMode2In1::instance);
    RowOf(CanvasSelectMode2In1::instance->squareButtons, GameMode::Hard)->button->SimulateClick();
    EXPECT_EQ(GameController::gameMode, GameMode::Hard);
    EXPECT_EQ(engine::SceneManager::pendingSceneName(), std::optional<std::string>("GameScene"));
}

TEST_F(ModeSelectionTest, OverTheGameOverPanelClosingLeavesTheGameOver) {
    // Set before the game starts, so that the round played is a hex one; the fixture's TearDown
    // puts it back to square.
    GameController::isHex = true;
    Start(GameMode::Classic);
    CanvasGameOverContinue& over = BuildCanvasGameOverContinue(false, false);
    // The panel is built directly rather than reached by losing, so the state is set by hand.
    // Closing must leave it alone, whereas closing over a paused game returns to Playing.
    GameController::gameState = GameState::GameOver;
    Seconds(0.6f);
    over.buttonSelectMode->SimulateClick();
    Seconds(1.0f);
    ASSERT_TRUE(CanvasSelectMode2In1::instance);
    EXPECT_TRUE(CanvasSelectMode2In1::instance->isHex) << "the board kind just played is in front";
    CanvasSelectMode2In1::instance->Close();
    Seconds(1.0f);
    EXPECT_EQ(GameController::gameState, GameState::GameOver);
    EXPECT_TRUE(CanvasGameOver::instance) << "the game-over panel is still there";
}

}  // namespace
}  // namespace blockhat::test

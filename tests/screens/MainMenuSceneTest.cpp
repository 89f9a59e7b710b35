// The main menu scene: the board kind switch, one card per mode with its best score and saved game, the
// empty preview slot of each card, and the games the cards start; and the way back from a game.
#include "../core/GameControllerTestFixture.h"

#include "engine/SceneManager.h"
#include "screens/CanvasGameOverContinue.h"
#include "screens/CanvasPause.h"
#include "screens/EndOfGamePopupsBuilder.h"
#include "screens/MainMenuSceneBuilder.h"
#include "screens/MainMenuScreen.h"
#include "screens/SceneRegistry.h"

namespace blockhat::test {
namespace {

class MainMenuSceneTest : public GameSceneTest {
  protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        MainMenuScreen::showHexFirst = false;
        MainMenuScreen::highlightModes = false;
    }
    void TearDown() override {
        MainMenuScreen::showHexFirst = false;
        MainMenuScreen::highlightModes = false;
        GameController::isHex = false;
        GameSceneTest::TearDown();
        // The scenes registered here would make the other tests' builds look like ones with a menu.
        engine::SceneManager::Unregister("MainMenuScene");
        engine::SceneManager::Unregister("GameScene");
        engine::SceneManager::Reset();
    }

    MainMenuScreen& OpenMenu() {
        StartEmptyScene();
        MainMenuScreen& menu = BuildMainMenuScene();
        Frames(2);
        return menu;
    }
};

TEST_F(MainMenuSceneTest, EachBoardKindHasOneCardPerModeWithItsPreview) {
    MainMenuScreen& menu = OpenMenu();
    const std::vector<GameMode> square = {GameMode::Classic, GameMode::CanRotate,   GameMode::Bomb,
                                          GameMode::Hard,    GameMode::DoubleCross, GameMode::TimeMode};
    const std::vector<GameMode> hex = {GameMode::Classic, GameMode::CanRotate, GameMode::Bomb,
                                       GameMode::Hard};
    ASSERT_EQ(menu.squareCards.size(), square.size());
    ASSERT_EQ(menu.hexCards.size(), hex.size());
    for (std::size_t i = 0; i < square.size(); ++i) EXPECT_EQ(menu.squareCards[i].mode, square[i]);
    for (std::size_t i = 0; i < hex.size(); ++i) EXPECT_EQ(menu.hexCards[i].mode, hex[i]);
    for (const auto* cards : {&menu.squareCards, &menu.hexCards}) {
        for (const MainMenuScreen::Card& card : *cards) {
            ASSERT_TRUE(card.preview);
            EXPECT_EQ(card.preview->name(), "Preview");
            // Rotate, bomb and hard show a small animation; the other cards leave the room empty.
            const bool animated = card.mode == GameMode::CanRotate || card.mode == GameMode::Bomb ||
                                  card.mode == GameMode::Hard;
            EXPECT_EQ(card.preview->transform().childCount() > 0, animated) << static_cast<int>(card.mode);
            EXPECT_EQ(card.preview->transform().parent(), &card.button->transform());
        }
    }
    EXPECT_FALSE(menu.FindCard(true, GameMode::DoubleCross));
    EXPECT_FALSE(menu.FindCard(true, GameMode::TimeMode));
}

TEST_F(MainMenuSceneTest, CardsShowTheBestScoreAndASavedGameOfTheirOwnBoardKindAndMode) {
    GameData& data = GameData::GetSharedGamedata();
    data.SetBestScore1010(4321, persistence::GameMode::Bomb);
    data.SetBestScoreHex(77, persistence::GameMode::Bomb);
    auto saved = std::make_shared<GameProgress1010>();
    saved->pointsScored = 345;
    ProgressData::GetSharedProgressData().SaveGameProgress1010(saved, persistence::GameMode::Hard);
    MainMenuScreen& menu = OpenMenu();
    EXPECT_EQ(menu.FindCard(false, GameMode::Bomb)->textBest->text, "4321");
    EXPECT_EQ(menu.FindCard(true, GameMode::Bomb)->textBest->text, "77");
    EXPECT_EQ(menu.FindCard(false, GameMode::Classic)->textBest->text, "0");
    const MainMenuScreen::Card* hard = menu.FindCard(false, GameMode::Hard);
    EXPECT_TRUE(hard->textSaved->gameObject().activeSelf());
    EXPECT_EQ(hard->textSaved->text, "Resume at 345");
    EXPECT_FALSE(menu.FindCard(false, GameMode::Classic)->textSaved->gameObject().activeSelf())
        << "no saved game: only the best";
    EXPECT_FALSE(menu.FindCard(true, GameMode::Hard)->textSaved->gameObject().activeSelf());
}

TEST_F(MainMenuSceneTest, TheSwitchShowsTheCardsOfOneBoardKind) {
    MainMenuScreen& menu = OpenMenu();
    EXPECT_FALSE(menu.isHex);
    EXPECT_TRUE(menu.panelSquare->activeSelf());
    EXPECT_FALSE(menu.panelHex->activeSelf());
    menu.buttonHex->SimulateClick();
    EXPECT_TRUE(menu.isHex);
    EXPECT_FALSE(menu.panelSquare->activeSelf());
    EXPECT_TRUE(menu.panelHex->activeSelf());
    menu.buttonSquare->SimulateClick();
    EXPECT_FALSE(menu.isHex);
    EXPECT_TRUE(menu.panelSquare->activeSelf());
}

struct StartCase {
    bool hex;
    GameMode mode;
    int boardSize;
};

TEST_F(MainMenuSceneTest, ACardStartsItsGameOnTheRightBoard) {
    const StartCase cases[] = {{false, GameMode::Classic, 10},
                               {false, GameMode::DoubleCross, 7},
                               {false, GameMode::TimeMode, 10},
                               {true, GameMode::Bomb, 10}};
    RegisterGameScenes();
    for (const StartCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.hex << " " << static_cast<int>(c.mode));
        Board::matrixWidth = Board::matrixHeight = 3;
        MainMenuScreen::showHexFirst = c.hex;
        MainMenuScreen& menu = OpenMenu();
        const MainMenuScreen::Card* card = menu.FindCard(c.hex, c.mode);
        ASSERT_NE(card, nullptr);
        card->button->SimulateClick();
        EXPECT_TRUE(menu.starting());
        EXPECT_EQ(GameController::isHex, c.hex);
        EXPECT_EQ(GameData::GetSharedGamedata().isHex, c.hex);
        EXPECT_EQ(GameController::gameMode, c.mode);
        EXPECT_FALSE(GameController::isTutorialStatic);
        EXPECT_EQ(Board::matrixWidth, c.boardSize);
        EXPECT_EQ(Board::matrixHeight, c.boardSize);
        EXPECT_EQ(engine::SceneManager::pendingSceneName(), std::optional<std::string>("GameScene"));
        // A second press while the game starts does nothing.
        menu.FindCard(c.hex, GameMode::Classic)->button->SimulateClick();
        EXPECT_EQ(GameController::gameMode, c.mode);
        Kill();
    }
}

TEST_F(MainMenuSceneTest, HomeAndSelectModeFromAGameOpenTheMenuWithThatBoardKind) {
    RegisterGameScenes();
    GameController::isHex = false;
    Start(GameMode::Classic);
    CanvasPause& pause = BuildCanvasPause();
    Frames(30);
    ASSERT_TRUE(pause.buttonSelectModes);
    pause.buttonSelectModes->SimulateClick();
    EXPECT_EQ(engine::SceneManager::pendingSceneName(), std::optional<std::string>("MainMenuScene"));
    Frames(2);
    ASSERT_NE(MainMenuScreen::instance.get(), nullptr);
    EXPECT_FALSE(MainMenuScreen::instance->isHex);

    // From a hex game's game-over panel, "modes" shows the hex cards.
    GameController::isHex = true;
    Start(GameMode::Classic);
    CanvasGameOverContinue& over = BuildCanvasGameOverContinue(false, false);
    Frames(30);
    over.buttonSelectMode->SimulateClick();
    Frames(2);
    ASSERT_NE(MainMenuScreen::instance.get(), nullptr);
    EXPECT_TRUE(MainMenuScreen::instance->isHex);
    EXPECT_TRUE(MainMenuScreen::instance->panelHex->activeSelf());

    GameController::isHex = false;
    Start(GameMode::Classic);
    CanvasGameOverContinue& again = BuildCanvasGameOverContinue(false, false);
    Frames(30);
    again.buttonHome->SimulateClick();
    EXPECT_EQ(engine::SceneManager::pendingSceneName(), std::optional<std::string>("MainMenuScene"));
}

}  // namespace
}  // namespace blockhat::test

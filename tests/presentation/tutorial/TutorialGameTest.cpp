// The first-run tutorial played on the real game screen: each step's board and completion, the refusal
// of a wrong piece or place (the piece goes back and the hand shows again), the throwaway record, the
// end of the tutorial, quitting half-way, and the rules pages it arms.
#include "../../core/GameControllerTestFixture.h"
#include "core/Tile.h"
#include "engine/SceneManager.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "presentation/tutorial/TutorialBoards.h"
#include "presentation/tutorial/TutorialInGame.h"
#include "presentation/tutorial/TutorialInGameSteps.h"
#include "screens/CanvasPopupConfirm.h"
#include "screens/CanvasTutorial.h"
#include "screens/CanvasTutorialBuilder.h"
#include "screens/GameControllerAccess.h"
#include "screens/GameScene.h"
#include "screens/GameStart.h"
#include "screens/PrefabsManager.h"
#include "services/app/GlobalServices.h"

#include <gtest/gtest.h>

namespace blockhat::test {
namespace {

// A completed step hands over to the next one after a second.
constexpr float kStepChange = TutorialInGame::kNextStepDelay + 0.3f;

class TutorialGameTest : public GameSceneTest {
  protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        RegisterRulesPopups();
    }
    void TearDown() override {
        GameSceneTest::TearDown();
        PrefabsManager::Unregister(kCanvasTutorialPrefab);
        PrefabsManager::Unregister(kCanvasTutorialDoubleCrossPrefab);
        GameController::isTutorialStatic = false;
        GameController::isHex = false;
    }

    // The tutorial game as the first launch opens it; its first step is on screen.
    void StartTutorial() {
        ChooseTutorialGame();
        Start(GameMode::Classic);
        Seconds(0.5f);
        lead = engine::GameObject::FindObjectOfType<TutorialInGame>();
        ASSERT_NE(lead, nullptr);
    }

    [[nodiscard]] bool HandShown() const {
        const engine::GameObject* hand = controller->tutorialHand.get();
        return hand != nullptr && hand->activeSelf();
    }

    // The board's filled cells as text rows, row 0 first.
    [[nodiscard]] std::vector<std::string> BoardRows() const {
        std::vector<std::string> rows;
        for (int y = 0; y < board->matrixFill.height(); ++y) {
            std::string row;
            for (int x = 0; x < board->matrixFill.width(); ++x) row += board->matrixFill(x, y) ? '#' : '.';
            rows.push_back(row);
        }
        return rows;
    }

    [[nodiscard]] std::vector<bool> Placeable() const {
        std::vector<bool> out;
        for (const engine::Ref<Block>& b : tray->listBlocks) out.push_back(b && b->canFillStatus);
        return out;
    }

    // Drags the piece in the slot onto the magic hat and lets go.
    void DropOnHat(int slot) {
        Block& piece = Piece(slot);
        engine::Input::Queue(engine::InputEvent::Down(ToScreen(piece.transform().position())));
        Frames(12);
        const engine::Vec3 hat = controller->magicHat->transform().position();
        const engine::Vec3 finger = hat - engine::Vec3{0.0f, 1.0f + piece.blockHeight / 2.0f, 0.0f};
        engine::Input::Queue(engine::InputEvent::Move(ToScreen(finger)));
        Frames(2);
        engine::Input::Queue(engine::InputEvent::Move(ToScreen(finger)));
        Frames(2);
        engine::Input::Queue(engine::InputEvent::Up(ToScreen(finger)));
        Frames(1);
        Seconds(1.0f);
    }

    void TurnSlot(int slot) {
        engine::ui::Button* button = tray->buttonRotates[static_cast<std::size_t>(slot)].get();
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->gameObject().activeInHierarchy());
        button->SimulateClick();
        Seconds(0.3f);
    }

    // The moves that complete each step, as a player makes them.
    void PlayStep1() { Drop(1, 4, 4); }
    void PlayStep2() {
        TurnSlot(1);
        Drop(1, 4, 4);
    }
    void PlayStep3() {
        Drop(0, 0, 0);
        Drop(0, 0, 1);
        Drop(0, 0, 4);
    }
    void PlayStep4() {
        DropOnHat(1);
        Drop(1, 5, 5);
    }

    TutorialInGame* lead = nullptr;
};

TEST_F(TutorialGameTest, EachStepStartsOnItsBoardWithOnlyItsPiecePlaceable) {
    StartTutorial();
    struct StepStart {
        std::vector<std::string> board;
        std::vector<bool> placeable;
    };
    const StepStart starts[] = {
        {{"..........", "..........", "..........", "..........", "####.#####", "..........", "..........",
          "..........", "..........", ".........."},
         {false, true, false}},
        {{"....##....", "....##....", "....##....", "....##....", "....#.....", "..........", "....##....",
          "....##....", "....##....", "....##...."},
         {false, true, false}},
        {{"..........", "..........", "..........", "..........", "...#######", "...#######", "...#######",
          "#.........", "#.........", "#........."},
         {true, false, false}},
        {{".....#....", ".....#....", ".....#....", ".....#....", ".....#....", "#####.####", ".....#....",
          ".....#....", ".....#....", ".....#...."},
         {false, true, false}},
    };
    for (int step = 0; step < kTutorialSteps; ++step) {
        SCOPED_TRACE(step + 1);
        EXPECT_EQ(lead->iStep, step);
        EXPECT_EQ(BoardRows(), starts[step].board);
        EXPECT_EQ(Placeable(), starts[step].placeable);
        EXPECT_TRUE(HandShown());
        // Cells the pool hands out again (some were greyed pieces) all look alike on the board.
        const engine::Color first = board->matrix(0, 0)->GetComponent<Tile>()->DesignSprite()->color;
        for (int y = 0; y < board->matrix.height(); ++y)
            for (int x = 0; x < board->matrix.width(); ++x) {
                const engine::Color c = board->matrix(x, y)->GetComponent<Tile>()->DesignSprite()->color;
                EXPECT_FLOAT_EQ(c.r, first.r);
                EXPECT_FLOAT_EQ(c.a, first.a);
            }
        switch (step) {
            case 0:
                PlayStep1();
                break;
            case 1:
                PlayStep2();
                break;
            case 2:
                PlayStep3();
                break;
            default:
                PlayStep4();
                break;
        }
        // Every step ends on an empty board.
        EXPECT_EQ(FilledCount(), 0);
        Seconds(kStepChange);
    }
    EXPECT_TRUE(lead->finished());
}

TEST_F(TutorialGameTest, TheHandFadesInMovesAndRestsThenPulsesAtAButton) {
    StartTutorial();
    engine::GameObject& hand = *controller->tutorialHand;
    const auto alpha = [&hand] { return hand.GetComponentInChildren<engine::SpriteRenderer>(true)->color.a; };
    // The loop from the piece to the cell: 0.5 s rest, 0.5 s fade-in, 1 s move, 0.5 s rest, 0.5 s fade.
    const engine::Vec3 from = Piece(1).posInBlockList;
    const engine::Vec3 to = board->matrix(4, 4)->transform().position();
    controller->ShowTutorialHand(from, to);
    struct Moment {
        float at;
        float alpha;
        engine::Vec3 where;
    };
    const Moment loop[] = {{0.4f, 0.0f, from}, {1.0f, 1.0f, from},  {2.05f, 1.0f, to},
                           {3.05f, 0.0f, to},  {3.55f, 0.0f, from}, {4.45f, 1.0f, from}};
    float elapsed = 0.0f;
    for (const Moment& m : loop) {
        SCOPED_TRACE(m.at);
        Frames(static_cast<int>((m.at - elapsed) * 60.0f));
        elapsed = m.at;
        EXPECT_NEAR(alpha(), m.alpha, 0.05f);
        EXPECT_NEAR(hand.transform().position().x, m.where.x, 0.05f);
        EXPECT_NEAR(hand.transform().position().y, m.where.y, 0.05f);
    }
    // At one point: fading in over 0.5 s, then shrinking to 0.9 of its size and back, 0.5 s each way.
    controller->ShowTutorialHandAtPoint(to);
    Frames(15);
    EXPECT_GT(alpha(), 0.2f);
    EXPECT_LT(alpha(), 0.95f);
    EXPECT_NEAR(hand.transform().localScale.x, 1.0f, 1e-3f);
    Frames(45);
    EXPECT_NEAR(hand.transform().localScale.x, 0.9f, 0.01f);
    Frames(30);
    EXPECT_NEAR(hand.transform().localScale.x, 1.0f, 0.01f);
    controller->HideTutorialHand();
    EXPECT_FALSE(HandShown());
}

TEST_F(TutorialGameTest, AWrongPieceIsRefusedAndTheHandShowsAgain) {
    StartTutorial();
    Drop(0, 4, 4);
    // Slot 0 was never picked up: it sits in its slot, the board is unchanged, the hand is still there.
    EXPECT_EQ(FilledCount(), 9);
    EXPECT_EQ(tray->listBlocks.size(), 3u);
    const Block& wrong = Piece(0);
    EXPECT_NEAR(wrong.transform().position().x, wrong.posInBlockList.x, 1e-3f);
    EXPECT_NEAR(wrong.transform().position().y, wrong.posInBlockList.y, 1e-3f);
    EXPECT_TRUE(HandShown());
    EXPECT_EQ(lead->iStep, 0);
}

TEST_F(TutorialGameTest, TheRightPieceInTheWrongPlaceGoesBackAndTheHandShowsAgain) {
    StartTutorial();
    Drop(1, 2, 2);
    EXPECT_TRUE(log.Contains("====block not correct"));
    EXPECT_EQ(FilledCount(), 9);
    EXPECT_EQ(tray->listBlocks.size(), 3u);
    const Block& piece = Piece(1);
    EXPECT_NEAR(piece.transform().position().x, piece.posInBlockList.x, 1e-3f);
    EXPECT_NEAR(piece.transform().position().y, piece.posInBlockList.y, 1e-3f);
    EXPECT_TRUE(HandShown());
    EXPECT_EQ(board->highlightedTiles.size(), 0u);
    // The same piece at the shown cell completes the step.
    PlayStep1();
    EXPECT_EQ(FilledCount(), 0);
    Seconds(kStepChange);
    EXPECT_EQ(lead->iStep, 1);
}

TEST_F(TutorialGameTest, KeysPlayAStepAsADragDoesAndTabGoesStraightToItsPiece) {
    StartTutorial();
    const auto press = [this](engine::Key key) {
        engine::Input::Queue(engine::InputEvent::KeyDown(key));
        Frames(1);
        engine::Input::Queue(engine::InputEvent::KeyUp(key));
        Frames(1);
    };
    // Only the middle piece is the step's: Tab selects it, not the first slot.
    press(engine::Key::Tab);
    EXPECT_EQ(controller->keyboardSlot(), 1);
    EXPECT_EQ(controller->blockMono.get(), &Piece(1));
    EXPECT_FALSE(HandShown());
    // A cell that fits but is not the step's: back to the tray, and the hand shows again.
    press(engine::Key::Up);
    press(engine::Key::Enter);
    Seconds(0.5f);
    EXPECT_TRUE(log.Contains("====block not correct"));
    EXPECT_FALSE(controller->blockMono);
    EXPECT_TRUE(HandShown());
    EXPECT_EQ(lead->iStep, 0);
    // Lifted again where it was aimed, down onto the step's cell: the step is done.
    press(engine::Key::Enter);
    press(engine::Key::Down);
    press(engine::Key::Enter);
    Seconds(0.5f);
    EXPECT_EQ(FilledCount(), 0);
    Seconds(kStepChange);
    EXPECT_EQ(lead->iStep, 1);
    // The tutorial has its own texts: the key hint waits for a real game.
    EXPECT_EQ(engine::GameObject::Find("Key Hint"), nullptr);
}

TEST_F(TutorialGameTest, TheTurnStepRefusesADropBeforeTheTurn) {
    StartTutorial();
    PlayStep1();
    Seconds(kStepChange);
    ASSERT_EQ(lead->iStep, 1);
    EXPECT_EQ(GameController::gameMode, GameMode::CanRotate);
    Drop(1, 4, 4);
    EXPECT_EQ(FilledCount(), 17);
    EXPECT_TRUE(HandShown());
    TurnSlot(1);
    // Turned: the piece now drops in place, and the rules are back to classic.
    EXPECT_EQ(lead->currentStep->nPhase, 1);
    EXPECT_EQ(GameController::gameMode, GameMode::Classic);
    EXPECT_FALSE(controller->rotateButtonsPanel->activeSelf());
    EXPECT_EQ(lead->currentStep->textMessage->text, "Let put the blocks\nto make lines vertically");
    Drop(1, 4, 4);
    EXPECT_EQ(FilledCount(), 0);
    Seconds(kStepChange);
    EXPECT_EQ(lead->iStep, 2);
}

TEST_F(TutorialGameTest, TheSeveralLinesStepTakesEachPieceOnlyAtItsCell) {
    StartTutorial();
    PlayStep1();
    Seconds(kStepChange);
    PlayStep2();
    Seconds(kStepChange);
    ASSERT_EQ(lead->iStep, 2);
    Drop(0, 0, 0);
    EXPECT_EQ(lead->currentStep->nPhase, 1);
    // The line of three one row too low is refused; one row higher it goes.
    Drop(0, 0, 2);
    EXPECT_EQ(lead->currentStep->nPhase, 1);
    EXPECT_EQ(FilledCount(), 25);
    Drop(0, 0, 1);
    EXPECT_EQ(lead->currentStep->nPhase, 2);
    EXPECT_EQ(FilledCount(), 28);
    // The square clears column 0 and rows 4 to 6 in one placement.
    Drop(0, 0, 4);
    EXPECT_EQ(FilledCount(), 0);
    Seconds(kStepChange);
    EXPECT_EQ(lead->iStep, 3);
}

TEST_F(TutorialGameTest, TheHatStepUsesTheTutorialsOwnHatOnly) {
    GameData::GetSharedGamedata().numMagicHat = 7;
    StartTutorial();
    PlayStep1();
    Seconds(kStepChange);
    PlayStep2();
    Seconds(kStepChange);
    PlayStep3();
    Seconds(kStepChange);
    ASSERT_EQ(lead->iStep, 3);
    auto* hatStep = dynamic_cast<TurorialInGameStep4FW*>(lead->currentStep.get());
    ASSERT_NE(hatStep, nullptr);
    EXPECT_TRUE(controller->magicHat->activeSelf());
    EXPECT_EQ(hatStep->textHatCount->text, "1");
    // Before the hat no drop on the board is taken.
    Drop(1, 0, 0);
    EXPECT_EQ(FilledCount(), 18);
    DropOnHat(1);
    EXPECT_EQ(hatStep->nPhase, 1);
    EXPECT_EQ(hatStep->textHatCount->text, "0");
    EXPECT_EQ(controller->gameData->numMagicHat, 0);
    EXPECT_EQ(Piece(1).matrix.width() * Piece(1).matrix.height(), 1);
    Drop(1, 5, 5);
    EXPECT_EQ(FilledCount(), 0);
    // The player's own record, best scores and saved games never saw the tutorial.
    EXPECT_EQ(GameData::GetSharedGamedata().numMagicHat, 7);
    EXPECT_EQ(GameData::GetSharedGamedata().GetBestScore1010(persistence::GameMode::Classic), 0);
    EXPECT_FALSE(ProgressData::GetSharedProgressData().GetGameProgress1010(persistence::GameMode::Classic));
    EXPECT_FALSE(ProgressData::GetSharedProgressData().GetGameProgress1010(persistence::GameMode::CanRotate));
}

TEST_F(TutorialGameTest, FinishingStoresTheKeyAndStartsASquareRotateGame) {
    StartTutorial();
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(TutorialInGame::KEY_SHOW_TUTORIAL));
    PlayStep1();
    Seconds(kStepChange);
    PlayStep2();
    Seconds(kStepChange);
    PlayStep3();
    Seconds(kStepChange);
    PlayStep4();
    // The skip control goes as the last step completes.
    EXPECT_FALSE(lead->canvasSkip->activeSelf());
    Seconds(kStepChange + TutorialInGame::kFinishDelay);
    EXPECT_TRUE(log.Contains("Finished Tutorial"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt(TutorialInGame::KEY_SHOW_TUTORIAL, 0), 1);
    EXPECT_EQ(GameController::gameMode, GameMode::CanRotate);
    EXPECT_FALSE(GameController::isHex);
    EXPECT_FALSE(GameController::isTutorialStatic);
    EXPECT_TRUE(log.Contains("starting a square game, mode ROTATE MODE"));
}

TEST_F(TutorialGameTest, SkippingEndsTheTutorialAsCompletingItDoes) {
    StartTutorial();
    lead->canvasSkip->GetComponent<engine::ui::Button>()->SimulateClick();
    Seconds(TutorialInGame::kFinishDelay + 0.2f);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(TutorialInGame::KEY_SHOW_TUTORIAL, 0), 1);
    EXPECT_EQ(GameController::gameMode, GameMode::CanRotate);
}

TEST_F(TutorialGameTest, QuittingHalfWayBringsTheTutorialBackFromItsStartAtTheNextLaunch) {
    StartTutorial();
    PlayStep1();
    Seconds(kStepChange);
    ASSERT_EQ(lead->iStep, 1);
    Kill();
    // Not completed: the next launch opens the tutorial again, from its first step, and the rules
    // pop-ups are armed already.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(TutorialInGame::KEY_SHOW_TUTORIAL));
    EXPECT_EQ(GlobalServices::ChooseFirstScene(false, true, true).scene, "TutorialScene");
    EXPECT_EQ(engine::PlayerPrefs::GetInt(TutorialInGame::ShowTutorialKey(GameMode::Bomb, false), 0), 1);
    StartTutorial();
    EXPECT_EQ(lead->iStep, 0);
    EXPECT_EQ(FilledCount(), 9);
    EXPECT_FALSE(ProgressData::GetSharedProgressData().GetGameProgress1010(persistence::GameMode::Classic));
}

TEST_F(TutorialGameTest, AfterTheTutorialEachModeAndBoardKindShowsItsRulesPageOnce) {
    StartTutorial();
    Kill();
    struct Case {
        bool hex;
        GameMode mode;
        bool shown;
    };
    const Case cases[] = {{false, GameMode::Bomb, true},       {true, GameMode::Bomb, true},
                          {false, GameMode::CanRotate, false}, {true, GameMode::CanRotate, true},
                          {false, GameMode::Classic, false},   {false, GameMode::Hard, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.hex << " " << static_cast<int>(c.mode));
        for (const bool first : {true, false}) {
            GameController::isHex = c.hex;
            Start(c.mode);
            Seconds(0.6f);
            EXPECT_EQ(engine::GameObject::FindObjectOfType<CanvasTutorial>() != nullptr, first && c.shown);
            Kill();
        }
    }
}

TEST_F(TutorialGameTest, APopUpClosedInTheTutorialSceneLeadsToTheMainMenu) {
    StartEmptyScene();
    RegisterGameScene();
    engine::SceneManager::Register("MainMenuScene", [] {});
    ASSERT_TRUE(engine::SceneManager::LoadScene("TutorialScene"));
    Seconds(0.5f);
    ASSERT_EQ(engine::SceneManager::activeSceneName(), "TutorialScene");
    ASSERT_NE(engine::GameObject::FindObjectOfType<TutorialInGame>(), nullptr);
    const engine::Ref<CanvasPopupConfirm> popup =
        CanvasPopupConfirm::GetPopupConfirm("Leave the tutorial?", "YES", "NO", false);
    ASSERT_TRUE(popup);
    Seconds(0.6f);
    popup->ButtonNo();
    Seconds(1.0f);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "MainMenuScene");
    // Left, not completed: the next launch brings the tutorial back.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(TutorialInGame::KEY_SHOW_TUTORIAL));
    for (const char* scene : {"TutorialScene", "GameScene", "MainMenuScene"})
        engine::SceneManager::Unregister(scene);
    engine::SceneManager::Reset();
}

TEST_F(TutorialGameTest, TheTutorialFlagOfTheMenuStartsTheTutorialScene) {
    for (const char* scene : {"TutorialScene", "GameScene"}) engine::SceneManager::Register(scene, [] {});
    GameController::isTutorialStatic = true;
    StartGameScene(false, GameMode::Classic, false);
    EXPECT_EQ(engine::SceneManager::pendingSceneName(), std::optional<std::string>("TutorialScene"));
    EXPECT_TRUE(GameController::isTutorialStatic);
    engine::SceneManager::Reset();
    // The scene consumed the flag: the next game is an ordinary one.
    StartTutorial();
    EXPECT_FALSE(GameController::isTutorialStatic);
    StartGameScene(false, GameMode::Bomb, false);
    EXPECT_EQ(engine::SceneManager::pendingSceneName(), std::optional<std::string>("GameScene"));
    engine::SceneManager::Reset();
    for (const char* scene : {"TutorialScene", "GameScene"}) engine::SceneManager::Unregister(scene);
}

}  // namespace
}  // namespace blockhat::test

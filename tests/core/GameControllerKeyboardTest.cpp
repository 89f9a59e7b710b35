// Playing with keys in the real game scene: the tray selection, the ghost aimed by the arrows (and held
// arrows repeating on the engine's clock), drops placed or refused as a drag's, the hat and turn keys,
// a touch taking over, keys ignored while play does not take a touch, and the key hint shown once.
#include "GameControllerTestFixture.h"
#include "core/GameControllerAudio.h"
#include "core/PlayView.h"
#include "engine/Time.h"
#include "hex/BlockListHex.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace blockhat::test {
namespace {

using engine::Key;

class KeyboardPlayTest : public GameSceneTest {
  protected:
    void Press(Key key) {
        engine::Input::Queue(engine::InputEvent::KeyDown(key));
        Frames(1);
        engine::Input::Queue(engine::InputEvent::KeyUp(key));
        Frames(1);
    }
    [[nodiscard]] static CellIndex GhostCell() {
        const PlayView* view = CurrentPlayView();
        EXPECT_NE(view, nullptr);
        return view != nullptr ? view->HeldPieceSquareCell().value_or(CellIndex{-1, -1}) : CellIndex{-1, -1};
    }
    [[nodiscard]] bool Filled(int x, int y) const { return static_cast<bool>(board->matrixFill(x, y)); }
};

TEST_F(KeyboardPlayTest, TabPicksAPieceTheArrowsAimItAndEnterPlacesItAsADragDoes) {
    Start(GameMode::Classic);
    SetTray({PieceFromRows({"#"}), PieceFromRows({"##"}), PieceFromRows({"###"})});
    Press(Key::Tab);
    ASSERT_EQ(controller->keyboardSlot(), 0);
    EXPECT_TRUE(controller->keysHoldPiece());
    EXPECT_EQ(controller->blockMono.get(), &Piece(0));
    // The ghost starts in the middle of the board, with the drag's fit highlight on its cell.
    EXPECT_EQ(GhostCell(), (CellIndex{4, 4}));
    EXPECT_TRUE(controller->canFill);
    EXPECT_EQ(board->highlightedTiles.size(), 1u);
    Press(Key::Left);
    Press(Key::Left);
    Press(Key::Up);
    EXPECT_EQ(GhostCell(), (CellIndex{2, 3}));
    Press(Key::Enter);
    Seconds(0.5f);
    EXPECT_TRUE(Filled(2, 3));
    EXPECT_EQ(FilledCount(), 1);
    EXPECT_EQ(audio.Count(GameClips::kDropWood), 1);
    EXPECT_FALSE(controller->keysHoldPiece());
    // The placement was saved as a drag's is.
    ASSERT_NE(ProgressData::GetSharedProgressData().progressClassic, nullptr);
    // The selection moved on to the next piece; Space lifts it where the ghost was.
    EXPECT_EQ(controller->keyboardSlot(), 1);
    Press(Key::Space);
    EXPECT_EQ(controller->blockMono.get(), &Piece(0));  // the two-cell piece, now first in the tray
    EXPECT_EQ(GhostCell(), (CellIndex{2, 3}));
}

TEST_F(KeyboardPlayTest, TabAndShiftTabCycleSkippingEmptySlotsAndDigitsPickOccupiedOnes) {
    Start(GameMode::Classic);
    SetTray({PieceFromRows({"#"}), PieceFromRows({"##"}), PieceFromRows({"###"})});
    Press(Key::Digit2);
    EXPECT_EQ(controller->keyboardSlot(), 1);
    Press(Key::Enter);  // the ghost fits: placed
    Seconds(0.5f);
    EXPECT_EQ(tray->listBlocks.size(), 2u);
    EXPECT_EQ(controller->keyboardSlot(), 2);  // moved on from the emptied slot
    Press(Key::Tab);
    EXPECT_EQ(controller->keyboardSlot(), 0);  // wrapped
    Press(Key::Tab);
    EXPECT_EQ(controller->keyboardSlot(), 2);  // skipped the empty middle slot
    Press(Key::BackTab);
    EXPECT_EQ(controller->keyboardSlot(), 0);
    Press(Key::Digit2);  // empty: the selection stays
    EXPECT_EQ(controller->keyboardSlot(), 0);
    Press(Key::Digit3);
    EXPECT_EQ(controller->keyboardSlot(), 2);
    EXPECT_TRUE(controller->keysHoldPiece());
    // Only the piece now selected is held; the other went back to its slot.
    EXPECT_FALSE(tray->listBlocks.at(0)->heldByPlayer);
}

TEST_F(KeyboardPlayTest, ARefusedDropGoesBackWithTheFailedDragsSound) {
    Start(GameMode::Classic);
    SetTray({PieceFromRows({"#"}), PieceFromRows({"#"}), PieceFromRows({"#"})});
    SetBoard({{4, 4}});
    Press(Key::Tab);
    EXPECT_EQ(GhostCell(), (CellIndex{4, 4}));
    EXPECT_FALSE(controller->canFill);
    EXPECT_TRUE(board->highlightedTiles.empty());
    Press(Key::Enter);
    Seconds(0.3f);
    EXPECT_EQ(audio.Count(GameClips::kReturned), 1);
    EXPECT_EQ(audio.Count(GameClips::kDropWood), 0);
    EXPECT_FALSE(controller->blockMono);
    EXPECT_EQ(FilledCount(), 1);
    EXPECT_EQ(Piece(0).transform().position(), Piece(0).posInBlockList);
    EXPECT_EQ(controller->keyboardSlot(), 0);  // still selected, ready to lift again
}

TEST_F(KeyboardPlayTest, TheGhostStaysOnTheBoardAndAHeldArrowRepeatsOnTheEngineClock) {
    Start(GameMode::Classic);
    SetTray({PieceFromRows({"###"}), PieceFromRows({"#"}), PieceFromRows({"#"})});
    Press(Key::Tab);
    EXPECT_EQ(GhostCell(), (CellIndex{3, 4}));
    // Held for half a second: the press, then repeats at 0.35 s and 0.43 s.
    engine::Input::Queue(engine::InputEvent::KeyDown(Key::Right));
    Frames(30);
    EXPECT_EQ(GhostCell(), (CellIndex{6, 4}));
    Frames(30);  // held on: it stops at the edge, the three cells on the board
    EXPECT_EQ(GhostCell(), (CellIndex{7, 4}));
    engine::Input::Queue(engine::InputEvent::KeyUp(Key::Right));
    Frames(30);
    EXPECT_EQ(GhostCell(), (CellIndex{7, 4}));
}

TEST_F(KeyboardPlayTest, ATouchTakesOverFromTheKeys) {
    Start(GameMode::Classic);
    SetTray({PieceFromRows({"#"}), PieceFromRows({"##"}), PieceFromRows({"###"})});
    Press(Key::Tab);
    ASSERT_TRUE(controller->keysHoldPiece());
    const engine::Vec3 other = Piece(1).transform().position();
    engine::Input::Queue(engine::InputEvent::Down(ToScreen(other)));
    Frames(1);
    EXPECT_EQ(controller->keyboardSlot(), std::nullopt);
    EXPECT_FALSE(controller->keysHoldPiece());
    EXPECT_EQ(controller->blockMono.get(), &Piece(1));
    EXPECT_FALSE(Piece(0).heldByPlayer);
    // While the finger holds its piece the keys do nothing.
    Press(Key::Tab);
    EXPECT_EQ(controller->blockMono.get(), &Piece(1));
    EXPECT_EQ(controller->keyboardSlot(), std::nullopt);
    engine::Input::Queue(engine::InputEvent::Up(ToScreen(other)));
    Frames(30);
    // And after it, the keys pick up again.
    Press(Key::Tab);
    EXPECT_TRUE(controller->keysHoldPiece());
}

TEST_F(KeyboardPlayTest, KeysDoNothingWhilePlayIsPausedAndThePauseTakesAHeldPieceBack) {
    Start(GameMode::Classic);
    SetTray({PieceFromRows({"#"}), PieceFromRows({"##"}), PieceFromRows({"###"})});
    Press(Key::Tab);
    ASSERT_TRUE(controller->keysHoldPiece());
    (void)controller->PauseGame();
    EXPECT_FALSE(controller->blockMono);
    GameController::gameState = GameState::Pause;
    Press(Key::Tab);
    Press(Key::Enter);
    EXPECT_FALSE(controller->blockMono);
    EXPECT_EQ(FilledCount(), 0);
    GameController::gameState = GameState::Playing;
    // While another screen's focus ring takes the keys, play reads none.
    controller->keysOwnedElsewhere = [] { return true; };
    Press(Key::Enter);
    EXPECT_FALSE(controller->blockMono);
    controller->keysOwnedElsewhere = [] { return false; };
    Press(Key::Enter);  // play again: Enter lifts the selected piece first
    EXPECT_TRUE(controller->keysHoldPiece());
}

TEST_F(KeyboardPlayTest, HSendsTheSelectedPieceToTheHatAsADropOnTheHatDoes) {
    Start(GameMode::Classic);
    SetTray({PieceFromRows({"###"}), PieceFromRows({"##"}), PieceFromRows({"#"})});
    GameData& data = GameData::GetSharedGamedata();
    const int hats = data.numMagicHat;
    ASSERT_GT(hats, 0);
    // The game's first use is free, the next costs a hat.
    Press(Key::Digit1);
    Press(Key::H);
    Seconds(2.0f);
    EXPECT_EQ(audio.Count(GameClips::kUseMagicHat), 1);
    EXPECT_TRUE(controller->didFreeContinue);
    EXPECT_FALSE(controller->blockMono);
    // The slot now offers the one-cell piece.
    EXPECT_EQ(Piece(0).renderMatrix.width(), 1);
    EXPECT_EQ(Piece(0).renderMatrix.height(), 1);
    Press(Key::Digit3);
    Press(Key::H);
    Seconds(2.0f);
    EXPECT_EQ(data.numMagicHat, hats - 1);
    EXPECT_EQ(audio.Count(GameClips::kUseMagicHat), 2);
    // Without hats, the piece goes back to its slot as from the hat with none left.
    data.numMagicHat = 0;
    Press(Key::Digit2);
    Press(Key::H);
    Seconds(0.5f);
    EXPECT_FALSE(controller->blockMono);
    EXPECT_EQ(Piece(1).renderMatrix.width(), 2);
}

TEST_F(KeyboardPlayTest, RTurnsTheSelectedPieceInRotateModeAndAimsItAgain) {
    Start(GameMode::CanRotate);
    SetTray({PieceFromRows({"###"}), PieceFromRows({"#"}), PieceFromRows({"#"})});
    Press(Key::Tab);
    Press(Key::R);
    EXPECT_EQ(Piece(0).rotateDegree, 90);
    Frames(12);  // the turn ends, and the piece is aimed again, now standing
    EXPECT_TRUE(controller->keysHoldPiece());
    EXPECT_EQ(Piece(0).renderMatrix.width(), 1);
    EXPECT_EQ(Piece(0).renderMatrix.height(), 3);
    EXPECT_EQ(GhostCell(), (CellIndex{3, 4}));
    Press(Key::Enter);
    Seconds(0.5f);
    EXPECT_TRUE(Filled(3, 4));
    EXPECT_TRUE(Filled(3, 6));
    // In the classic mode R does nothing.
    Start(GameMode::Classic);
    SetTray({PieceFromRows({"###"}), PieceFromRows({"#"}), PieceFromRows({"#"})});
    Press(Key::Tab);
    Press(Key::R);
    EXPECT_EQ(Piece(0).rotateDegree, 0);
}

TEST_F(KeyboardPlayTest, RTurnsAHeldHexPieceAWholeStepBeforeItIsAimedAgain) {
    GameController::isHex = true;
    Start(GameMode::CanRotate);
    Frames(20);
    int slot = 0;
    while (slot < 3 && !Piece(slot).CheckBlockCanRotate()) ++slot;
    ASSERT_LT(slot, 3) << "no piece of the drawn tray turns";
    const std::array<Key, 3> digits{Key::Digit1, Key::Digit2, Key::Digit3};
    Press(digits[static_cast<std::size_t>(slot)]);
    ASSERT_TRUE(controller->keysHoldPiece());
    Press(Key::R);
    Frames(20);
    const Block& piece = Piece(slot);
    EXPECT_TRUE(controller->keysHoldPiece());
    EXPECT_EQ(piece.rotateDegree, 60);
    // Standing at its new step, not stopped on the way there.
    const float angle = std::fmod(piece.transform().localEulerZ + 720.0f, 360.0f);
    EXPECT_NEAR(angle, 300.0f, 0.01f);
    EXPECT_TRUE(CurrentPlayView()->HeldPieceHexCell().has_value());
    GameController::isHex = false;
}

TEST_F(KeyboardPlayTest, TheKeyHintShowsOnceAndIsStoredAtOnce) {
    Start(GameMode::Classic);
    EXPECT_FALSE(GameData::GetSharedGamedata().isKeyHintShown);
    Press(Key::Tab);
    EXPECT_TRUE(GameData::GetSharedGamedata().isKeyHintShown);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(GameData::KEY_IS_KEY_HINT_SHOWN), 1);
    EXPECT_NE(engine::GameObject::Find("Key Hint"), nullptr);
    Seconds(GameController::kKeyHintSeconds + 0.2f);
    EXPECT_EQ(engine::GameObject::Find("Key Hint"), nullptr);
    // The next game does not show it again.
    Start(GameMode::Classic);
    Press(Key::Tab);
    EXPECT_EQ(engine::GameObject::Find("Key Hint"), nullptr);
    const std::vector<std::string> lines = log.Lines();
    EXPECT_EQ(
        std::count_if(lines.begin(), lines.end(),
                      [](const std::string& l) { return l.find("key hint shown") != std::string::npos; }),
        1);
}

TEST_F(KeyboardPlayTest, TheKeyHintMovesOutOfTheWayOfThePieceAimedUnderIt) {
    Start(GameMode::Classic);
    SetTray({PieceFromRows({"#"}), PieceFromRows({"##"}), PieceFromRows({"###"})});
    Press(Key::Tab);
    const engine::Ref<engine::GameObject> hint = engine::GameObject::Find("Key Hint");
    ASSERT_NE(hint, nullptr);
    const float topY = hint->transform().position().y;
    EXPECT_GT(topY, Piece(0).transform().position().y);
    // Up to the top row, under the hint: it goes to the bottom of the board.
    for (int i = 0; i < 4; ++i) Press(Key::Up);
    ASSERT_EQ(GhostCell(), (CellIndex{4, 0}));
    Frames(1);
    EXPECT_LT(hint->transform().position().y, Piece(0).transform().position().y);
    // Down to the bottom row: back to the top.
    for (int i = 0; i < 9; ++i) Press(Key::Down);
    ASSERT_EQ(GhostCell(), (CellIndex{4, 9}));
    Frames(1);
    EXPECT_EQ(hint->transform().position().y, topY);
}

TEST_F(KeyboardPlayTest, HexPiecesAreAimedByTheirOriginCellAndPlaced) {
    GameController::isHex = true;
    Start(GameMode::Classic);
    Frames(20);
    Press(Key::Tab);
    ASSERT_TRUE(controller->keysHoldPiece());
    const PlayView* view = CurrentPlayView();
    ASSERT_NE(view, nullptr);
    // Hex: the ghost starts on the board's centre cell (every drawn piece fits on an empty board there).
    EXPECT_EQ(view->HeldPieceHexCell(), Hex(0, 0, 0));
    EXPECT_TRUE(view->HeldPieceFits());
    Press(Key::Up);
    EXPECT_EQ(view->HeldPieceHexCell(), Hex(0, 1, -1));
    Press(Key::Right);
    EXPECT_EQ(view->HeldPieceHexCell(), Hex(1, 1, -2));
    const std::size_t before = view->placedTiles().size();
    Press(Key::Enter);
    Seconds(0.5f);
    EXPECT_GT(view->placedTiles().size(), before);
    EXPECT_EQ(audio.Count(GameClips::kDropWood), 1);
    GameController::isHex = false;
}

}  // namespace
}  // namespace blockhat::test

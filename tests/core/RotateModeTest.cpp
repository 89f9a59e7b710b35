// Rotate mode played in the real game scene: tapping a rotate button turns its piece and holds touches for
// the turn, a dropped piece cannot be turned, placed pieces' buttons wait for the next fill, turned shapes
// are saved and resumed.
#include "GameControllerTestFixture.h"
#include "core/ShapeText.h"
#include "core/Tile.h"
#include "persistence/ProgressData.h"

#include <gtest/gtest.h>

namespace blockhat::test {
namespace {

class RotateModeTest : public GameSceneTest {
  protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        Start(GameMode::CanRotate);
    }

    [[nodiscard]] engine::ui::Button& Button(int slot) const {
        engine::ui::Button* b = tray->buttonRotates.at(static_cast<std::size_t>(slot)).get();
        EXPECT_NE(b, nullptr);
        return *b;
    }

    // A finger down and up on the rotate button of a slot, as a player taps it.
    void TapButton(int slot) {
        const engine::Vec3 at = Button(slot).transform().position();
        engine::Input::Queue(engine::InputEvent::Down(ToScreen(at)));
        Frames(1);
        engine::Input::Queue(engine::InputEvent::Up(ToScreen(at)));
        Frames(1);
    }

    [[nodiscard]] int Clicks() const { return audio.Count(GameClips::kButtonClicked); }
};

TEST_F(RotateModeTest, TappingAButtonTurnsItsPieceAndTouchesWaitForTheTurn) {
    SetTray({PieceFromRows({"###", "#..", "#.."}), PieceFromRows({"###"}), PieceFromRows({"##", "##"})});
    EXPECT_TRUE(Button(0).interactable());
    EXPECT_TRUE(Button(1).interactable());
    EXPECT_FALSE(Button(2).interactable());  // a full 2x2 piece never turns

    TapButton(0);
    EXPECT_EQ(Piece(0).rotateDegree, 90);
    EXPECT_EQ(MatrixToRows(Piece(0).renderMatrix), "### / ..# / ..#");
    EXPECT_TRUE(controller->isRunningEffect);
    EXPECT_FALSE(controller->blockMono);  // the tap on the button did not pick the piece up
    // While it turns, a touch on another piece and a second tap on the button do nothing.
    const engine::Vec3 other = Piece(1).transform().position();
    engine::Input::Queue(engine::InputEvent::Down(ToScreen(other)));
    Frames(1);
    EXPECT_FALSE(controller->blockMono);
    engine::Input::Queue(engine::InputEvent::Up(ToScreen(other)));
    Frames(1);
    Button(0).onClick.Invoke();
    EXPECT_EQ(Piece(0).rotateDegree, 90);
    Frames(6);
    EXPECT_FALSE(controller->isRunningEffect);
    EXPECT_FLOAT_EQ(Piece(0).transform().localEulerZ, -90.0f);

    // The full square's button does nothing at all.
    TapButton(2);
    EXPECT_EQ(Piece(2).rotateDegree, 0);
    EXPECT_FALSE(controller->isRunningEffect);
}

TEST_F(RotateModeTest, TheTurnedPieceIsPlacedAsItIsShown) {
    SetTray({PieceFromRows({"###", "#..", "#.."}), PieceFromRows({"#"}), PieceFromRows({"#"})});
    TapButton(0);
    Frames(10);
    ASSERT_EQ(MatrixToRows(Piece(0).renderMatrix), "### / ..# / ..#");
    Drop(0, 4, 4);
    for (CellIndex c : {CellIndex(4, 4), CellIndex(5, 4), CellIndex(6, 4), CellIndex(6, 5), CellIndex(6, 6)})
        EXPECT_NE(board->TileAt(c.x, c.y), nullptr) << c.x << "," << c.y;
    EXPECT_EQ(board->TileAt(4, 5), nullptr);
    EXPECT_EQ(FilledCount(), 5);
    // The placed cells stand upright on the board.
    EXPECT_NEAR(board->TileAt(6, 6)->transform().eulerZ(), 0.0f, 1e-3f);
}

TEST_F(RotateModeTest, APieceDroppedOnTheBoardCannotBeTurnedAnyMore) {
    // Column 0 full but for rows 0 to 2: the upright I3 completes it.
    std::vector<CellIndex> filled;
    for (int y = 3; y < 10; ++y) filled.emplace_back(0, y);
    filled.emplace_back(5, 5);  // the board is not emptied, so no board-clear bonus follows
    SetBoard(filled);
    SetTray({PieceFromRows({"#", "#", "#"}), PieceFromRows({"#"}), PieceFromRows({"#"})});
    Block& piece = Piece(0);
    const engine::Vec3 from = piece.transform().position();
    engine::Input::Queue(engine::InputEvent::Down(ToScreen(from)));
    Frames(12);
    const engine::Vec3 finger =
        PieceCentreOver(piece, 0, 0) - engine::Vec3{0.0f, 1.0f + piece.blockHeight / 2.0f, 0.0f};
    engine::Input::Queue(engine::InputEvent::Move(ToScreen(finger)));
    Frames(2);
    engine::Input::Queue(engine::InputEvent::Up(ToScreen(finger)));
    Frames(1);
    // The cells are on the board; the placement waits 0.1 s before it scans the lines.
    const int clicks = Clicks();
    Button(0).onClick.Invoke();
    EXPECT_EQ(Clicks(), clicks);
    EXPECT_FALSE(controller->isRunningEffect);
    Seconds(0.5f);
    EXPECT_EQ(FilledCount(), 1);  // the column line was found and cleared
    EXPECT_EQ(controller->pointsScored(), 3 + 10);
}

TEST_F(RotateModeTest, APlacedPiecesButtonWaitsForTheNextFill) {
    SetTray({PieceFromRows({"##", "#."}), PieceFromRows({"#", "#"}), PieceFromRows({"###"})});
    Drop(0, 0, 0);
    EXPECT_FALSE(Button(0).interactable());
    EXPECT_EQ(Button(0).onClick.listenerCount(), 0u);
    EXPECT_TRUE(Button(1).interactable());
    // The pieces left keep their slots and buttons; the list closes up.
    EXPECT_EQ(Piece(0).rotateButton.get(), &Button(1));
    Drop(0, 5, 0);
    Drop(0, 0, 6);
    // The tray was refilled: every button is bound to its new piece again.
    ASSERT_EQ(tray->listBlocks.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Button(i).onClick.listenerCount(), 1u) << i;
        EXPECT_EQ(Button(i).interactable(), Piece(i).CheckBlockCanRotate()) << i;
        EXPECT_EQ(Piece(i).rotateButton.get(), &Button(i)) << i;
    }
}

TEST_F(RotateModeTest, ATurnedShapeIsSavedAndComesBackTurned) {
    SetTray({PieceFromRows({"#"}), PieceFromRows({"####", ".#.."}), PieceFromRows({"#"})});
    TapButton(1);
    Frames(10);
    const std::string turned = MatrixToRows(Piece(1).renderMatrix);
    ASSERT_EQ(turned, ".# / ## / .# / .#");
    Drop(0, 9, 9);  // a placement saves the game
    const auto saved =
        ProgressData::GetSharedProgressData().GetGameProgress1010(persistence::GameMode::CanRotate);
    ASSERT_TRUE(saved && saved->blockList);
    ASSERT_EQ(saved->blockList->size(), 2u);
    const Array2D<std::int32_t>& m = *(*saved->blockList)[0]->matrix;
    EXPECT_EQ(m.GetLength(0), 2);
    EXPECT_EQ(m.GetLength(1), 4);

    Kill();
    Start(GameMode::CanRotate);
    ASSERT_TRUE(controller->resumedGame());
    EXPECT_EQ(MatrixToRows(Piece(0).renderMatrix), turned);
    EXPECT_EQ(Piece(0).rotateDegree, 0);
    EXPECT_FLOAT_EQ(Piece(0).transform().localEulerZ, 0.0f);
    EXPECT_TRUE(Button(0).interactable());
}

}  // namespace
}  // namespace blockhat::test

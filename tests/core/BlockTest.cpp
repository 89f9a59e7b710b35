// One offered piece: its cells, touch area, quarter turn, fit status look, drag order and destruction.
#include "core/Block.h"

#include "CoreSceneFixture.h"
#include "core/ShapeText.h"
#include "engine/Physics.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

namespace blockhat {
namespace {

// Checks single pieces without placing them on the board. Each test gets a fresh scene in the
// turning mode, makes pieces from text rows through AddPiece, calls an operation and reads back
// the state it leaves. The shape is held twice, as cell objects in matrix and as plain numbers in
// renderMatrix, so the two have to agree after building and after a turn.
class BlockTest : public test::CoreScene {
  protected:
    void SetUp() override { SetUpScene(GameMode::CanRotate); }
};

TEST_F(BlockTest, BuildsCellsAroundThePieceCentre) {
    Block& l3 = AddPiece(MatrixFromRows({"###", "#..", "#.."}));
    EXPECT_EQ(l3.GetPointScrored(), 5);
    EXPECT_FLOAT_EQ(l3.blockWidth, 3.0f);
    EXPECT_FLOAT_EQ(l3.blockHeight, 3.0f);
    ASSERT_TRUE(l3.matrix(0, 0));
    EXPECT_FALSE(l3.matrix(1, 1));
    // Cells stand one unit apart around the centre, with rows counted downward while y points up:
    // x = column - 1 and y = 1 - row for this 3 x 3 shape, so cell (0, 0) lies at (-1, 1).
    EXPECT_FLOAT_EQ(l3.matrix(0, 0)->transform().localPosition.x, -1.0f);
    EXPECT_FLOAT_EQ(l3.matrix(0, 0)->transform().localPosition.y, 1.0f);
    EXPECT_FLOAT_EQ(l3.matrix(2, 0)->transform().localPosition.x, 1.0f);
    EXPECT_FLOAT_EQ(l3.matrix(0, 2)->transform().localPosition.y, -1.0f);
    EXPECT_EQ(l3.matrix(0, 2)->GetComponent<Tile>()->shapeIndex, 0);
    EXPECT_EQ(l3.PresentCells(), l3.renderMatrix);
}

TEST_F(BlockTest, TouchAreaIsAtLeastSixCellsThenFiveAfterATurn) {
    Block& one = AddPiece(MatrixFromRows({"#"}));
    const auto* box = one.gameObject().GetComponent<engine::BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    EXPECT_FLOAT_EQ(box->size.x, 6.0f);
    EXPECT_FLOAT_EQ(box->size.y, 6.0f);
    Block& bar = AddPiece(MatrixFromRows({"#", "#", "#", "#", "#", "#", "#"}));
    EXPECT_FLOAT_EQ(bar.gameObject().GetComponent<engine::BoxCollider2D>()->size.y, 7.0f);
    (void)bar.RotateBy90();
    const auto* turned = bar.gameObject().GetComponent<engine::BoxCollider2D>();
    EXPECT_FLOAT_EQ(turned->size.x, 7.0f);
    // The turn lays the bar flat at 7 x 1 and sizes the collider anew, this time with a minimum of
    // 5, so the height of 1 becomes 5 and not 6.
    EXPECT_FLOAT_EQ(turned->size.y, 5.0f);
}

TEST_F(BlockTest, L3TurnAndFourTurnsRestore) {
    Block& l3 = AddPiece(MatrixFromRows({"###", "#..", "#.."}));
    // Held before the turn, so that the later comparison shows the turn moves the existing objects
    // and does not build new ones.
    const engine::Ref<engine::GameObject> corner = l3.matrix(0, 2);  // bottom-left cell
    EXPECT_FLOAT_EQ(l3.RotateBy90(), 90.0f);
    EXPECT_EQ(MatrixToRows(l3.renderMatrix), "### / ..# / ..#");
    EXPECT_EQ(l3.rotateDegree, 90);
    // The bottom-left cell of the old grid is the top-left cell of the turned one.
    EXPECT_EQ(l3.matrix(0, 0), corner);
    EXPECT_EQ(l3.PresentCells(), l3.renderMatrix);
    // Three more turns make 360 degrees, which must wrap to 0 rather than add up.
    for (int k = 0; k < 3; ++k) (void)l3.RotateBy90();
    EXPECT_EQ(l3.rotateDegree, 0);
    EXPECT_EQ(MatrixToRows(l3.renderMatrix), "### / #.. / #..");
}

TEST_F(BlockTest, WideShapeTurnSwapsTheSize) {
    Block& t = AddPiece(MatrixFromRows({"###", ".#."}));
    (void)t.RotateBy90();
    EXPECT_FLOAT_EQ(t.blockWidth, 2.0f);
    EXPECT_FLOAT_EQ(t.blockHeight, 3.0f);
    EXPECT_EQ(t.matrix.width(), 2);
    EXPECT_EQ(t.matrix.height(), 3);
}

TEST_F(BlockTest, FullSquaresCannotTurn) {
    EXPECT_FALSE(AddPiece(MatrixFromRows({"#"})).CheckBlockCanRotate());
    EXPECT_FALSE(AddPiece(MatrixFromRows({"##", "##"})).CheckBlockCanRotate());
    EXPECT_FALSE(AddPiece(MatrixFromRows({"###", "###", "###"})).CheckBlockCanRotate());
    // This piece also has a 2 x 2 bounding box, but its gap makes the turns differ, so the answer
    // has to depend on the cells and not just on equal sides.
    EXPECT_TRUE(AddPiece(MatrixFromRows({"##", "#."})).CheckBlockCanRotate());
}

TEST_F(BlockTest, FitStatusRecoloursOnlyOnChange) {
    Block& l2 = AddPiece(MatrixFromRows({"##", "#."}));
    auto* design = l2.matrix(0, 0)->GetComponent<Tile>()->DesignSprite();
    l2.UpdateCanFillStatus(false);
    EXPECT_FALSE(l2.canFillStatus);
    EXPECT_FLOAT_EQ(design->color.g, 0.7f);
    design->color = engine::Color::Blue();  // a status that does not change leaves the look alone
    l2.UpdateCanFillStatus(false);
    EXPECT_EQ(design->color, engine::Color::Blue());
    l2.UpdateCanFillStatus(true);
    EXPECT_EQ(design->color, engine::Color::White());
}

TEST_F(BlockTest, TopLeftTileRect) {
    Block& l2 = AddPiece(MatrixFromRows({"##", "#."}));
    l2.transform().SetPosition({3.0f, 2.0f, 0.0f});
    const engine::Rect r = l2.GetTopLeftTileRect();
    EXPECT_FLOAT_EQ(r.x, 2.0f);
    // The piece centre is (3, 2), so the top-left cell is centred at (2.5, 2.5). The rect starts
    // half a cell to the left and below that: its y is the bottom edge, not the top.
    EXPECT_FLOAT_EQ(r.y, 2.0f);
    EXPECT_FLOAT_EQ(r.w, 1.0f);
    EXPECT_FLOAT_EQ(r.h, 1.0f);
}

TEST_F(BlockTest, DragStateRaisesTheCells) {
    Block& l2 = AddPiece(MatrixFromRows({"##", "#."}));
    l2.SetChildDragState();
    EXPECT_EQ(l2.matrix(1, 0)->GetComponent<Tile>()->sp->sortingOrder, 99);
    l2.SetChildNormalState();
    EXPECT_EQ(l2.matrix(1, 0)->GetComponent<Tile>()->sp->sortingOrder, 0);
}

TEST_F(BlockTest, DestroyingAPieceDetachesAndDeactivatesItsCells) {
    Block& l2 = AddPiece(MatrixFromRows({"##", "#."}));
    engine::Ref<engine::GameObject> cell = l2.matrix(0, 0);
    tray->listBlocks.clear();
    engine::GameObject::Destroy(l2.gameObject());
    Frames(1);
    ASSERT_TRUE(cell);
    EXPECT_FALSE(cell->activeSelf());
    EXPECT_EQ(cell->transform().parentObject(), nullptr);
}

TEST_F(BlockTest, HintPulseAndStop) {
    Block& l2 = AddPiece(MatrixFromRows({"##", "#."}));
    l2.transform().localScale = {0.5f, 0.5f, 0.5f};
    l2.RunHintAnimation({0.5f, 0.5f, 0.5f});
    Frames(6);
    EXPECT_GT(l2.transform().localScale.x, 0.5f);
    l2.StopRunHintAnimation({0.5f, 0.5f, 0.5f});
    EXPECT_FLOAT_EQ(l2.transform().localScale.x, 0.5f);
    // More frames run after the stop to show that no leftover animation step changes the scale
    // again.
    Frames(6);
    EXPECT_FLOAT_EQ(l2.transform().localScale.x, 0.5f);
}

TEST_F(BlockTest, CellMatrixQuarterTurnIsTheShapeTurn) {
    Block& s = AddPiece(MatrixFromRows({".##", "##."}));
    const Grid<engine::Ref<engine::GameObject>> turned = Block::GetRotateBy90Matrix(s.matrix);
    EXPECT_EQ(turned.width(), 2);
    EXPECT_EQ(turned.height(), 3);
    EXPECT_TRUE(turned(0, 0));
    // With the old height of 2, the turned cell (x, y) comes from (y, 1 - x): (0, 0) from (0, 1),
    // (1, 2) from (2, 0), and (0, 2) from the empty (2, 1).
    EXPECT_EQ(turned(0, 0), s.matrix(0, 1));
    EXPECT_EQ(turned(1, 2), s.matrix(2, 0));
    EXPECT_FALSE(turned(0, 2));
}

}  // namespace
}  // namespace blockhat

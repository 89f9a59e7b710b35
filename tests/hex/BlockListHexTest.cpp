// Tests of hex pieces and the hex tray: turns, a restored tray, topping up, the biggest piece, the hat swap.
#include "hex/BlockListHex.h"

#include <gtest/gtest.h>

#include "HexSceneFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "hex/shapes/BlockM.h"
#include "hex/shapes/BlockOne.h"
#include "hex/shapes/BlockRect.h"
#include "hex/shapes/BlockV.h"

namespace blockhat::testing {
namespace {

using BlockListHexTest = HexSceneTest;

// RotateBy90 turns a hex piece by 60 degrees, whatever its name says, so six calls make a full
// circle. The test follows the cells by object identity, not by position, to show that a turn
// moves objects along with their points.
TEST_F(BlockListHexTest, SixTurnsOfAPieceReturnItsCellsAndObjects) {
    BoardHex& board = MakeBoard(GameMode::CanRotate);
    BlockHex& piece = MakePieceAt(board, BlockV(), Hex(0, 0, 0));
    std::vector<engine::GameObject*> objects;
    // Raw pointers are taken before the first turn, in the order of blockInfo.points. Index k
    // therefore names the same object in all later rounds.
    for (const Hex p : piece.blockInfo.points) objects.push_back(piece.CellAt(p).get());
    for (int i = 1; i <= 6; ++i) {
        // The returned angle wraps at a full circle: the fifth call gives 300, the sixth gives 360
        // % 360 = 0.
        EXPECT_FLOAT_EQ(piece.RotateBy90(), static_cast<float>((60 * i) % 360));
        // The i-th object always sits at the i-th cell.
        for (std::size_t k = 0; k < objects.size(); ++k) {
            EXPECT_EQ(piece.CellAt(piece.blockInfo.points[k]).get(), objects[k]);
        }
        // The frames run after the checks above, so the link from point to object must already
        // hold when RotateBy90 returns, not when the turn has been drawn.
        engine_.Run(10, 1.0f / 60.0f);
    }
    // Vector equality compares order too. Each cell has to be back at its own index, not merely
    // somewhere in the set.
    EXPECT_EQ(piece.blockInfo.points, BlockV().points);
    EXPECT_EQ(piece.rotateDegree, 0);
    EXPECT_TRUE(piece.CheckBlockCanRotate());
}

// A turn changes both the data in blockInfo.points and the picture on screen. This test drops a
// turned piece and checks that the two still name the same board cells.
TEST_F(BlockListHexTest, ATurnedPieceLandsWhereItsTurnedCellsAreDrawn) {
    BoardHex& board = MakeBoard(GameMode::CanRotate);
    BlockHex& piece = MakePieceAt(board, BlockV(), Hex(0, 0, 0));
    (void)piece.RotateBy90();
    // Twelve frames are 0.2 s; the drawn positions are read after this, not in the middle of the
    // turn.
    engine_.Run(12, 1.0f / 60.0f);
    DropAt(board, piece, Hex(1, -1, 0));
    // The turn must not shift the landing cell: the origin of the piece, not the middle of its
    // turned cells, decides where it lands.
    const Hex centre = board.GetCenterHexOfBlock(piece);
    EXPECT_EQ(centre, Hex(1, -1, 0));
    // The points are already the turned ones here. With the centre at (1, -1, 0), a turned point
    // (0, 1, -1) would have to be drawn on (1, 0, -1).
    for (const Hex p : piece.blockInfo.points) {
        const engine::Vec3 drawn = piece.CellAt(p)->transform().position();
        // The hex layout works in the board's local space, so the world position of the cell is
        // taken through the board's inverse transform before it is turned into a hex.
        const engine::Vec2 local = board.transform().InverseTransformPoint(drawn.xy());
        EXPECT_EQ(board.hexLayout.PixelToHex(engine::Vec3(local.x, local.y, 0.0f)).HexRound(), centre + p);
    }
}

// Both pieces are made in CanRotate mode, so the different answers come from the shape alone: a
// single cell at the origin looks the same after any turn.
TEST_F(BlockListHexTest, TheOneCellPieceCannotTurn) {
    BoardHex& board = MakeBoard(GameMode::CanRotate);
    EXPECT_FALSE(MakePieceAt(board, BlockOne(), Hex(0, 0, 0)).CheckBlockCanRotate());
    EXPECT_TRUE(MakePieceAt(board, BlockRect(), Hex(0, 0, 0)).CheckBlockCanRotate());
}

// The tint is read from the red channel of the sprite: 0.7 when the piece does not fit, back to
// 1.0 when it does.
TEST_F(BlockListHexTest, NotFittingGreysTheCells) {
    BoardHex& board = MakeBoard(GameMode::Classic);
    BlockHex& piece = MakePieceAt(board, BlockM(), Hex(0, 0, 0));
    piece.UpdateCanFillStatus(false);
    for (const Hex p : piece.blockInfo.points) {
        EXPECT_FLOAT_EQ(piece.CellAt(p)->GetComponent<engine::SpriteRenderer>()->color.r, 0.7f);
    }
    piece.UpdateCanFillStatus(true);
    EXPECT_FLOAT_EQ(piece.CellAt(piece.blockInfo.points[0])->GetComponent<engine::SpriteRenderer>()->color.r,
                    1.0f);
}

// Lifting and releasing a piece changes the sorting order of all its cells together: 99 while
// dragged, 0 at rest.
TEST_F(BlockListHexTest, ALiftedPieceDrawsItsCellsAboveTheBoard) {
    BoardHex& board = MakeBoard(GameMode::Classic);
    BlockHex& piece = MakePieceAt(board, BlockM(), Hex(0, 0, 0));
    // The lambda reads the renderers anew at each call, so the same helper serves both the lifted
    // and the normal state.
    auto orders = [&] {
        std::vector<int> result;
        for (const Hex p : piece.blockInfo.points)
            result.push_back(piece.CellAt(p)->GetComponent<engine::SpriteRenderer>()->sortingOrder);
        return result;
    };
    piece.SetChildDragState();
    EXPECT_EQ(orders(), std::vector<int>(piece.blockInfo.points.size(), 99));
    piece.SetChildNormalState();
    EXPECT_EQ(orders(), std::vector<int>(piece.blockInfo.points.size(), 0));
}

// A restored tray may hold fewer than three pieces and is left that way; the gap is closed by the
// next removal that asks for a refill. The sound count at the end shows how many fills really took
// place.
TEST_F(BlockListHexTest, ARestoredTwoPieceTrayHoldsTwoUntilTheNextPlacement) {
    BoardHex& board = MakeBoard(GameMode::Classic);
    BlockListHex& tray = MakeTray(board);
    // The last argument, 5 and 2 here, is what later comes back as the shapeIndex of the piece.
    std::vector<BlockInfo> saved{BlockInfo(2, BlockRect().points, 0, 5), BlockInfo(1, BlockM().points, 0, 2)};
    ASSERT_TRUE(tray.RandomBlocksHex(&saved));
    ASSERT_EQ(tray.listBlocks.size(), 2u);
    auto* first = dynamic_cast<BlockHex*>(tray.listBlocks[0].get());
    // The tray stores its pieces as Block, so the hex data needs a cast. The test stops here on a
    // failed cast, because the next lines go through the pointer.
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->blockInfo.points, BlockRect().points);
    EXPECT_EQ(first->shapeIndex, 5);
    // The placement removes a piece with refill: the tray is topped up to three.
    Block* placed = tray.listBlocks[0].get();
    EXPECT_TRUE(tray.RemoveBlock(*placed, true));
    // Two pieces less the placed one leaves one, and the refill adds two.
    EXPECT_EQ(tray.listBlocks.size(), 3u);
    // The piece that was second slides to slot 0, the new ones come in from the right.
    engine_.Run(20, 1.0f / 60.0f);
    // The tray is split into three equal columns across the visible width W. Slot 0 is at W/3 x
    // 0.5 - W/2 = -W/3 and slot 2 at W/3 x 2.5 - W/2 = W/3; for W = 6 that is -2 and 2.
    const float W = tray.VisibleWorldWidth();
    EXPECT_NEAR(tray.listBlocks[0]->transform().localPosition.x, W / 3.0f * 0.5f - W / 2.0f, 1e-4f);
    EXPECT_NEAR(tray.listBlocks[2]->transform().localPosition.x, W / 3.0f * 2.5f - W / 2.0f, 1e-4f);
    // A full tray is not filled again.
    EXPECT_FALSE(tray.RandomBlocksHex(nullptr));
    // One sound for the restored pieces and one for the refill. The refused call just above must
    // not add a third.
    EXPECT_EQ(std::count(hooks_->sounds.begin(), hooks_->sounds.end(), BoardSound::NewBlocks), 2);
}

// All three pieces fit on an empty board, so the answer depends on size alone and the count of
// fitting pieces is 3.
TEST_F(BlockListHexTest, GetBiggestBlockAnswersTheParallelogram) {
    BoardHex& board = MakeBoard(GameMode::Classic);
    BlockListHex& tray = MakeTray(board);
    const std::vector<BlockInfo> saved{BlockRect(), BlockM(), BlockOne()};
    ASSERT_TRUE(tray.RandomBlocksHex(&saved));
    // The references are compared, so the tray has to answer with the very piece in slot 0, not
    // with an equal shape.
    EXPECT_EQ(tray.GetBiggestBlock(), tray.listBlocks[0]);
    EXPECT_EQ(tray.NumBlockCanFill(), 3);
}

// The swap must keep the tray at three pieces and the new piece in the middle slot, so neither
// neighbour changes its index.
TEST_F(BlockListHexTest, TheHatSwapsAPieceForOneCellInItsSlot) {
    BoardHex& board = MakeBoard(GameMode::Classic);
    BlockListHex& tray = MakeTray(board);
    const std::vector<BlockInfo> saved{BlockRect(), BlockM(), BlockV()};
    ASSERT_TRUE(tray.RandomBlocksHex(&saved));
    engine_.Run(20, 1.0f / 60.0f);
    const engine::Ref<Block> old = tray.listBlocks[1];
    // The slot position is copied before the swap, because the old piece is gone by the time it is
    // compared.
    const engine::Vec3 slot = old->posInBlockList;
    tray.ReplaceBlockWithSmallBlock(*old);
    ASSERT_EQ(tray.listBlocks.size(), 3u);
    auto* small = dynamic_cast<BlockHex*>(tray.listBlocks[1].get());
    ASSERT_NE(small, nullptr);
    // The replacement holds exactly the origin cell.
    EXPECT_EQ(small->blockInfo.points, std::vector<Hex>{Hex(0, 0, 0)});
    EXPECT_EQ(small->posInBlockList, slot);
    engine_.Run(60, 1.0f / 60.0f);
    // A reference to a destroyed object tests false. One second after the swap the old piece no
    // longer exists, and the new one stands at the slot's x.
    EXPECT_FALSE(old);
    EXPECT_NEAR(small->transform().position().x, slot.x, 1e-4f);
}

// Walks through the life of the rotate buttons: wired and placed by the first deal, clicked, spun
// by the hint, hidden, and passed over when a piece is removed.
TEST_F(BlockListHexTest, RotateModeWiresOneButtonPerSlot) {
    BoardHex& board = MakeBoard(GameMode::CanRotate);
    BlockListHex& tray = MakeTray(board);
    std::vector<engine::Ref<engine::GameObject>> buttons;
    for (std::size_t i = 0; i < 3; ++i) {
        auto object = engine::GameObject::Create("Button Rotate");
        object->AddComponent<engine::ui::Image>();
        // The buttons are handed to the tray before the deal, since it is RandomBlocksHex that
        // leaves buttonsInit set.
        tray.buttonRotates[i] = object->AddComponent<engine::ui::Button>().GetRef<engine::ui::Button>();
        // Each button starts inactive, so finding it active later proves that the deal switched it
        // on.
        object->SetActive(false);
        buttons.push_back(object);
    }
    // The one-cell piece sits in the middle slot. Its button is still shown after the deal, yet a
    // click on it changes nothing.
    const std::vector<BlockInfo> saved{BlockRect(), BlockOne(), BlockV()};
    ASSERT_TRUE(tray.RandomBlocksHex(&saved));
    EXPECT_TRUE(tray.buttonsInit);
    const float W = tray.VisibleWorldWidth();
    for (std::size_t i = 0; i < 3; ++i) {
        ASSERT_TRUE(buttons[i]->activeSelf()) << i;
        // The buttons end up without a parent, so the position below is a world position and has
        // to be taken into the tray's space before comparing.
        EXPECT_EQ(buttons[i]->transform().parentObject(), nullptr) << i;
        const engine::Vec2 p =
            tray.transform().InverseTransformPoint(buttons[i]->transform().position().xy());
        // The same three columns as for the pieces: -W/3, 0 and W/3. The buttons sit half the list
        // height below the tray's origin.
        EXPECT_NEAR(p.x, W / 3.0f * (static_cast<float>(i) + 0.5f) - W / 2.0f, 1e-4f);
        EXPECT_NEAR(p.y, -tray.blockListHeight / 2.0f, 1e-4f);
    }
    // A click turns the piece of that slot by one sixth.
    tray.buttonRotates[0]->SimulateClick();
    EXPECT_EQ(tray.listBlocks[0]->rotateDegree, 60);
    EXPECT_EQ(std::count(hooks_->sounds.begin(), hooks_->sounds.end(), BoardSound::Click), 1);
    // The one-cell piece does not turn.
    tray.buttonRotates[1]->SimulateClick();
    EXPECT_EQ(tray.listBlocks[1]->rotateDegree, 0);
    // The hint spins the buttons of pieces that can turn; hiding it hides them.
    tray.ShowRotateHint(false);
    engine_.Run(30, 1.0f / 60.0f);
    // A negative z angle means that the button spins clockwise.
    EXPECT_LT(buttons[0]->transform().localEulerZ, -1.0f);
    tray.HideRotateHint();
    EXPECT_FALSE(buttons[0]->activeSelf());
    EXPECT_FALSE(buttons[2]->activeSelf());
    // Removing a piece frees its button.
    EXPECT_TRUE(tray.RemoveBlock(*tray.listBlocks[0], true));
    // The refill works in rotate mode as well: three pieces, one removed, one dealt.
    EXPECT_EQ(tray.listBlocks.size(), 3u);
}

// The pieces are dealt at random, so the test compares the resumed tray with the first one and not
// with fixed shapes. The middle piece is turned before saving, so that the saved points have to be
// the turned ones.
TEST_F(BlockListHexTest, SavedPiecesComeBackTurnedAsTheyWere) {
    BoardHex& board = MakeBoard(GameMode::CanRotate);
    BlockListHex& tray = MakeTray(board);
    ASSERT_TRUE(tray.RandomBlocksHex(nullptr));
    (void)tray.listBlocks[1]->RotateBy90();
    const std::vector<std::optional<BlockDataHex>> saved = tray.GetSavedBlocks();
    ASSERT_EQ(saved.size(), 3u);

    BlockListHex& resumed = MakeTray(board);
    std::vector<std::optional<BlockDataHex>> withGaps = saved;
    // The list now holds four entries: piece, gap, piece, piece. Three pieces must come out, with
    // nothing lost behind the gap.
    withGaps.insert(withGaps.begin() + 1, std::nullopt);  // an empty entry in a file is skipped
    ASSERT_TRUE(resumed.RandomBlocksHex(withGaps));
    ASSERT_EQ(resumed.listBlocks.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const auto* a = dynamic_cast<BlockHex*>(tray.listBlocks[i].get());
        const auto* b = dynamic_cast<BlockHex*>(resumed.listBlocks[i].get());
        // Points are compared in order, so the turn has to survive and not just the shape.
        EXPECT_EQ(a->blockInfo.points, b->blockInfo.points) << i;
        EXPECT_EQ(a->blockInfo.N, b->blockInfo.N) << i;
        EXPECT_EQ(a->shapeIndex, b->shapeIndex) << i;
    }
}

// The tray starts with a single restored piece, so a count of three shows that Reset deals a full
// tray and does not merely replace what was there.
TEST_F(BlockListHexTest, ResetDealsThreeNewPieces) {
    BoardHex& board = MakeBoard(GameMode::Hard);
    BlockListHex& tray = MakeTray(board);
    const std::vector<BlockInfo> saved{BlockRect()};
    ASSERT_TRUE(tray.RandomBlocksHex(&saved));
    tray.Reset();
    EXPECT_EQ(tray.listBlocks.size(), 3u);
}

}  // namespace
}  // namespace blockhat::testing

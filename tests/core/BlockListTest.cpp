// The tray: filling by mode, slots and scale, the guarantee, the 3x3 limit, rotate buttons, hat swap, reset.
#include "core/BlockList.h"

#include "CoreSceneFixture.h"
#include "core/ShapeText.h"
#include "core/TrayRules.h"
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

namespace blockhat {
namespace {

// Drives a tray inside the scene that the fixture builds and checks it after fills, removals,
// turns, the hat swap and reset. A test first picks a mode with SetUpScene, because mode decides
// scale, refill rule and guarantee, then fills the tray with drawn pieces (a null argument), saved
// ones or hand-made ones. List contents are checked straight after a call, while slides, shrinking
// and destruction need Frames to run first. Sounds, score and tutorial state pass through the
// shared hooks. Pieces are held as Refs, which turn false once the object is destroyed, so
// identity and lifetime can both be tested.
class BlockListTest : public test::CoreScene {
  protected:
    [[nodiscard]] float SlotX(int i) const { return tray->SlotLocalPosition(i).x; }
    [[nodiscard]] static std::string Shape(const engine::Ref<Block>& b) {
        return MatrixToRows(b->renderMatrix);
    }
};

TEST_F(BlockListTest, ClassicFillPlacesThreePiecesInTheirSlots) {
    SetUpScene(GameMode::Classic);
    EXPECT_TRUE(tray->RandomBlocks(nullptr));
    ASSERT_EQ(tray->listBlocks.size(), 3u);
    EXPECT_FLOAT_EQ(tray->maxHeight, 6.5f);
    // The scale is 3 divided by maxHeight, so 3 / 6.5 gives about 0.46 of full size.
    EXPECT_FLOAT_EQ(tray->scale, 3.0f / 6.5f);
    EXPECT_EQ(hooks->SoundCount(BoardSound::NewBlocks), 1);
    EXPECT_FLOAT_EQ(hooks->sounds.front().second, 0.5f);
    EXPECT_EQ(tray->numRand, 1);
    EXPECT_TRUE(quiet.Contains("NumRand 1"));
    Frames(15);  // the 0.2 s slide
    for (int i = 0; i < 3; ++i) {
        const Block& b = *tray->listBlocks[static_cast<std::size_t>(i)];
        EXPECT_NEAR(b.transform().position().x, SlotX(i), 1e-4) << i;
        EXPECT_NEAR(b.transform().position().y, -8.0f, 1e-4) << i;
        EXPECT_FLOAT_EQ(b.posInBlockList.x, SlotX(i));
        EXPECT_FLOAT_EQ(b.transform().localScale.x, 3.0f / 6.5f);
    }
    EXPECT_FLOAT_EQ(SlotX(0), -5.0f);
    EXPECT_FLOAT_EQ(SlotX(2), 5.0f);
    // Classic refills only an empty tray.
    EXPECT_FALSE(tray->RemoveBlock(*tray->listBlocks[0], true));
    // The false result means no refill took place, so the two remaining pieces stay.
    EXPECT_EQ(tray->listBlocks.size(), 2u);
}

TEST_F(BlockListTest, DoubleCrossTraySitsSmaller) {
    SetUpScene(GameMode::DoubleCross, 7);
    EXPECT_TRUE(tray->RandomBlocks(nullptr));
    EXPECT_FLOAT_EQ(tray->maxHeight, Board::tileHeight * 5.5f);
    EXPECT_FLOAT_EQ(tray->scale, 3.0f / (Board::tileHeight * 5.5f));
}

// Removing the middle piece moves the right one from index 2 to index 1, and the new piece is
// appended at index 2. Refs are taken before the removal because indexes mean different pieces
// afterwards.
TEST_F(BlockListTest, HardModeClosesUpAndTheNewPieceEntersTheRightSlot) {
    SetUpScene(GameMode::Hard);
    ASSERT_TRUE(tray->RandomBlocks(nullptr));
    Frames(15);
    const engine::Ref<Block> left = tray->listBlocks[0];
    const engine::Ref<Block> middle = tray->listBlocks[1];
    const engine::Ref<Block> right = tray->listBlocks[2];
    EXPECT_TRUE(tray->RemoveBlock(*middle, true));
    ASSERT_EQ(tray->listBlocks.size(), 3u);
    EXPECT_EQ(tray->listBlocks[0], left);
    EXPECT_EQ(tray->listBlocks[1], right);
    const engine::Ref<Block> fresh = tray->listBlocks[2];
    EXPECT_NE(fresh, left);
    EXPECT_NE(fresh, right);
    // The new piece starts off to the right and slides into the last slot; the right one moves to the middle.
    EXPECT_GT(fresh->transform().position().x, SlotX(2));
    Frames(15);
    EXPECT_NEAR(right->transform().position().x, SlotX(1), 1e-4);
    EXPECT_NEAR(fresh->transform().position().x, SlotX(2), 1e-4);
    EXPECT_NEAR(left->transform().position().x, SlotX(0), 1e-4);
    EXPECT_FALSE(middle);                       // destroyed at the end of the frame
    EXPECT_FALSE(tray->RandomBlocks(nullptr));  // full
}

// With a single empty cell only the one-cell shape fits, so each fill must contain at least one.
// Twenty fills are made because a single random fill could pass by luck. CheckGameOver returns
// true while some tray piece still fits.
TEST_F(BlockListTest, GuaranteeOnABoardWithOneEmptyCell) {
    SetUpScene(GameMode::Classic);
    FillAllBut({{6, 3}});
    for (int game = 0; game < 20; ++game) {
        tray->RemoveAllBlocks();
        ASSERT_TRUE(tray->RandomBlocks(nullptr));
        int ones = 0;
        for (const auto& b : tray->listBlocks)
            if (Shape(b) == "#") ++ones;
        EXPECT_GE(ones, 1) << game;
        EXPECT_TRUE(board->CheckGameOver()) << game;
        Frames(1);
    }
}

// The same board without the guarantee: if a hard draw gives the one-cell shape 1 time in 30, a
// fill of three misses it about 90 % of the time, so thirty fills should show at least one without
// a fit.
TEST_F(BlockListTest, NoGuaranteeInHardMode) {
    SetUpScene(GameMode::Hard);
    FillAllBut({{6, 3}});
    int withoutFit = 0;
    for (int game = 0; game < 30; ++game) {
        tray->RemoveAllBlocks();
        ASSERT_TRUE(tray->RandomBlocks(nullptr));
        if (!board->CheckGameOver()) ++withoutFit;
        Frames(1);
    }
    EXPECT_GT(withoutFit, 0);
}

TEST_F(BlockListTest, BigBlockRandomWaitTwoAndNumRand) {
    SetUpScene(GameMode::Classic);
    FirebaseRemoteConfig::bigBlockRandomWait = 2;
    FirebaseRemoteConfig::difficultyIOS = false;
    // Difficulty 3 at 5000 points, well past the newbie score, selects the very hard table, where
    // the 3x3 square has 3 chances in 31. That gives enough big pieces for the wait to be
    // exercised.
    FirebaseRemoteConfig::difficulty = 3;
    hooks->points = 5000;
    int fillsSinceBig = 0;
    int bigFills = 0;
    for (int fill = 0; fill < 200; ++fill) {
        tray->RemoveAllBlocks();
        const int before = tray->numRand;
        ASSERT_TRUE(tray->RandomBlocks(nullptr));
        bool big = false;
        for (const auto& b : tray->listBlocks) big = big || BlockList::IsBiggestBlock(b->renderMatrix);
        // With a wait of 2, a big piece on fill 10 sets the count to 0, so fills 11 and 12 must
        // have none and fill 13 may. The count starts at 0, so the first two fills are covered as
        // well.
        if (fillsSinceBig < 2) {
            EXPECT_FALSE(big) << fill;
        }
        // numRand counts fills since the last big piece and goes back to 0 on the fill that has
        // one.
        EXPECT_EQ(tray->numRand, big ? 0 : before + 1);
        fillsSinceBig = big ? 0 : fillsSinceBig + 1;
        if (big) ++bigFills;
        Frames(1);
    }
    // Keeps the loop from passing emptily when hardly any big piece was drawn.
    EXPECT_GT(bigFills, 5);
}

TEST_F(BlockListTest, RestoresSavedPiecesInOrder) {
    SetUpScene(GameMode::Classic);
    // The tutorial state must be set before the fill, since the fill itself decides which pieces
    // are greyed.
    hooks->tutorial = true;
    hooks->step = 0;
    Array2D<std::int32_t> bar(1, 2, 1);
    Array2D<std::int32_t> corner(2, 2, 1);
    corner(1, 1) = 0;
    // The empty entry is skipped and leaves no gap, so the corner, third in the saved list, lands
    // at index 1.
    const std::vector<std::optional<BlockData>> saved{BlockData(bar, 3), std::nullopt, BlockData(corner, 5),
                                                      BlockData(bar, 1)};
    EXPECT_TRUE(tray->RandomBlocks(&saved));
    ASSERT_EQ(tray->listBlocks.size(), 3u);
    EXPECT_EQ(Shape(tray->listBlocks[0]), "# / #");
    EXPECT_EQ(tray->listBlocks[0]->shapeIndex, 3);
    EXPECT_EQ(Shape(tray->listBlocks[1]), "## / #.");
    EXPECT_EQ(tray->listBlocks[1]->shapeIndex, 5);
    // A tutorial at step 0 greys every piece but the second.
    EXPECT_FALSE(tray->listBlocks[0]->canFillStatus);
    EXPECT_TRUE(tray->listBlocks[1]->canFillStatus);
    EXPECT_FALSE(tray->listBlocks[2]->canFillStatus);
}

// The buttons must exist before the fill, which attaches them to the pieces and sets buttonsInit.
TEST_F(BlockListTest, RotateButtonsTurnTheirPieces) {
    SetUpScene(GameMode::CanRotate);
    for (int i = 0; i < 3; ++i) {
        engine::Ref<engine::GameObject> o = engine::GameObject::Create(fmt::format("Rotate {}", i));
        tray->buttonRotates[static_cast<std::size_t>(i)] =
            o->AddComponent<engine::ui::Button>().GetRef<engine::ui::Button>();
    }
    // The first index is the column and the second the row, so this fills the top row and the left
    // column: "### / #.. / #..".
    Array2D<std::int32_t> l3(3, 3, 0);
    for (int k = 0; k < 3; ++k) {
        l3(k, 0) = 1;
        l3(0, k) = 1;
    }
    const std::vector<std::optional<BlockData>> saved{BlockData(l3, 0),
                                                      BlockData(Array2D<std::int32_t>(2, 2, 1), 0),
                                                      BlockData(Array2D<std::int32_t>(1, 3, 1), 0)};
    ASSERT_TRUE(tray->RandomBlocks(&saved));
    EXPECT_TRUE(tray->buttonsInit);
    EXPECT_TRUE(quiet.Contains("buttons init"));
    auto& b0 = *tray->buttonRotates[0];
    auto& b1 = *tray->buttonRotates[1];
    EXPECT_TRUE(b0.interactable());
    EXPECT_FALSE(b1.interactable());  // a full 2x2 piece never turns
    EXPECT_NEAR(b0.transform().position().x, SlotX(0), 1e-4);
    EXPECT_NEAR(b0.transform().position().y, -8.0f - 1.5f - 0.2f, 1e-4);

    Block& l = *tray->listBlocks[0];
    b0.onClick.Invoke();
    // The grid turns at once on the click, while the visible turn runs on for some frames; the
    // effect flag goes true now and false when it ends.
    EXPECT_EQ(MatrixToRows(l.renderMatrix), "### / ..# / ..#");
    EXPECT_EQ(hooks->runningEffect, (std::vector<bool>{true}));
    EXPECT_EQ(hooks->SoundCount(BoardSound::Click), 1);
    Frames(8);
    EXPECT_EQ(hooks->runningEffect, (std::vector<bool>{true, false}));
    EXPECT_FLOAT_EQ(l.transform().localEulerZ, -90.0f);
    // Cells stay upright and sit where the turned grid says.
    engine::GameObject& topRight = *l.matrix(2, 2);
    EXPECT_NEAR(topRight.transform().eulerZ(), 0.0f, 1e-3);
    // Column 2, row 2 is the lower right end of the turned piece, one cell right of its centre and
    // one below, with both distances shrunk by the tray scale.
    EXPECT_NEAR(topRight.transform().position().x - l.transform().position().x, 1.0f * tray->scale, 1e-4);
    EXPECT_NEAR(topRight.transform().position().y - l.transform().position().y, -1.0f * tray->scale, 1e-4);

    b1.onClick.Invoke();  // ignored: the square cannot turn
    EXPECT_EQ(tray->listBlocks[1]->rotateDegree, 0);

    // The magic hat's one-cell piece takes over the button, which it cannot use.
    const engine::Ref<Block> third = tray->listBlocks[2];
    tray->ReplaceBlockWithSmallBlock(*third);
    auto& b2 = *tray->buttonRotates[2];
    // One listener, not two: the old piece's listener must go, or one click would reach both
    // pieces.
    EXPECT_EQ(b2.onClick.listenerCount(), 1u);
    EXPECT_FALSE(b2.interactable());
    EXPECT_EQ(tray->listBlocks[2]->rotateButton.get(), &b2);

    // A removed piece's button stops working.
    EXPECT_FALSE(tray->RemoveBlock(l, false));
    EXPECT_FALSE(b0.interactable());
    EXPECT_EQ(b0.onClick.listenerCount(), 0u);
}

TEST_F(BlockListTest, MagicHatSwapPutsAOneCellPieceInTheSlot) {
    SetUpScene(GameMode::Classic);
    ASSERT_TRUE(tray->RandomBlocks(nullptr));
    Frames(15);
    const engine::Ref<Block> old = tray->listBlocks[1];
    tray->ReplaceBlockWithSmallBlock(*old);
    const engine::Ref<Block> small = tray->listBlocks[1];
    EXPECT_NE(small, old);
    EXPECT_EQ(Shape(small), "#");
    EXPECT_FLOAT_EQ(small->posInBlockList.x, SlotX(1));
    // The new piece starts at 1.5 times the tray scale and shrinks to it during the frames below,
    // so this check has to come before them.
    EXPECT_FLOAT_EQ(small->transform().localScale.x, 1.5f * tray->scale);
    Frames(60);
    EXPECT_FALSE(old);
    EXPECT_NEAR(small->transform().localScale.x, tray->scale, 1e-4);
    EXPECT_NEAR(small->transform().position().x, SlotX(1), 1e-4);
}

TEST_F(BlockListTest, BiggestPieceAndFitCounts) {
    SetUpScene(GameMode::Classic);
    AddPiece(MatrixFromRows({"##", "#."}));
    Block& l3 = AddPiece(MatrixFromRows({"###", "#..", "#.."}));
    AddPiece(MatrixFromRows({"#####"}));
    EXPECT_EQ(tray->GetBiggestBlock().get(), &l3);  // first among equals (5 cells)
    // The argument is a list index: the piece at index 2 stays usable and the other two are
    // greyed, hence a count of 1.
    tray->UpdateCanFill(2);
    EXPECT_EQ(tray->NumBlockCanFill(), 1);
    EXPECT_TRUE(tray->listBlocks[2]->canFillStatus);
    tray->RemoveAllBlocks();
    EXPECT_TRUE(tray->listBlocks.empty());
    EXPECT_FALSE(tray->GetBiggestBlock());
}

TEST_F(BlockListTest, ResetStartsANewSet) {
    SetUpScene(GameMode::Classic);
    ASSERT_TRUE(tray->RandomBlocks(nullptr));
    ASSERT_TRUE(tray->RemoveBlock(*tray->listBlocks[0], false) == false);
    tray->numRand = 5;
    const engine::Ref<Block> kept = tray->listBlocks[0];
    tray->Reset();
    EXPECT_EQ(tray->listBlocks.size(), 3u);
    // The counter restarts rather than continuing from 5, and the new fill brings it to 1.
    EXPECT_EQ(tray->numRand, 1);
    Frames(1);
    EXPECT_FALSE(kept);
}

}  // namespace
}  // namespace blockhat

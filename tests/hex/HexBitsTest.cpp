// The hex board's bit set: the bit-set fit and line tests against the forms that ask a function per
// cell, over many random boards and every catalogue shape in every turn (fixed seeds), and the board
// component's data kept in step with its cell objects after every kind of change.
#include "hex/HexBits.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "HexSceneFixture.h"
#include "engine/Random.h"
#include "hex/BoardHex.h"
#include "hex/HexFit.h"
#include "hex/HexLineScan.h"
#include "hex/shapes/BlockC.h"
#include "hex/shapes/BlockI.h"
#include "hex/shapes/BlockL.h"
#include "hex/shapes/BlockLF.h"
#include "hex/shapes/BlockM.h"
#include "hex/shapes/BlockOne.h"
#include "hex/shapes/BlockRect.h"
#include "hex/shapes/BlockT.h"
#include "hex/shapes/BlockTLong.h"
#include "hex/shapes/BlockTLong2.h"
#include "hex/shapes/BlockV.h"
#include "hex/shapes/BlockX.h"
#include "hex/shapes/BlockY.h"
#include "hex/shapes/BlockYLong.h"

namespace blockhat::testing {
namespace {

// The board radius: q, r and s each run from -4 to 4, which gives 61 cells.
constexpr int kN = 4;

// A board as a table of filled flags by (q, r), asked cell by cell.
struct PlainBoard {
    // Indices are shifted by kN, so q = -4 is index 0 and q = 4 is index 8. The braces set all
    // flags to 0.
    std::array<std::array<int, 2 * kN + 1>, 2 * kN + 1> filled{};
    bool operator()(Hex h) const {
        // The inside test has to come first. It stops the lookup for a cell such as q = 5, whose
        // index 9 would be past the end of the table.
        return IsInsideHexArea(h, kN) &&
               filled[static_cast<std::size_t>(h.q + kN)][static_cast<std::size_t>(h.r + kN)] != 0;
    }
    // Does no range check, so the cell must be on the board. RandomFill keeps to this by passing
    // on cells from ForEachHexInArea.
    void Set(Hex h) { filled[static_cast<std::size_t>(h.q + kN)][static_cast<std::size_t>(h.r + kN)] = 1; }
};

// Writes the same random cells to both forms of the board, so that a later difference can only
// come from the code that reads them.
void RandomFill(int percent, engine::Rng& rng, PlainBoard& plain, HexBits& bits) {
    ForEachHexInArea(kN, [&](Hex h) {
        // One number is drawn per cell, whether it gets filled or not. A percent of 0 leaves the
        // board empty.
        if (rng.Range(0, 100) >= percent) return;
        plain.Set(h);
        bits.Set(h, true);
    });
}

std::vector<BlockInfo> Shapes() {
    // A shorter list than EveryShape, for the test that goes through all turns and centres: 120
    // boards, 6 shapes, 6 turns and 121 centres already make 522,720 checks.
    return {BlockOne(), BlockRect(), BlockL(), BlockV(), BlockX(), BlockY()};
}

// Every shape of the catalogue, plain and hard.
std::vector<BlockInfo> EveryShape() {
    // Fourteen shapes. A shape added to the catalogue has to be added here by hand to be covered.
    return {BlockOne(),   BlockI(),      BlockL(), BlockLF(), BlockM(), BlockRect(),  BlockT(),
            BlockTLong(), BlockTLong2(), BlockV(), BlockX(),  BlockY(), BlockYLong(), BlockC()};
}

// FindHexFit is called with the bit set and with the plain table, and the whole results are
// compared. Both must therefore stop at the same fit, not just agree that there is one.
TEST(HexBitsTest, EveryShapeIsFoundWhereTheCellByCellSearchFindsIt) {
    engine::Rng rng(9);
    const std::vector<BlockInfo> shapes = EveryShape();
    for (int round = 0; round < 120; ++round) {
        PlainBoard plain;
        HexBits bits(kN);
        // The fill starts at 30 percent, so the boards range from open ones to nearly or
        // completely full ones where no fit exists.
        RandomFill(rng.Range(30, 101), rng, plain, bits);
        // The round is printed with a failure; together with the fixed seed it is enough to build
        // the same board again.
        SCOPED_TRACE(::testing::Message() << "round " << round);
        for (const BlockInfo& shape : shapes)
            for (const bool rotate : {false, true})
                ASSERT_EQ(FindHexFit(shape.points, shape.N, kN, rotate, bits),
                          FindHexFit(shape.points, shape.N, kN, rotate, plain))
                    << shape.points.size() << " cells, rotate " << rotate;
    }
}

// Checks that the mapping from cells to bits is one to one and without gaps, which the mask
// operations rely on.
TEST(HexBitsTest, EveryCellHasItsOwnBitAndNothingOutsideHasOne) {
    const HexBits bits(kN);
    HexMask all = 0;
    int inside = 0;
    // The range goes one step past the radius, so q = 5 and r = -5 are asked too, besides pairs
    // such as (4, 4) whose third coordinate is out of range.
    for (int q = -kN - 1; q <= kN + 1; ++q)
        for (int r = -kN - 1; r <= kN + 1; ++r) {
            const Hex h(q, r, -q - r);
            const HexMask bit = bits.Bit(h);
            if (!IsInsideHexArea(h, kN)) {
                // A cell off the board has an empty mask. Testing it against the filled cells
                // gives no hit, so callers have to find out separately that it is outside.
                EXPECT_EQ(bit, 0u) << q << ", " << r;
                continue;
            }
            ++inside;
            // The mask collects the bits seen so far; an overlap means that filling one cell would
            // also fill another.
            EXPECT_EQ(all & bit, 0u) << "two cells share a bit";
            all |= bit;
        }
    EXPECT_EQ(inside, 61);
    // All of the bits 0 to 60 are in use and none above. The 1 is made a HexMask before the shift,
    // since 61 places are too many for an int.
    EXPECT_EQ(all, (HexMask{1} << 61) - 1);
}

// Compares three operations on the same boards: the search for a fit, the fit at a given centre,
// and the lines that a placement would clear.
TEST(HexBitsTest, FitsAndLinesAgreeWithTheCellByCellForms) {
    for (const unsigned seed : {3u, 4u}) {
        engine::Rng rng(seed);
        for (int round = 0; round < 60; ++round) {
            PlainBoard plain;
            HexBits bits(kN);
            RandomFill(rng.Range(0, 101), rng, plain, bits);
            // A set built cell by cell with Set must equal one built by asking the table through
            // From.
            ASSERT_EQ(bits, HexBits::From(kN, plain));
            SCOPED_TRACE(::testing::Message() << "seed " << seed << " round " << round);
            for (const BlockInfo& shape : Shapes()) {
                for (const bool rotate : {false, true})
                    ASSERT_EQ(FindHexFit(shape.points, shape.N, kN, rotate, bits),
                              FindHexFit(shape.points, shape.N, kN, rotate, plain));
                for (int turn = 0; turn < 6; ++turn) {
                    // The cells are turned here, so the functions below see plain lists of points
                    // and know nothing of turns.
                    const std::vector<Hex> cells = RotateHexPoints(shape.points, turn);
                    // Centres one step off the board are included, because a piece can be held
                    // there and the two forms must refuse or clear alike.
                    for (int q = -kN - 1; q <= kN + 1; ++q)
                        for (int r = -kN - 1; r <= kN + 1; ++r) {
                            const Hex centre(q, r, -q - r);
                            ASSERT_EQ(HexCellsFit(cells, centre, kN, bits),
                                      HexCellsFit(cells, centre, kN, plain));
                            // The lines are also asked for where the piece does not fit. The two
                            // forms have to agree even on such input.
                            const auto fast = FindHexLinesToClear(cells, centre, kN, bits);
                            const auto slow = FindHexLinesToClear(cells, centre, kN, plain);
                            // The sizes are asserted before the loop, which indexes both lists
                            // with the same i. The same holds for the removals below.
                            ASSERT_EQ(fast.size(), slow.size());
                            for (std::size_t i = 0; i < fast.size(); ++i) {
                                EXPECT_EQ(fast[i].line, slow[i].line);
                                EXPECT_EQ(fast[i].through, slow[i].through);
                                ASSERT_EQ(fast[i].removals.size(), slow[i].removals.size());
                                for (std::size_t k = 0; k < fast[i].removals.size(); ++k) {
                                    // Removals are compared in order as well as by cell, since
                                    // each one carries its own distance.
                                    EXPECT_EQ(fast[i].removals[k].cell, slow[i].removals[k].cell);
                                    EXPECT_EQ(fast[i].removals[k].distance, slow[i].removals[k].distance);
                                }
                            }
                        }
                }
            }
        }
    }
}

// Dense boards where most lines are full: the line masks are what the line walk finds.
TEST(HexBitsTest, FullLinesOnDenseBoardsAgree) {
    engine::Rng rng(9);
    for (int round = 0; round < 300; ++round) {
        PlainBoard plain;
        HexBits bits(kN);
        // At 90 percent a line of five cells is full with a chance of about 0.59 and a line of
        // nine with about 0.39, so several lines are often cleared together.
        RandomFill(rng.Range(90, 101), rng, plain, bits);
        const std::vector<Hex> cells = RotateHexPoints(BlockRect().points, rng.Range(0, 6));
        // Just q and r are drawn. The 0 is a placeholder, and the next line builds the proper hex:
        // (3, 2, 0) becomes (3, 2, -5), which lies outside the board.
        const Hex centre(rng.Range(-3, 4), rng.Range(-3, 4), 0);
        const Hex valid(centre.q, centre.r, -centre.q - centre.r);
        // Only the number of lines is compared here; their cells and distances are compared in the
        // test above.
        EXPECT_EQ(FindHexLinesToClear(cells, valid, kN, bits).size(),
                  FindHexLinesToClear(cells, valid, kN, plain).size());
    }
}

using BoardHexDataTest = HexSceneTest;

// The board keeps its filled cells twice, as objects and as bits. The two are compared after each
// step that changes them, in three modes.
TEST_F(BoardHexDataTest, TheFilledCellsFollowLoadingPlacingClearingAndReset) {
    for (const GameMode mode : {GameMode::Classic, GameMode::Bomb, GameMode::CanRotate}) {
        SCOPED_TRACE(static_cast<int>(mode));
        std::vector<Hex> lineButOne = LineCells(HexLineFamily::ConstantQ, 0);
        lineButOne.erase(lineButOne.begin() + 3);  // (0, -1, 1) is left for the piece
        // The extra cell at (2, 0, -2) is off the line. It survives the clear, so Reset later has
        // something to remove.
        const TileMatrix saved = SavedWith(lineButOne, {{Hex(2, 0, -2), 3}});
        BoardHex& board = MakeBoard(mode, &saved);
        ASSERT_TRUE(board.FilledCellsAgreeWithTiles()) << "loaded";
        EXPECT_TRUE(board.filledCells().Filled(Hex(0, 0, 0)));

        BlockHex& piece = MakePieceAt(board, BlockOne(), Hex(0, -1, 1));
        board.PlaceSelectedBlockInPosition(piece);
        // Checked between the two calls of a move, so the bits must be set by the placing itself
        // and not by the scoring.
        ASSERT_TRUE(board.FilledCellsAgreeWithTiles()) << "placed";
        int cleared = 0;
        (void)board.SetSelectedBlock(piece, cleared);
        EXPECT_GT(cleared, 0);
        ASSERT_TRUE(board.FilledCellsAgreeWithTiles()) << "a line cleared";
        // The bit is cleared together with the line, while the object is still falling.
        EXPECT_FALSE(board.filledCells().Filled(Hex(0, 0, 0)));
        engine_.Run(70, 1.0f / 60.0f);
        // The end of the falling objects must not touch the bits again.
        ASSERT_TRUE(board.FilledCellsAgreeWithTiles()) << "after the falling cells are gone";

        board.Reset();
        ASSERT_TRUE(board.FilledCellsAgreeWithTiles()) << "reset";
        // Agreement alone would also hold if Reset changed neither side, so emptiness is checked
        // as well.
        EXPECT_TRUE(board.filledCells().empty());
        engine_.Run(2, 1.0f / 60.0f);
    }
}

}  // namespace
}  // namespace blockhat::testing

// The game-over scan: tray order, the last fitting piece, column-major positions, rotate mode.
#include "core/GameOverScan.h"

#include "CoreTestBoards.h"
#include "core/ShapeText.h"

#include <gtest/gtest.h>

namespace blockhat {
namespace {

using test::FullBoardExcept;

TEST(GameOverScan, ReturnsTheLastFittingPieceAndGreysTheOthers) {
    // Empty cells: (2, 5) and (6, 1), (6, 2). A = 1x1 fits, B = 1x3 fits nowhere, C = 1x2 fits at (6, 1).
    const FillGrid board = FullBoardExcept(10, 10, {{2, 5}, {6, 1}, {6, 2}});
    const IntMatrix a = MatrixFromRows({"#"});
    const IntMatrix b = MatrixFromRows({"#", "#", "#"});
    const IntMatrix c = MatrixFromRows({"#", "#"});
    const GameOverScanResult r = ScanTrayForMove(board, {&a, &b, &c}, false);
    EXPECT_EQ(r.pieceIndex, 2);
    EXPECT_EQ(r.blockFillPos, CellIndex(6, 1));
    EXPECT_EQ(r.nStepRotate, 0);
    ASSERT_EQ(r.canFill.size(), 3u);
    EXPECT_EQ(r.canFill[0], true);
    EXPECT_EQ(r.canFill[1], false);
    EXPECT_EQ(r.canFill[2], true);
}

TEST(GameOverScan, BlockFillPosIsTheFirstFitInColumnMajorOrder) {
    // A 1x1 piece: empty (5, 0) and (1, 9): x outer finds (1, 9) first.
    const FillGrid board = FullBoardExcept(10, 10, {{5, 0}, {1, 9}});
    const IntMatrix one = MatrixFromRows({"#"});
    const GameOverScanResult r = ScanTrayForMove(board, {&one}, false);
    EXPECT_EQ(r.blockFillPos, CellIndex(1, 9));
}

TEST(GameOverScan, EmptySlotsAreSkipped) {
    const FillGrid board(10, 10);
    const IntMatrix one = MatrixFromRows({"#"});
    const GameOverScanResult r = ScanTrayForMove(board, {&one, nullptr}, false);
    EXPECT_EQ(r.pieceIndex, 0);
    EXPECT_FALSE(r.canFill[1].has_value());
}

TEST(GameOverScan, NothingFitsGivesNoPieceAndTheStartValues) {
    const FillGrid board = FullBoardExcept(10, 10, {});
    const IntMatrix one = MatrixFromRows({"#"});
    const GameOverScanResult r = ScanTrayForMove(board, {&one, &one, &one}, true);
    EXPECT_FALSE(r.anyFits());
    EXPECT_EQ(r.blockFillPos, CellIndex(-1, -1));
    EXPECT_EQ(r.nStepRotate, 0);
}

TEST(GameOverScan, RotateModeReportsOneQuarterTurnOtherModesNoFit) {
    // Only a horizontal gap of three cells: the vertical I3 fits after one turn.
    const FillGrid board = FullBoardExcept(10, 10, {{4, 8}, {5, 8}, {6, 8}});
    const IntMatrix i3 = MatrixFromRows({"#", "#", "#"});
    const GameOverScanResult rotate = ScanTrayForMove(board, {&i3}, true);
    EXPECT_EQ(rotate.pieceIndex, 0);
    EXPECT_EQ(rotate.blockFillPos, CellIndex(4, 8));
    EXPECT_EQ(rotate.nStepRotate, 1);
    const GameOverScanResult classic = ScanTrayForMove(board, {&i3}, false);
    EXPECT_FALSE(classic.anyFits());
    EXPECT_EQ(classic.canFill[0], false);
}

TEST(GameOverScan, RotateModeResultBelongsToTheLastFittingPiece) {
    // A fits at (0, 0) as it is; B (vertical bar) only after one turn at (4, 8): B's values are reported.
    FillGrid board = FullBoardExcept(10, 10, {{4, 8}, {5, 8}});
    board(0, 0) = CellContent{};
    const IntMatrix a = MatrixFromRows({"#"});
    const IntMatrix b = MatrixFromRows({"#", "#"});
    const GameOverScanResult r = ScanTrayForMove(board, {&a, &b}, true);
    EXPECT_EQ(r.pieceIndex, 1);
    EXPECT_EQ(r.blockFillPos, CellIndex(4, 8));
    EXPECT_EQ(r.nStepRotate, 1);
}

}  // namespace
}  // namespace blockhat

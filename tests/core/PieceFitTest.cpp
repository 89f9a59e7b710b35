// The cell under a dragged piece and the fit test of the square board.
#include "core/PieceFit.h"

#include "CoreTestBoards.h"
#include "core/ShapeText.h"

#include <gtest/gtest.h>

#include <vector>

namespace blockhat {
namespace {

using test::BoardFromRows;
using test::FullBoardExcept;

// A 10x10 board with one-unit cells whose cell (0, 0) is centred at (-4.5, 4.5): column x spans
// [x - 5, x - 4), row y spans (4 - y, 5 - y].
DragGeometry Geometry(float pieceX, float pieceY, int columns, int rows) {
    DragGeometry g;
    g.pieceX = pieceX;
    g.pieceY = pieceY;
    g.pieceColumns = columns;
    g.pieceRows = rows;
    g.cell00X = -4.5f;
    g.cell00Y = 4.5f;
    g.tileWidth = 1.0f;
    g.tileHeight = 1.0f;
    return g;
}

TEST(CellUnderPiece, ThreeByThreeInLowerHalfOfCellFourFour) {
    // The top-left cell centre lies at piece + (-1, +1); cell (4, 4) spans x in [-1, 0), y in (0, 1].
    // Lower half of that cell: y in (0, 0.5).
    EXPECT_EQ(CellUnderPiece(Geometry(-0.5f + 1.0f, 0.25f - 1.0f, 3, 3)), CellIndex(4, 4));
}

TEST(CellUnderPiece, CentreExactlyOnColumnBoundaryGoesRight) {
    // x = 0 is the boundary between columns 4 and 5.
    EXPECT_EQ(CellUnderPiece(Geometry(0.0f + 1.0f, 0.5f - 1.0f, 3, 3)).x, 5);
    EXPECT_EQ(CellUnderPiece(Geometry(-0.001f + 1.0f, 0.5f - 1.0f, 3, 3)).x, 4);
}

TEST(CellUnderPiece, CentreExactlyOnRowBoundaryGoesDown) {
    // y = 0 is the boundary between rows 4 and 5.
    EXPECT_EQ(CellUnderPiece(Geometry(0.5f, 0.0f, 1, 1)).y, 5);
    EXPECT_EQ(CellUnderPiece(Geometry(0.5f, 0.001f, 1, 1)).y, 4);
}

TEST(CellUnderPiece, OffTheBoardGivesIndicesOutsideTheGrid) {
    EXPECT_EQ(CellUnderPiece(Geometry(-5.5f, 5.5f, 1, 1)), CellIndex(-1, -1));
    EXPECT_EQ(CellUnderPiece(Geometry(5.5f, -5.5f, 1, 1)), CellIndex(10, 10));
}

TEST(FitTest, EmptyBoardBoundsOfTheBoundingBox) {
    const FillGrid board(10, 10);
    const IntMatrix l3 = MatrixFromRows({"###", "#..", "#.."});
    struct Case {
        CellIndex at;
        bool fits;
    };
    const std::vector<Case> cases = {
        {{0, 0}, true},   {{7, 7}, true},   {{8, 0}, false},  {{0, 8}, false},
        {{-1, 0}, false}, {{0, -1}, false}, {{10, 0}, false}, {{0, 10}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(MatrixFitsAt(board, l3, c.at), c.fits) << c.at.x << "," << c.at.y;
}

TEST(FitTest, BoundingBoxStickingOutNeverFitsEvenOverAbsentCells) {
    const FillGrid board(10, 10);
    // L3's cells at x = 1, 2 only lie in its top row; at x = 8 its top row would stick out at the right.
    const IntMatrix l3 = MatrixFromRows({"###", "#..", "#.."});
    EXPECT_FALSE(MatrixFitsAt(board, l3, {8, 5}));
    // Rotated so that the cells sticking out at the bottom are absent: ### / ..# / ..# at y = 8.
    const IntMatrix turned = MatrixFromRows({"###", "..#", "..#"});
    EXPECT_FALSE(MatrixFitsAt(board, turned, {0, 8}));
    // The piece whose left cells are absent still needs its box on the board.
    const IntMatrix gap = MatrixFromRows({".#"});
    EXPECT_FALSE(MatrixFitsAt(board, gap, {-1, 0}));
}

TEST(FitTest, CellsMustLandOnEmptyCellsButGapsMayCoverFilledOnes) {
    const FillGrid board = BoardFromRows({".#.", "...", "..."});
    EXPECT_FALSE(MatrixFitsAt(board, MatrixFromRows({"##"}), {0, 0}));
    EXPECT_TRUE(MatrixFitsAt(board, MatrixFromRows({"#.#"}), {0, 0}));
}

TEST(FitTest, SevenBySevenBoardRejectsThreeColumnsAtFive) {
    const FillGrid board(7, 7);
    EXPECT_FALSE(MatrixFitsAt(board, MatrixFromRows({"###"}), {5, 0}));
    EXPECT_TRUE(MatrixFitsAt(board, MatrixFromRows({"###"}), {4, 0}));
}

TEST(FitTest, CheckTileIsEmptyOffBoardIsNotEmpty) {
    const FillGrid board(10, 10);
    EXPECT_TRUE(CheckTileIsEmpty(board, 0, 0));
    EXPECT_FALSE(CheckTileIsEmpty(board, -1, 0));
    EXPECT_FALSE(CheckTileIsEmpty(board, 0, 10));
}

TEST(FitTest, TruncatesTowardZero) {
    EXPECT_EQ(TruncatedIndex(3.9f, 2.0f), CellIndex(3, 2));
    EXPECT_EQ(TruncatedIndex(-0.5f, 1.2f), CellIndex(0, 1));
}

TEST(FirstFit, ColumnMajorOrder) {
    // Empty cells at (1, 0) and (0, 1): x outer means (0, 1) is found first.
    const FillGrid board = FullBoardExcept(3, 3, {{1, 0}, {0, 1}});
    EXPECT_EQ(FirstFit(board, MatrixFromRows({"#"})), CellIndex(0, 1));
    EXPECT_FALSE(FirstFit(board, MatrixFromRows({"##"})).has_value());
    EXPECT_FALSE(MatrixFitsAnywhere(board, MatrixFromRows({"#", "#"})));
}

TEST(FindFit, RotateModeTriesFourOrientationsAtEachIndex) {
    // Only a horizontal bar of two fits: at (0, 0)-(1, 0).
    const FillGrid board = FullBoardExcept(3, 3, {{0, 0}, {1, 0}});
    const IntMatrix vertical = MatrixFromRows({"#", "#"});
    EXPECT_FALSE(FindFit(board, vertical, false).has_value());
    const auto fit = FindFit(board, vertical, true);
    ASSERT_TRUE(fit.has_value());
    EXPECT_EQ(fit->pos, CellIndex(0, 0));
    EXPECT_EQ(fit->nStepRotate, 1);
}

TEST(FindFit, RotateModeReportsTheTurnsOfTheFirstFittingOrientation) {
    // The hole is an L opening to the top-left: "#. / ##" region empty at the bottom right.
    const FillGrid board = BoardFromRows({"###", "##.", "#.."});
    // ## / #. turned clockwise: ## / .#; twice: .# / ##; three times: #. / ##.
    const IntMatrix l2 = MatrixFromRows({"##", "#."});
    const auto fit = FindFit(board, l2, true);
    ASSERT_TRUE(fit.has_value());
    EXPECT_EQ(fit->pos, CellIndex(1, 1));
    EXPECT_EQ(fit->nStepRotate, 2);
    EXPECT_FALSE(FindFit(board, l2, false).has_value());
}

TEST(CountFits, CountsPositionsAndOrientationsUpToTheLimit) {
    const FillGrid board = FullBoardExcept(3, 3, {{0, 0}, {1, 0}});
    EXPECT_EQ(CountFits(board, MatrixFromRows({"#"}), false, 10), 2);
    EXPECT_EQ(CountFits(board, MatrixFromRows({"#"}), false, 1), 1);
    EXPECT_EQ(CountFits(board, MatrixFromRows({"##"}), false, 10), 1);
    // In rotate mode the bar fits as itself and after two turns (the half turn), at the same index.
    EXPECT_EQ(CountFits(board, MatrixFromRows({"##"}), true, 10), 2);
}

}  // namespace
}  // namespace blockhat

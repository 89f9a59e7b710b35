// Clearing after a placement: the crossing cell counted twice, delay orders, the double-cross sweep.
#include "core/LineClear.h"

#include "CoreTestBoards.h"
#include "core/LinePoints.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace blockhat {
namespace {

using test::FilledCount;

// A 10x10 board with column line 3 and row line 7 full and a few other tiles.
FillGrid CrossBoard() {
    // Cells are addressed (x, y). The two lines share (3, 7), so they fill 19 cells, and the two
    // corner tiles lie on neither line: 21 filled in all.
    FillGrid board(10, 10);
    for (int y = 0; y < 10; ++y) board(3, y) = FilledCell();
    for (int x = 0; x < 10; ++x) board(x, 7) = FilledCell();
    board(0, 0) = FilledCell();
    board(9, 9) = FilledCell();
    return board;
}

TEST(LineClear, ColumnAndRowLineClearNineteenCellsCrossingCountedTwice) {
    FillGrid board = CrossBoard();
    // Set after the board is built, because assigning FilledCell() would overwrite the dots and
    // the bomb.
    board(3, 7).dots = 2;
    board(3, 7).hasBomb = true;
    board(3, 7).bombCount = 4;
    // The piece was a single cell dropped on the crossing.
    const ClearPlan plan = PlanLineClear(board, GameMode::Classic, {3, 7}, 1, 1);
    // rows holds the x of full column lines and cols the y of full row lines, so the names run
    // across the direction of the line. Swapping them would give {7} and {3} here.
    EXPECT_EQ(plan.rows.ToVector(), (std::vector<int>{3}));
    EXPECT_EQ(plan.cols.ToVector(), (std::vector<int>{7}));
    EXPECT_FALSE(plan.sweep);
    EXPECT_EQ(plan.removals.size(), 20u);  // 10 + 10 starts, the crossing twice
    EXPECT_EQ(std::count_if(plan.removals.begin(), plan.removals.end(),
                            [](const TileRemoval& r) { return r.cell == CellIndex(3, 7); }),
              2);
    // Dots: 20 starts each (dots + 1), the crossing's 2 dots twice.
    EXPECT_EQ(plan.totalNumDots, 20 + 2 * 2);
    // The crossing's counter of 4 is added once for each line through it, and the bomb is listed
    // twice in defusedBombs for the same reason.
    EXPECT_EQ(plan.totalBombCounter, 8);
    EXPECT_EQ(plan.defusedBombs.size(), 2u);
    EXPECT_TRUE(plan.bombDefused());

    // Taken before ApplyLineClear, which empties the cells in place. Twenty removals empty 19
    // cells because the crossing appears twice, leaving 2 of the 21.
    const int before = FilledCount(board);
    ApplyLineClear(board, plan);
    EXPECT_EQ(before - FilledCount(board), 19);
    EXPECT_TRUE(board(0, 0).filled);
    EXPECT_TRUE(board(9, 9).filled);
}

TEST(LineClear, DelayOrdersGrowAwayFromThePiece) {
    const FillGrid board = CrossBoard();
    const ClearPlan plan = PlanLineClear(board, GameMode::Classic, {3, 7}, 1, 1);
    // Column line first, y from 0: order |y - 7| + 1; then row line, x from 0: order |x - 3| + 1.
    ASSERT_EQ(plan.removals.size(), 20u);
    // The last field is true for a removal from the column line and false for one from the row
    // line. Here |0 - 7| + 1 = 8, and at index 19 |9 - 3| + 1 = 7.
    EXPECT_EQ(plan.removals[0], (TileRemoval{{3, 0}, 8, true}));
    EXPECT_EQ(plan.removals[7], (TileRemoval{{3, 7}, 1, true}));
    EXPECT_EQ(plan.removals[10], (TileRemoval{{0, 7}, 4, false}));
    EXPECT_EQ(plan.removals[19], (TileRemoval{{9, 7}, 7, false}));
}

// In double cross, a column line and a row line completed together take every filled cell,
// including tiles off both lines such as (0, 0) and (6, 6).
TEST(LineClear, DoubleCrossSweepClearsTheWholeBoard) {
    FillGrid board(7, 7);
    for (int y = 0; y < 7; ++y) board(3, y) = FilledCell();
    for (int x = 0; x < 7; ++x) board(x, 5) = FilledCell();
    board(0, 0) = FilledCell();
    board(0, 0).dots = 1;
    board(6, 6) = FilledCell();
    const int filled = FilledCount(board);
    ASSERT_EQ(filled, 15);
    const ClearPlan plan = PlanLineClear(board, GameMode::DoubleCross, {3, 5}, 1, 1);
    EXPECT_TRUE(plan.sweep);
    // A sweep lists each filled cell once, the crossing too: 7 + 7 - 1 + 2 = 15, where line by
    // line removal would start 14 on the lines alone.
    EXPECT_EQ(plan.removals.size(), 15u);
    for (const TileRemoval& r : plan.removals) EXPECT_EQ(r.delayOrder, kSweepDelayOrder);
    // Each of the 15 cells gives its dots plus 1, and only (0, 0) carries a dot, so the total is
    // 16. One line each way multiplies by 125, and 10 is added: 2010.
    EXPECT_EQ(plan.totalNumDots, 15 + 1);
    EXPECT_TRUE(plan.defusedBombs.empty());
    ApplyLineClear(board, plan);
    EXPECT_EQ(FilledCount(board), 0);
    EXPECT_EQ(LinePoints(GameMode::DoubleCross, 1, 1, plan.totalNumDots, plan.totalBombCounter),
              16 * 125 + 10);
}

// Two lines in the same direction do not trigger the sweep, so the tile at (0, 0) must survive.
// Parallel lines share no cell, hence 14 distinct removals.
TEST(LineClear, DoubleCrossTwoRowLinesOnlyClearsThoseLines) {
    FillGrid board(7, 7);
    for (int x = 0; x < 7; ++x) {
        board(x, 5) = FilledCell();
        board(x, 6) = FilledCell();
    }
    board(0, 0) = FilledCell();
    const ClearPlan plan = PlanLineClear(board, GameMode::DoubleCross, {0, 5}, 2, 2);
    EXPECT_FALSE(plan.sweep);
    EXPECT_TRUE(plan.rows.empty());
    EXPECT_EQ(plan.cols.ToVector(), (std::vector<int>{5, 6}));
    EXPECT_EQ(plan.removals.size(), 14u);
    ApplyLineClear(board, plan);
    EXPECT_EQ(FilledCount(board), 1);
    EXPECT_TRUE(board(0, 0).filled);
}

TEST(LineClear, SevenWideColumnLineWithDots) {
    FillGrid board(7, 7);
    for (int y = 0; y < 7; ++y) {
        board(2, y) = FilledCell();
        board(2, y).dots = 1;
    }
    const ClearPlan plan = PlanLineClear(board, GameMode::DoubleCross, {2, 0}, 1, 3);
    EXPECT_EQ(plan.removals.size(), 7u);
    // Each cell counts 1 + 1 dot, so 7 cells give 14, and a single line scores 14 * 25 + 10 = 360.
    EXPECT_EQ(plan.totalNumDots, 14);
    EXPECT_EQ(LinePoints(GameMode::DoubleCross, 1, 0, plan.totalNumDots, 0), 360);
}

TEST(LineClear, NoFullLineRemovesNothing) {
    FillGrid board(10, 10);
    board(4, 4) = FilledCell();
    // The placed cell itself adds nothing to the dots; only removals do.
    const ClearPlan plan = PlanLineClear(board, GameMode::Classic, {4, 4}, 1, 1);
    EXPECT_TRUE(plan.removals.empty());
    EXPECT_EQ(plan.totalNumDots, 0);
}

TEST(LineClear, BombsOffTheCrossingCountOnce) {
    // The worked value: n = 2 with bombs 5 and 3 off the crossing: 5 + 50 + 80 = 135 for a 5-cell piece.
    FillGrid board = CrossBoard();
    // One bomb lies on the column line alone and the other on the row line alone, so each is met
    // once: 5 + 3 = 8.
    board(3, 1).hasBomb = true;
    board(3, 1).bombCount = 5;
    board(8, 7).hasBomb = true;
    board(8, 7).bombCount = 3;
    const ClearPlan plan = PlanLineClear(board, GameMode::Bomb, {3, 7}, 1, 1);
    EXPECT_EQ(plan.totalBombCounter, 8);
    EXPECT_EQ(5 + LinePoints(GameMode::Bomb, 1, 1, plan.totalNumDots, plan.totalBombCounter), 135);
}

}  // namespace
}  // namespace blockhat

// Full lines through a placed piece, and the preview while a piece is dragged.
#include "core/LineScan.h"

#include "CoreTestBoards.h"
#include "core/ShapeText.h"

#include <gtest/gtest.h>

namespace blockhat {
namespace {

using test::BoardFromRows;

TEST(LineScan, OnlyLinesThroughThePieceBoxAreReported) {
    // Column line 0 and row line 0 are full; a piece at (2, 2) of 1x1 sees neither.
    const FillGrid board = BoardFromRows({"###", "#..", "#.#"});
    EXPECT_TRUE(FullColumnLinesThrough(board, {2, 2}, 1).empty());
    EXPECT_TRUE(FullRowLinesThrough(board, {2, 2}, 1).empty());
    EXPECT_EQ(FullColumnLinesThrough(board, {0, 0}, 3), (std::vector<int>{0}));
    EXPECT_EQ(FullRowLinesThrough(board, {0, 0}, 3), (std::vector<int>{0}));
}

TEST(LineScan, IncreasingOrder) {
    const FillGrid board = BoardFromRows({"###", "###", ".#."});
    EXPECT_EQ(FullRowLinesThrough(board, {0, 0}, 3), (std::vector<int>{0, 1}));
    EXPECT_EQ(FullColumnLinesThrough(board, {0, 0}, 3), (std::vector<int>{1}));
}

TEST(LinePreview, CountsThePieceCellsAsFilledAndGivesPieceLocalIndices) {
    // Board 4x4; dropping ## / #. at (2, 0) completes row line 0 (local j 0) and column line 2 (local i 0).
    const FillGrid board = BoardFromRows({"##..", "###.", "#.##", "#.##"});
    const IntMatrix l2 = MatrixFromRows({"##", "#."});
    const LinePreview cols = PreviewColumnLines(board, l2, {2, 0});
    EXPECT_EQ(cols.boardLines, (std::vector<int>{2}));
    EXPECT_EQ(cols.pieceLines, (std::vector<int>{0}));
    const LinePreview rows = PreviewRowLines(board, l2, {2, 0});
    EXPECT_EQ(rows.boardLines, (std::vector<int>{0}));
    EXPECT_EQ(rows.pieceLines, (std::vector<int>{0}));
}

TEST(LinePreview, AbsentPieceCellsDoNotCount) {
    const FillGrid board = BoardFromRows({"..", "##"});
    // #. / .. at (0, 0) covers (0, 0) only: column line 1 still misses (1, 0), row line 0 too.
    const IntMatrix piece = MatrixFromRows({"#.", ".."});
    const LinePreview cols = PreviewColumnLines(board, piece, {0, 0});
    EXPECT_EQ(cols.boardLines, (std::vector<int>{0}));
    const LinePreview rows = PreviewRowLines(board, piece, {0, 0});
    EXPECT_EQ(rows.boardLines, (std::vector<int>{1}));
    EXPECT_EQ(rows.pieceLines, (std::vector<int>{1}));
}

}  // namespace
}  // namespace blockhat

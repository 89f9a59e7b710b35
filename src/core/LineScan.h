// Full lines through a piece's bounding box on the square board, after placement and as a preview.
#pragma once

#include "core/BoardBits.h"
#include "core/BoardCells.h"
#include "core/Grid.h"

#include <vector>

namespace blockhat {

// "Rows" are column lines (values of x, all H cells of one column), "Columns" are row lines (values of y,
// all W cells of one row), as the board's operation names have them.

// Each test has a form on the rule-level grid (cell by cell) and one on the board's bit set (a mask per
// line), which the game runs; both give the same answers.

// True when column line x is on the board and none of its cells is empty.
[[nodiscard]] bool IsColumnLineFull(const FillGrid& board, int x);
[[nodiscard]] inline bool IsColumnLineFull(const SquareBits& board, int x) {
    const CellMask line = board.ColumnLine(x);  // no cells off the board, so never full there
    return line != 0 && (board.mask() & line) == line;
}
// True when row line y is on the board and none of its cells is empty.
[[nodiscard]] bool IsRowLineFull(const FillGrid& board, int y);
[[nodiscard]] inline bool IsRowLineFull(const SquareBits& board, int y) {
    const CellMask line = board.RowLine(y);
    return line != 0 && (board.mask() & line) == line;
}

// The full lines of a bit-set board: at most one per column or row of the board, kept inline.
using LineList = SmallList<int, static_cast<std::size_t>(SquareBits::kMaxSide)>;

// Full column lines x = topLeft.x + i for i in 0..pieceColumns - 1, increasing.
[[nodiscard]] std::vector<int> FullColumnLinesThrough(const FillGrid& board, CellIndex topLeft,
                                                      int pieceColumns);
[[nodiscard]] LineList FullColumnLinesThrough(const SquareBits& board, CellIndex topLeft, int pieceColumns);
// Full row lines y = topLeft.y + j for j in 0..pieceRows - 1, increasing.
[[nodiscard]] std::vector<int> FullRowLinesThrough(const FillGrid& board, CellIndex topLeft, int pieceRows);
[[nodiscard]] LineList FullRowLinesThrough(const SquareBits& board, CellIndex topLeft, int pieceRows);

// Every cell of the given column lines and row lines: what clearing them empties, in one AND-NOT
// (SquareBits::Remove).
[[nodiscard]] CellMask LineCells(const SquareBits& board, const LineList& columnLines,
                                 const LineList& rowLines);

// Lines a piece would complete if dropped at topLeft: board indices and the piece-local indices (i or j).
struct LinePreview {
    std::vector<int> boardLines;
    std::vector<int> pieceLines;
};

// A board cell counts as filled when it is filled or when the piece's cell at that place is present.
[[nodiscard]] LinePreview PreviewColumnLines(const FillGrid& board, const IntMatrix& shape,
                                             CellIndex topLeft);
[[nodiscard]] LinePreview PreviewRowLines(const FillGrid& board, const IntMatrix& shape, CellIndex topLeft);
[[nodiscard]] LinePreview PreviewColumnLines(const SquareBits& board, const IntMatrix& shape,
                                             CellIndex topLeft);
[[nodiscard]] LinePreview PreviewRowLines(const SquareBits& board, const IntMatrix& shape, CellIndex topLeft);

}  // namespace blockhat

// Full lines through a piece's bounding box on the square board, after placement and as a preview.
#include "core/LineScan.h"

#include <algorithm>

namespace blockhat {

namespace {

// Filled on the board, or covered by a present cell of the piece placed at topLeft.
bool FilledWithPiece(const FillGrid& board, const IntMatrix& shape, CellIndex topLeft, int x, int y) {
    if (board(x, y).filled) return true;
    // Board coordinates become piece-local ones. Contains is asked before the shape is read, since
    // most of a line's cells can lie outside the piece's box.
    const int i = x - topLeft.x;
    const int j = y - topLeft.y;
    return shape.Contains(i, j) && shape(i, j) != 0;
}

}  // namespace

bool IsColumnLineFull(const FillGrid& board, int x) {
    // The range test comes before any cell is read, so callers may pass lines that hang off the
    // board and simply get false.
    if (x < 0 || x >= board.width()) return false;
    for (int y = 0; y < board.height(); ++y)
        if (!board(x, y).filled) return false;
    return true;
}

bool IsRowLineFull(const FillGrid& board, int y) {
    if (y < 0 || y >= board.height()) return false;
    for (int x = 0; x < board.width(); ++x)
        if (!board(x, y).filled) return false;
    return true;
}

// Off-board columns need no clipping here because IsColumnLineFull rejects them: topLeft.x = -1
// with 3 columns tests -1, 0 and 1, and only 0 and 1 can be reported.
std::vector<int> FullColumnLinesThrough(const FillGrid& board, CellIndex topLeft, int pieceColumns) {
    std::vector<int> lines;
    for (int i = 0; i < pieceColumns; ++i)
        if (IsColumnLineFull(board, topLeft.x + i)) lines.push_back(topLeft.x + i);
    return lines;
}

std::vector<int> FullRowLinesThrough(const FillGrid& board, CellIndex topLeft, int pieceRows) {
    std::vector<int> lines;
    for (int j = 0; j < pieceRows; ++j)
        if (IsRowLineFull(board, topLeft.y + j)) lines.push_back(topLeft.y + j);
    return lines;
}

// The board is left untouched: FilledWithPiece overlays the piece cell by cell. Whether the piece
// fits is not checked, so an overlap just counts as filled. Both lists grow together, so entry k
// of each describes the same line.
LinePreview PreviewColumnLines(const FillGrid& board, const IntMatrix& shape, CellIndex topLeft) {
    LinePreview preview;
    for (int i = 0; i < shape.width(); ++i) {
        const int x = topLeft.x + i;
        // This preview reads the cells itself instead of calling IsColumnLineFull, so it must skip
        // columns off the board before the scan.
        if (x < 0 || x >= board.width()) continue;
        bool full = true;
        // The scan stops at the first gap because full is part of the loop condition.
        for (int y = 0; y < board.height() && full; ++y) full = FilledWithPiece(board, shape, topLeft, x, y);
        if (full) {
            preview.boardLines.push_back(x);
            preview.pieceLines.push_back(i);
        }
    }
    return preview;
}

LinePreview PreviewRowLines(const FillGrid& board, const IntMatrix& shape, CellIndex topLeft) {
    LinePreview preview;
    for (int j = 0; j < shape.height(); ++j) {
        const int y = topLeft.y + j;
        // As for columns, a row off the board is skipped before its cells are read.
        if (y < 0 || y >= board.height()) continue;
        bool full = true;
        for (int x = 0; x < board.width() && full; ++x) full = FilledWithPiece(board, shape, topLeft, x, y);
        if (full) {
            preview.boardLines.push_back(y);
            preview.pieceLines.push_back(j);
        }
    }
    return preview;
}

namespace {

// The board with the piece's present cells at topLeft added (cells off the board are left out).
SquareBits WithPiece(const SquareBits& board, const IntMatrix& shape, CellIndex topLeft) {
    // The piece goes onto a copy, so a preview never alters the caller's board.
    SquareBits after = board;
    for (int i = 0; i < shape.width(); ++i)
        for (int j = 0; j < shape.height(); ++j)
            if (shape(i, j) != 0 && board.Contains(topLeft.x + i, topLeft.y + j))
                after.Set(topLeft.x + i, topLeft.y + j, true);
    return after;
}

}  // namespace

LineList FullColumnLinesThrough(const SquareBits& board, CellIndex topLeft, int pieceColumns) {
    LineList lines;
    // Only the piece's columns that lie on the board can be full.
    const int last = std::min(topLeft.x + pieceColumns, board.width());
    // Clipping both ends gives the same lines as the grid form: topLeft.x = -1 with 3 columns
    // gives last = 2, so x runs over 0 and 1. If the piece lies wholly off the board the range is
    // empty and so is the list.
    for (int x = std::max(topLeft.x, 0); x < last; ++x)
        if (IsColumnLineFull(board, x)) lines.push_back(x);
    return lines;
}

LineList FullRowLinesThrough(const SquareBits& board, CellIndex topLeft, int pieceRows) {
    LineList lines;
    const int last = std::min(topLeft.y + pieceRows, board.height());
    for (int y = std::max(topLeft.y, 0); y < last; ++y)
        if (IsRowLineFull(board, y)) lines.push_back(y);
    return lines;
}

CellMask LineCells(const SquareBits& board, const LineList& columnLines, const LineList& rowLines) {
    // The lines are joined with OR, so a cell where two of them cross is in the mask once, unlike
    // in ClearPlan::removals, where it appears twice.
    CellMask cells = 0;
    for (const int x : columnLines) cells |= board.ColumnLine(x);
    for (const int y : rowLines) cells |= board.RowLine(y);
    return cells;
}

LinePreview PreviewColumnLines(const SquareBits& board, const IntMatrix& shape, CellIndex topLeft) {
    const SquareBits after = WithPiece(board, shape, topLeft);
    LinePreview preview;
    for (int i = 0; i < shape.width(); ++i) {
        // No range test is needed, since a line off the board has an empty mask and counts as not
        // full.
        if (!IsColumnLineFull(after, topLeft.x + i)) continue;
        preview.boardLines.push_back(topLeft.x + i);
        preview.pieceLines.push_back(i);
    }
    return preview;
}

LinePreview PreviewRowLines(const SquareBits& board, const IntMatrix& shape, CellIndex topLeft) {
    // The whole piece is added before any row is tested, because one row may be completed by cells
    // from several of the piece's columns.
    const SquareBits after = WithPiece(board, shape, topLeft);
    LinePreview preview;
    for (int j = 0; j < shape.height(); ++j) {
        if (!IsRowLineFull(after, topLeft.y + j)) continue;
        preview.boardLines.push_back(topLeft.y + j);
        preview.pieceLines.push_back(j);
    }
    return preview;
}

}  // namespace blockhat

// Test helpers for the square board rules: boards written as rows of text.
#pragma once

#include "core/BoardCells.h"
#include "core/ShapeText.h"

#include <initializer_list>
#include <string_view>

namespace blockhat::test {

// Rows from the top; '#' filled, '.' empty. All rows have the same length.
inline FillGrid BoardFromRows(std::initializer_list<std::string_view> rows) {
    const IntMatrix m = MatrixFromRows(rows);
    FillGrid board(m.width(), m.height());
    for (int x = 0; x < m.width(); ++x)
        for (int y = 0; y < m.height(); ++y)
            if (m(x, y) != 0) board(x, y) = FilledCell();
    return board;
}

// A W x H board with every cell filled except the listed ones.
inline FillGrid FullBoardExcept(int w, int h, std::initializer_list<CellIndex> empty) {
    FillGrid board(w, h, FilledCell());
    for (CellIndex c : empty) board[c] = CellContent{};
    return board;
}

inline int FilledCount(const FillGrid& board) {
    int n = 0;
    for (int x = 0; x < board.width(); ++x)
        for (int y = 0; y < board.height(); ++y)
            if (board(x, y).filled) ++n;
    return n;
}

}  // namespace blockhat::test

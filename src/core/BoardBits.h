// The square board's filled cells as one bit per cell, and piece shapes as bit masks, so the fit and
// line tests are a few word operations. Boards of up to 128 cells (10 x 10, the 7 x 7 double cross).
#pragma once

#include "core/BoardCells.h"
#include "core/Grid.h"

#include <cassert>
#include <cstdint>

namespace blockhat {

// 128 bits; bit x * H + y is cell (x, y), the same column-major order as Grid.
__extension__ using CellMask = unsigned __int128;

// The filled cells of a W x H board (W * H <= 128, sides of at most 16 cells).
class SquareBits {
  public:
    static constexpr int kMaxCells = 128;
    // The longest side, so a list of a board's lines has a fixed capacity (the boards are 10 and 7 wide).
    static constexpr int kMaxSide = 16;

    SquareBits() = default;
    SquareBits(int width, int height);
    // The filled flags of a rule-level grid.
    [[nodiscard]] static SquareBits FromCells(const FillGrid& cells);

    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }
    [[nodiscard]] bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    [[nodiscard]] bool Filled(int x, int y) const { return Contains(x, y) && (filled_ & Bit(x, y)) != 0; }
    void Set(int x, int y, bool filled) {
        assert(Contains(x, y) && "a cell off the board");
        filled_ = filled ? filled_ | Bit(x, y) : filled_ & ~Bit(x, y);
    }
    void Clear() { filled_ = 0; }
    // Empties the given cells (cells off the board are not in any mask of this board).
    void Remove(CellMask cells) { filled_ &= ~cells; }
    [[nodiscard]] bool empty() const { return filled_ == 0; }
    [[nodiscard]] CellMask mask() const { return filled_; }
    // Every cell of column line x / row line y (nothing for an index off the board).
    [[nodiscard]] CellMask ColumnLine(int x) const {
        if (x < 0 || x >= width_) return 0;
        return firstColumn_ << (x * height_);
    }
    [[nodiscard]] CellMask RowLine(int y) const {
        if (y < 0 || y >= height_) return 0;
        return firstRow_ << y;
    }
    [[nodiscard]] CellMask Bit(int x, int y) const { return CellMask{1} << (x * height_ + y); }

    friend bool operator==(const SquareBits&, const SquareBits&) = default;

  private:
    int width_ = 0;
    int height_ = 0;
    CellMask filled_ = 0;
    CellMask firstRow_ = 0;     // row line 0; row line y is this shifted by y
    CellMask firstColumn_ = 0;  // column line 0; column line x is this shifted by x * H
};

// A shape's cells as a mask with its top-left at cell (0, 0) of a board of the given height; placed
// at (x, y) it is the mask shifted by x * H + y.
struct ShapeBits {
    CellMask cells = 0;
    int width = 0;   // the shape's bounding box, columns
    int height = 0;  // and rows
};
// A shape too large for a board of this height keeps only the cells that could lie on it (it fits nowhere).
[[nodiscard]] ShapeBits ShapeBitsFor(const IntMatrix& shape, int boardHeight);

// Every index where the shape fits, as a mask: bit x * H + y is set when the shape fits with its top-left at
// (x, y). A shape cell (i, j) meets filled cell (x + i, y + j), so the indices that fail are the filled
// mask shifted back by each cell's offset; the bounding box must lie on the board. Column-major order
// of indices is the order of the bits, so the first fit is the lowest bit set.
[[nodiscard]] CellMask FitPositions(const SquareBits& board, const IntMatrix& shape);
// The number of the lowest bit set (mask not 0), and that bit as a cell index of a board of the given height.
[[nodiscard]] int LowestBit(CellMask mask);
[[nodiscard]] CellIndex FirstIndexIn(CellMask mask, int boardHeight);
[[nodiscard]] int CountBits(CellMask mask);

// The bounding box lies on the board and every cell of the shape lands on an empty cell.
[[nodiscard]] inline bool ShapeFitsAt(const SquareBits& board, const ShapeBits& shape, int x, int y) {
    if (x < 0 || y < 0 || x + shape.width > board.width() || y + shape.height > board.height()) return false;
    return (board.mask() & (shape.cells << (x * board.height() + y))) == 0;
}

}  // namespace blockhat

// The square board's filled cells as bits.
#include "core/BoardBits.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstdint>

namespace blockhat {

SquareBits::SquareBits(int width, int height) : width_(width), height_(height) {
    assert(width >= 0 && height >= 0 && width * height <= kMaxCells && "a board of at most 128 cells");
    assert(width <= kMaxSide && height <= kMaxSide && "a board of at most 16 cells a side");
    for (int x = 0; x < width_; ++x) firstRow_ |= Bit(x, 0);
    firstColumn_ = (CellMask{1} << height_) - 1;
}

SquareBits SquareBits::FromCells(const FillGrid& cells) {
    SquareBits bits(cells.width(), cells.height());
    for (int x = 0; x < cells.width(); ++x)
        for (int y = 0; y < cells.height(); ++y)
            if (cells(x, y).filled) bits.filled_ |= bits.Bit(x, y);
    return bits;
}

ShapeBits ShapeBitsFor(const IntMatrix& shape, int boardHeight) {
    ShapeBits bits;
    bits.width = shape.width();
    bits.height = shape.height();
    for (int i = 0; i < shape.width(); ++i)
        for (int j = 0; j < shape.height(); ++j)
            if (const int bit = i * boardHeight + j;
                shape(i, j) != 0 && j < boardHeight && bit < SquareBits::kMaxCells)
                bits.cells |= CellMask{1} << bit;
    return bits;
}

CellMask FitPositions(const SquareBits& board, const IntMatrix& shape) {
    const int h = board.height();
    // Indices whose bounding box lies on the board (an index itself must be on it, even for an empty shape).
    const int lastX = std::min(board.width() - 1, board.width() - shape.width());
    const int lastY = std::min(h - 1, h - shape.height());
    if (lastX < 0 || lastY < 0) return 0;
    // Rows 0 to lastY of columns 0 to lastX: the column's mask repeated at the start of each of them. Row
    // line 0 moved back by the columns past lastX keeps the starts of columns 0 to lastX.
    const auto column = (std::uint64_t{1} << (lastY + 1)) - 1;
    const CellMask columnStarts = board.RowLine(0) >> ((board.width() - 1 - lastX) * h);
    const CellMask onBoard = columnStarts * column;
    // Here the shape is no taller than the board (at most 16 rows), so a column's cells fit in a word.
    CellMask blocked = 0;
    for (int i = 0; i < shape.width(); ++i) {
        // The column's present cells as bits j, gathered without a branch per cell; only they are shifted.
        std::uint32_t cells = 0;
        for (int j = 0; j < shape.height(); ++j) cells |= std::uint32_t{shape(i, j) != 0} << j;
        for (; cells != 0; cells &= cells - 1) blocked |= board.mask() >> (i * h + std::countr_zero(cells));
    }
    return onBoard & ~blocked;
}

int LowestBit(CellMask mask) {
    assert(mask != 0 && "an empty mask has no lowest bit");
    const auto low = static_cast<std::uint64_t>(mask);
    return low != 0 ? std::countr_zero(low) : 64 + std::countr_zero(static_cast<std::uint64_t>(mask >> 64));
}

CellIndex FirstIndexIn(CellMask mask, int boardHeight) {
    const int bit = LowestBit(mask);
    const int x = bit / boardHeight;
    return {x, bit - x * boardHeight};
}

int CountBits(CellMask mask) {
    return std::popcount(static_cast<std::uint64_t>(mask)) +
           std::popcount(static_cast<std::uint64_t>(mask >> 64));
}

}  // namespace blockhat

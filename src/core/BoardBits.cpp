// The square board's filled cells as bits.
#include "core/BoardBits.h"

#include <cassert>

namespace blockhat {

SquareBits::SquareBits(int width, int height) : width_(width), height_(height) {
    assert(width >= 0 && height >= 0 && width * height <= kMaxCells && "a board of at most 128 cells");
    for (int x = 0; x < width_; ++x) firstRow_ |= Bit(x, 0);
}

SquareBits SquareBits::FromCells(const FillGrid& cells) {
    SquareBits bits(cells.width(), cells.height());
    for (int x = 0; x < cells.width(); ++x)
        for (int y = 0; y < cells.height(); ++y)
            if (cells(x, y).filled) bits.filled_ |= bits.Bit(x, y);
    return bits;
}

void SquareBits::Set(int x, int y, bool filled) {
    assert(Contains(x, y) && "a cell off the board");
    if (filled) {
        filled_ |= Bit(x, y);
    } else {
        filled_ &= ~Bit(x, y);
    }
}

CellMask SquareBits::ColumnLine(int x) const {
    if (x < 0 || x >= width_) return 0;
    const CellMask column = (CellMask{1} << height_) - 1;
    return column << (x * height_);
}

CellMask SquareBits::RowLine(int y) const {
    if (y < 0 || y >= height_) return 0;
    return firstRow_ << y;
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

}  // namespace blockhat

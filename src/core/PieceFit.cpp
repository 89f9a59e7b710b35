// Where a dragged piece lands on the square board and whether a shape fits there.
#include "core/PieceFit.h"

#include "core/MatrixTurns.h"

#include <array>
#include <cmath>

namespace blockhat {

CellIndex CellUnderPiece(const DragGeometry& g) {
    const float blockWidth = g.tileWidth * static_cast<float>(g.pieceColumns);
    const float blockHeight = g.tileHeight * static_cast<float>(g.pieceRows);
    const float centreX = g.pieceX - blockWidth / 2.0f + g.tileWidth / 2.0f;
    const float centreY = g.pieceY + blockHeight / 2.0f - g.tileHeight / 2.0f;
    // The board's top-left corner; both offsets use the cell width, as the cells are square.
    const float originX = g.cell00X - g.tileWidth / 2.0f;
    const float originY = g.cell00Y + g.tileWidth / 2.0f;
    const int x = static_cast<int>(std::floor((centreX - originX) / g.tileWidth));
    const int y = static_cast<int>(std::floor((originY - centreY) / g.tileHeight));
    return {x, y};
}

bool CheckTileIsEmpty(const FillGrid& board, int x, int y) {
    return board.Contains(x, y) && !board(x, y).filled;
}

bool MatrixFitsAt(const FillGrid& board, const IntMatrix& shape, CellIndex at) {
    const int x = at.x;
    const int y = at.y;
    if (x < 0 || y < 0 || x >= board.width() || y >= board.height()) return false;
    if (x + shape.width() - 1 >= board.width() || y + shape.height() - 1 >= board.height()) return false;
    for (int i = 0; i < shape.width(); ++i)
        for (int j = 0; j < shape.height(); ++j)
            if (shape(i, j) != 0 && !CheckTileIsEmpty(board, x + i, y + j)) return false;
    return true;
}

bool MatrixFitsAt(const SquareBits& board, const IntMatrix& shape, CellIndex at) {
    if (at.x >= board.width() || at.y >= board.height()) return false;  // also an empty shape off the board
    return ShapeFitsAt(board, ShapeBitsFor(shape, board.height()), at.x, at.y);
}

CellIndex TruncatedIndex(float x, float y) {
    return {static_cast<int>(x), static_cast<int>(y)};
}

namespace {

// The orientations tried at each index: the current one, then successive clockwise quarter turns.
std::array<ShapeBits, 4> Orientations(const IntMatrix& shape, int boardHeight, bool rotateMode) {
    std::array<ShapeBits, 4> turns;
    turns[0] = ShapeBitsFor(shape, boardHeight);
    if (!rotateMode) return turns;
    IntMatrix turned = shape;
    for (std::size_t k = 1; k < turns.size(); ++k) {
        turned = QuarterTurnClockwise(turned);
        turns[k] = ShapeBitsFor(turned, boardHeight);
    }
    return turns;
}

// Visits the indices x outer, y inner, and at each the orientations in order, until `visit` says stop.
template <class Visit>
void ForEachFit(const SquareBits& board, const std::array<ShapeBits, 4>& turns, int orientations,
                Visit&& visit) {
    const CellMask filled = board.mask();
    const int h = board.height();
    for (int x = 0; x < board.width(); ++x)
        for (int y = 0; y < h; ++y)
            for (int k = 0; k < orientations; ++k) {
                const ShapeBits& s = turns[static_cast<std::size_t>(k)];
                if (x + s.width > board.width() || y + s.height > h) continue;
                if ((filled & (s.cells << (x * h + y))) == 0 && !visit(CellIndex{x, y}, k)) return;
            }
}

}  // namespace

std::optional<CellIndex> FirstFit(const SquareBits& board, const IntMatrix& shape) {
    std::optional<CellIndex> found;
    ForEachFit(board, Orientations(shape, board.height(), false), 1, [&](CellIndex at, int) {
        found = at;
        return false;
    });
    return found;
}

std::optional<CellIndex> FirstFit(const FillGrid& board, const IntMatrix& shape) {
    return FirstFit(SquareBits::FromCells(board), shape);
}

std::optional<FitFound> FindFit(const SquareBits& board, const IntMatrix& shape, bool rotateMode) {
    std::optional<FitFound> found;
    ForEachFit(board, Orientations(shape, board.height(), rotateMode), rotateMode ? 4 : 1,
               [&](CellIndex at, int k) {
                   found = FitFound{at, k};
                   return false;
               });
    return found;
}

std::optional<FitFound> FindFit(const FillGrid& board, const IntMatrix& shape, bool rotateMode) {
    return FindFit(SquareBits::FromCells(board), shape, rotateMode);
}

int CountFits(const SquareBits& board, const IntMatrix& shape, bool rotateMode, int limit) {
    int count = 0;
    if (limit <= 0) return 0;
    ForEachFit(board, Orientations(shape, board.height(), rotateMode), rotateMode ? 4 : 1,
               [&](CellIndex, int) { return ++count < limit; });
    return count;
}

int CountFits(const FillGrid& board, const IntMatrix& shape, bool rotateMode, int limit) {
    return CountFits(SquareBits::FromCells(board), shape, rotateMode, limit);
}

}  // namespace blockhat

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

CellIndex TruncatedIndex(float x, float y) {
    return {static_cast<int>(x), static_cast<int>(y)};
}

std::optional<CellIndex> FirstFit(const FillGrid& board, const IntMatrix& shape) {
    for (int x = 0; x < board.width(); ++x)
        for (int y = 0; y < board.height(); ++y)
            if (MatrixFitsAt(board, shape, {x, y})) return CellIndex{x, y};
    return std::nullopt;
}

namespace {

// The orientations tried at each index: the current one, then successive clockwise quarter turns.
std::array<IntMatrix, 4> Orientations(const IntMatrix& shape) {
    std::array<IntMatrix, 4> turns;
    turns[0] = shape;
    for (std::size_t k = 1; k < turns.size(); ++k) turns[k] = QuarterTurnClockwise(turns[k - 1]);
    return turns;
}

}  // namespace

std::optional<FitFound> FindFit(const FillGrid& board, const IntMatrix& shape, bool rotateMode) {
    if (!rotateMode) {
        if (auto pos = FirstFit(board, shape)) return FitFound{*pos, 0};
        return std::nullopt;
    }
    const std::array<IntMatrix, 4> turns = Orientations(shape);
    for (int x = 0; x < board.width(); ++x)
        for (int y = 0; y < board.height(); ++y)
            for (int k = 0; k < 4; ++k)
                if (MatrixFitsAt(board, turns[static_cast<std::size_t>(k)], {x, y}))
                    return FitFound{{x, y}, k};
    return std::nullopt;
}

int CountFits(const FillGrid& board, const IntMatrix& shape, bool rotateMode, int limit) {
    const std::array<IntMatrix, 4> turns = Orientations(shape);
    const int orientations = rotateMode ? 4 : 1;
    int count = 0;
    for (int x = 0; x < board.width(); ++x)
        for (int y = 0; y < board.height(); ++y)
            for (int k = 0; k < orientations; ++k)
                if (MatrixFitsAt(board, turns[static_cast<std::size_t>(k)], {x, y}) && ++count >= limit)
                    return count;
    return count;
}

}  // namespace blockhat

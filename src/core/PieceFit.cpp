// Where a dragged piece lands on the square board and whether a shape fits there.
#include "core/PieceFit.h"

#include "core/MatrixTurns.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace blockhat {

CellIndex CellUnderPiece(const DragGeometry& g) {
    // The piece's position is its centre, so its first cell's centre is half the block back and
    // half a tile forward. With 3 columns, tile width 1 and pieceX = 5 that is 5 - 1.5 + 0.5 = 4.
    // The signs flip for y, which points up while rows count downwards.
    const float blockWidth = g.tileWidth * static_cast<float>(g.pieceColumns);
    const float blockHeight = g.tileHeight * static_cast<float>(g.pieceRows);
    const float centreX = g.pieceX - blockWidth / 2.0f + g.tileWidth / 2.0f;
    const float centreY = g.pieceY + blockHeight / 2.0f - g.tileHeight / 2.0f;
    // The board's top-left corner; both offsets use the cell width, as the cells are square.
    const float originX = g.cell00X - g.tileWidth / 2.0f;
    const float originY = g.cell00Y + g.tileWidth / 2.0f;
    // floor is needed because a plain cast truncates toward zero: -0.5 would become column 0 and a
    // piece left of the board would seem to be on it. With centreX = 4, cell00X = 0 and tile width
    // 1, (4 + 0.5) / 1 floors to 4.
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
    // The whole box must be on the board, even where its edge entries are zero. On a board 8 wide,
    // a shape 3 wide passes at x = 5 (last column 7) and fails at x = 6.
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

FitsPerTurn FitPositionsPerTurn(const SquareBits& board, const IntMatrix& shape, bool rotateMode) {
    // All four masks start at zero, so turns that are not tried read as having no positions and
    // callers can go through the whole array in either mode.
    FitsPerTurn fits{};
    fits[0] = FitPositions(board, shape);
    if (!rotateMode) return fits;
    // Each pass turns the previous result once more, so index k is also the number of quarter
    // turns, which FirstFitAmong returns as nStepRotate.
    IntMatrix turned = shape;
    for (std::size_t k = 1; k < fits.size(); ++k) {
        turned = QuarterTurnClockwise(turned);
        fits[k] = FitPositions(board, turned);
    }
    return fits;
}

std::optional<FitFound> FirstFitAmong(const FitsPerTurn& fits, int boardHeight) {
    const CellMask any = fits[0] | fits[1] | fits[2] | fits[3];
    // This return must come before the search below: with no bit set, the while loop would find no
    // match and run past the array.
    if (any == 0) return std::nullopt;
    // The lowest bit of the union is the first index; there the first orientation whose bit is set.
    const CellMask bit = any & (~any + 1);
    // The bit was taken from the union, so at least one of the four masks holds it and the loop
    // ends with k at most 3.
    int k = 0;
    while ((fits[static_cast<std::size_t>(k)] & bit) == 0) ++k;
    return FitFound{FirstIndexIn(bit, boardHeight), k};
}

std::optional<CellIndex> FirstFit(const SquareBits& board, const IntMatrix& shape) {
    const CellMask fits = FitPositions(board, shape);
    if (fits == 0) return std::nullopt;
    return FirstIndexIn(fits, board.height());
}

std::optional<CellIndex> FirstFit(const FillGrid& board, const IntMatrix& shape) {
    return FirstFit(SquareBits::FromCells(board), shape);
}

std::optional<FitFound> FindFit(const SquareBits& board, const IntMatrix& shape, bool rotateMode) {
    return FirstFitAmong(FitPositionsPerTurn(board, shape, rotateMode), board.height());
}

std::optional<FitFound> FindFit(const FillGrid& board, const IntMatrix& shape, bool rotateMode) {
    return FindFit(SquareBits::FromCells(board), shape, rotateMode);
}

// Orientations are counted separately even when a turn leaves the shape unchanged, so in rotate
// mode a single-cell shape counts four times per empty cell. A total of 12 with limit 5 gives 5; a
// total of 3 with limit 0 gives 1.
int CountFits(const SquareBits& board, const IntMatrix& shape, bool rotateMode, int limit) {
    int count = 0;
    for (const CellMask fits : FitPositionsPerTurn(board, shape, rotateMode)) count += CountBits(fits);
    // Counting stops at the limit, and never before the first fit.
    return count == 0 ? 0 : std::min(count, std::max(limit, 1));
}

int CountFits(const FillGrid& board, const IntMatrix& shape, bool rotateMode, int limit) {
    return CountFits(SquareBits::FromCells(board), shape, rotateMode, limit);
}

}  // namespace blockhat

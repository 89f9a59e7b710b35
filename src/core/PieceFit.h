// Where a dragged piece lands on the square board and whether a shape fits there.
#pragma once

#include "core/BoardBits.h"
#include "core/BoardCells.h"
#include "core/Grid.h"

#include <array>
#include <optional>

namespace blockhat {

// The geometry the cell-under-piece rule reads, in world units (y up).
struct DragGeometry {
    float pieceX = 0.0f;  // the piece's world position (its centre)
    float pieceY = 0.0f;
    int pieceColumns = 1;  // columns and rows of the piece's matrix
    int pieceRows = 1;
    float cell00X = 0.0f;  // world position of the centre of background cell (0, 0)
    float cell00Y = 0.0f;
    float tileWidth = 1.0f;  // the board's cell size
    float tileHeight = 1.0f;
};

// The board cell under the centre of the piece's top-left cell, sized at board scale. The board's
// top-left corner is cell (0, 0) moved by half a cell. The answer may lie off the board (negative, or
// W / H and more); the fit test rejects such indices. A centre exactly on a cell boundary belongs to
// the cell to its right (or below).
[[nodiscard]] CellIndex CellUnderPiece(const DragGeometry& g);

// True when (x, y) is on the board and empty; any index off the board counts as not empty.
[[nodiscard]] bool CheckTileIsEmpty(const FillGrid& board, int x, int y);

// The fit test: the whole bounding box of `shape` (its non-zero entries are cells) placed with its
// top-left at `at` lies on the board, and every cell of the shape lands on an empty board cell.
// Each search below has a form on the board's bit set (what the game keeps, core/BoardBits.h) and one on
// the rule-level grid, which makes the bit set once and runs the same search.
[[nodiscard]] bool MatrixFitsAt(const FillGrid& board, const IntMatrix& shape, CellIndex at);
[[nodiscard]] bool MatrixFitsAt(const SquareBits& board, const IntMatrix& shape, CellIndex at);

// A cell index from a position whose x and y are whole numbers kept as floats (truncated toward zero).
[[nodiscard]] CellIndex TruncatedIndex(float x, float y);

// The first index where `shape` fits, trying x from 0 to W - 1 as the outer loop and y from 0 to
// H - 1 as the inner loop; no turn is tried. Nothing when it fits nowhere.
[[nodiscard]] std::optional<CellIndex> FirstFit(const FillGrid& board, const IntMatrix& shape);
[[nodiscard]] std::optional<CellIndex> FirstFit(const SquareBits& board, const IntMatrix& shape);

// True when `shape` fits anywhere, without turning.
[[nodiscard]] inline bool MatrixFitsAnywhere(const FillGrid& board, const IntMatrix& shape) {
    return FirstFit(board, shape).has_value();
}
[[nodiscard]] inline bool MatrixFitsAnywhere(const SquareBits& board, const IntMatrix& shape) {
    return FitPositions(board, shape) != 0;  // where does not matter
}

// A fit found by the game-over search: where, and after how many clockwise quarter turns (0 to 3).
struct FitFound {
    CellIndex pos;
    int nStepRotate = 0;
    friend bool operator==(const FitFound&, const FitFound&) = default;
};

// The fit positions (FitPositions) of the shape as it is and, in rotate mode, after one, two and three
// successive clockwise quarter turns; no positions for the turns not tried.
using FitsPerTurn = std::array<CellMask, 4>;
[[nodiscard]] FitsPerTurn FitPositionsPerTurn(const SquareBits& board, const IntMatrix& shape,
                                              bool rotateMode);
// The first index in column-major order where any orientation fits, and the first orientation that
// fits there; nothing when none fits.
[[nodiscard]] std::optional<FitFound> FirstFitAmong(const FitsPerTurn& fits, int boardHeight);

// The game-over search for one piece: x outer, y inner; at each index the current orientation and, in
// rotate mode, then three successive clockwise quarter turns, stopping at the first that fits.
[[nodiscard]] std::optional<FitFound> FindFit(const FillGrid& board, const IntMatrix& shape, bool rotateMode);
[[nodiscard]] std::optional<FitFound> FindFit(const SquareBits& board, const IntMatrix& shape,
                                              bool rotateMode);

// Number of position-and-orientation combinations where the shape fits (four orientations in rotate
// mode), counting no further than `limit`.
[[nodiscard]] int CountFits(const FillGrid& board, const IntMatrix& shape, bool rotateMode, int limit);
[[nodiscard]] int CountFits(const SquareBits& board, const IntMatrix& shape, bool rotateMode, int limit);

}  // namespace blockhat

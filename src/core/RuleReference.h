// The straightforward cell-by-cell forms of the square board's fit searches. The game runs the bit-set
// forms (core/PieceFit.h, core/GameOverScan.h); these stay as the plain statement of the rules that the
// tests compare the fast forms against.
#pragma once

#include "core/BoardCells.h"
#include "core/GameOverScan.h"
#include "core/Grid.h"
#include "core/PieceFit.h"

#include <optional>
#include <vector>

namespace blockhat::reference {

// Cell by cell: the bounding box on the board, every present cell on an empty board cell.
[[nodiscard]] bool MatrixFitsAt(const FillGrid& board, const IntMatrix& shape, CellIndex at);
// x from 0 to W - 1 outer, y from 0 to H - 1 inner, each index tried with MatrixFitsAt.
[[nodiscard]] std::optional<CellIndex> FirstFit(const FillGrid& board, const IntMatrix& shape);
// The same walk, at each index the current orientation and in rotate mode three quarter turns.
[[nodiscard]] std::optional<FitFound> FindFit(const FillGrid& board, const IntMatrix& shape, bool rotateMode);
[[nodiscard]] int CountFits(const FillGrid& board, const IntMatrix& shape, bool rotateMode, int limit);
[[nodiscard]] GameOverScanResult ScanTrayForMove(const FillGrid& board,
                                                 const std::vector<const IntMatrix*>& tray, bool rotateMode);

}  // namespace blockhat::reference

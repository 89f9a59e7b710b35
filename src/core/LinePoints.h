// The line points of one placement: the line-count table, bomb counters, and double-cross multipliers.
#pragma once

#include "core/GameMode.h"

namespace blockhat {

// Multiplier of the double-cross dots for numRows column lines and numCols row lines (either order):
// (1,0) 25, (2,0) 75, (3,0) and (1,1) 125, (2,1) 200, (4,0) and (2,2) 250, (3,1) 375, (3,2) 500,
// (4,1) 625, any other pair 1250.
[[nodiscard]] int DoubleCrossMultiplier(int numRows, int numCols);

// Base points outside double cross for n cleared lines: 0, 10, 50, 100, 250, 400 for n = 0..5, 550 above.
[[nodiscard]] int LineCountPoints(int numLines);

// Line points of a placement (the piece's own cells are added by the caller):
//  double cross: 10 without a line, else totalNumDots x DoubleCrossMultiplier + 10;
//  other modes: LineCountPoints(numRows + numCols) + 10 x totalBombCounter.
// totalNumDots is the sum over the cleared cells of (dots + 1); totalBombCounter the sum of their counters.
[[nodiscard]] int LinePoints(GameMode mode, int numRows, int numCols, int totalNumDots, int totalBombCounter);

}  // namespace blockhat

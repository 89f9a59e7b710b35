// Which tiles a placement clears on the square board, in which order, and what they carried.
#pragma once

#include "core/BoardCells.h"
#include "core/GameMode.h"
#include "core/Grid.h"
#include "core/LineScan.h"

#include <vector>

namespace blockhat {

// One start of a tile's removal effect. The delay order spaces the effects out (order x step seconds).
struct TileRemoval {
    CellIndex cell;
    int delayOrder = 0;
    bool onColumnLine = false;  // started by a full column line (falls differently from a row line's)
    friend bool operator==(const TileRemoval&, const TileRemoval&) = default;
};

// The delay order of every tile of the double-cross sweep.
inline constexpr int kSweepDelayOrder = 7;

// What clearing after a placement does.
struct ClearPlan {
    LineList rows;       // full column lines (x), increasing
    LineList cols;       // full row lines (y), increasing
    bool sweep = false;  // double cross with at least one line of each kind: the whole board clears
    // Removal starts in order: column lines first, then row lines (a crossing cell appears twice), or
    // every filled tile for a sweep.
    std::vector<TileRemoval> removals;
    std::vector<CellIndex> defusedBombs;  // a smoke puff at each (a crossing bomb appears twice)
    int totalNumDots = 0;                 // sum of (dots + 1) over the removals
    int totalBombCounter = 0;             // sum of the bomb counters over the removals
    [[nodiscard]] bool bombDefused() const { return !defusedBombs.empty(); }
};

// The clearing after a piece of pieceColumns x pieceRows was placed with its top-left at topLeft:
// only the lines through its bounding box are examined (a board of at most 16 cells a side, as the bit set).
//  Double cross with rows and cols both non-empty: every filled tile is removed (delay order 7) and
//  counted once; no smoke puffs.
//  Otherwise, for each full column line x and each y: delay order |y - y0| + 1; then for each full row
//  line y and each x: delay order |x - x0| + 1. A cell on a full column line and a full row line is
//  counted twice in the dots and bomb sums.
[[nodiscard]] ClearPlan PlanLineClear(const FillGrid& board, GameMode mode, CellIndex topLeft,
                                      int pieceColumns, int pieceRows);

// The same plan when the full lines through the piece are already known (found on the board's bit set):
// column lines x and row lines y, each increasing, as FullColumnLinesThrough and FullRowLinesThrough give
// them.
[[nodiscard]] ClearPlan PlanLineClear(const FillGrid& board, GameMode mode, CellIndex topLeft,
                                      const LineList& columnLines, const LineList& rowLines);

// Empties every cell the plan removes.
void ApplyLineClear(FillGrid& board, const ClearPlan& plan);

}  // namespace blockhat

// The game-over scan of the square board: which offered piece fits, where, and after how many turns.
#pragma once

#include "core/BoardCells.h"
#include "core/Grid.h"
#include "core/PieceFit.h"
#include "core/TrayRules.h"

#include <optional>
#include <vector>

namespace blockhat {

struct GameOverScanResult {
    // For each tray entry: nothing for an empty entry, else whether the piece fits anywhere.
    InlineCells<std::optional<bool>, static_cast<std::size_t>(kNumRandomBlocks)> canFill;
    int pieceIndex = -1;             // the last entry in tray order that fits; -1 when none fits
    CellIndex blockFillPos{-1, -1};  // its first fit in column-major order
    int nStepRotate = 0;             // its quarter turns before the fit (rotate mode only)
    [[nodiscard]] bool anyFits() const { return pieceIndex >= 0; }
};

// Scans the tray in order (null entries are empty slots and are skipped). Each piece is searched with
// FindFit (x outer, y inner; four orientations in rotate mode). The result is the last piece that fits.
[[nodiscard]] GameOverScanResult ScanTrayForMove(const SquareBits& board,
                                                 const std::vector<const IntMatrix*>& tray, bool rotateMode);
// The same on the rule-level grid (its bit set is made once).
[[nodiscard]] GameOverScanResult ScanTrayForMove(const FillGrid& board,
                                                 const std::vector<const IntMatrix*>& tray, bool rotateMode);

}  // namespace blockhat

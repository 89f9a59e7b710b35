// The game-over scan of the square board.
#include "core/GameOverScan.h"

namespace blockhat {

// pieceIndex and lastFits are set together, so the position worked out at the end belongs to the
// reported piece. With a tray of fitting, empty, fitting, canFill becomes true, nothing, true and
// pieceIndex is 2.
GameOverScanResult ScanTrayForMove(const SquareBits& board, const std::vector<const IntMatrix*>& tray,
                                   bool rotateMode) {
    GameOverScanResult result;
    // Sized to the tray first, so entries skipped below as null stay at nothing, distinct from
    // false.
    result.canFill.assign(tray.size(), std::nullopt);
    // Every piece is tested, but only the last that fits needs its first index worked out.
    if (!rotateMode) {
        CellMask lastFits = 0;
        for (std::size_t k = 0; k < tray.size(); ++k) {
            if (tray[k] == nullptr) continue;
            const CellMask fits = FitPositions(board, *tray[k]);
            result.canFill[k] = fits != 0;
            if (fits != 0) {
                result.pieceIndex = static_cast<int>(k);
                lastFits = fits;
            }
        }
        // A zero mask means that no piece fitted, and blockFillPos keeps its -1, -1.
        if (lastFits != 0) result.blockFillPos = FirstIndexIn(lastFits, board.height());
        return result;
    }
    FitsPerTurn lastFits{};
    for (std::size_t k = 0; k < tray.size(); ++k) {
        if (tray[k] == nullptr) continue;
        const FitsPerTurn fits = FitPositionsPerTurn(board, *tray[k], true);
        // One mask per quarter turn; their union is non-zero as soon as one orientation fits.
        const bool fitsAnywhere = (fits[0] | fits[1] | fits[2] | fits[3]) != 0;
        result.canFill[k] = fitsAnywhere;
        if (fitsAnywhere) {
            result.pieceIndex = static_cast<int>(k);
            lastFits = fits;
        }
    }
    // Turns are compared only for the last fitting piece.
    if (const std::optional<FitFound> fit = FirstFitAmong(lastFits, board.height())) {
        result.blockFillPos = fit->pos;
        result.nStepRotate = fit->nStepRotate;
    }
    return result;
}

GameOverScanResult ScanTrayForMove(const FillGrid& board, const std::vector<const IntMatrix*>& tray,
                                   bool rotateMode) {
    return ScanTrayForMove(SquareBits::FromCells(board), tray, rotateMode);
}

}  // namespace blockhat

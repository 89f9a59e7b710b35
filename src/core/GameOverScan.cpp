// The game-over scan of the square board.
#include "core/GameOverScan.h"

namespace blockhat {

GameOverScanResult ScanTrayForMove(const SquareBits& board, const std::vector<const IntMatrix*>& tray,
                                   bool rotateMode) {
    GameOverScanResult result;
    result.canFill.resize(tray.size());
    for (std::size_t k = 0; k < tray.size(); ++k) {
        if (tray[k] == nullptr) continue;
        const std::optional<FitFound> fit = FindFit(board, *tray[k], rotateMode);
        result.canFill[k] = fit.has_value();
        if (fit) {
            result.pieceIndex = static_cast<int>(k);
            result.blockFillPos = fit->pos;
            if (rotateMode) result.nStepRotate = fit->nStepRotate;
        }
    }
    return result;
}

GameOverScanResult ScanTrayForMove(const FillGrid& board, const std::vector<const IntMatrix*>& tray,
                                   bool rotateMode) {
    return ScanTrayForMove(SquareBits::FromCells(board), tray, rotateMode);
}

}  // namespace blockhat

// The straightforward cell-by-cell forms of the square board's fit searches.
#include "core/RuleReference.h"

#include "core/MatrixTurns.h"

#include <array>

namespace blockhat::reference {
namespace {

// Entry k is the shape after k clockwise quarter turns, each made from the entry before it, so the
// array index is also the step count that FindFit puts in its result.
std::array<IntMatrix, 4> Orientations(const IntMatrix& shape) {
    std::array<IntMatrix, 4> turns;
    turns[0] = shape;
    for (std::size_t k = 1; k < turns.size(); ++k) turns[k] = QuarterTurnClockwise(turns[k - 1]);
    return turns;
}

}  // namespace

bool MatrixFitsAt(const FillGrid& board, const IntMatrix& shape, CellIndex at) {
    const int x = at.x;
    const int y = at.y;
    if (x < 0 || y < 0 || x >= board.width() || y >= board.height()) return false;
    // The last column covered is at.x + width - 1: a shape 3 wide on a board 10 wide passes at x =
    // 7 (last column 9) and fails at x = 8 (10). Passing here also keeps the cell lookups below on
    // the board.
    if (x + shape.width() - 1 >= board.width() || y + shape.height() - 1 >= board.height()) return false;
    // Zero entries are skipped, so a filled board cell under a gap in the shape does not block it.
    for (int i = 0; i < shape.width(); ++i)
        for (int j = 0; j < shape.height(); ++j)
            if (shape(i, j) != 0 && !CheckTileIsEmpty(board, x + i, y + j)) return false;
    return true;
}

std::optional<CellIndex> FirstFit(const FillGrid& board, const IntMatrix& shape) {
    for (int x = 0; x < board.width(); ++x)
        for (int y = 0; y < board.height(); ++y)
            if (reference::MatrixFitsAt(board, shape, {x, y})) return CellIndex{x, y};
    return std::nullopt;
}

std::optional<FitFound> FindFit(const FillGrid& board, const IntMatrix& shape, bool rotateMode) {
    const std::array<IntMatrix, 4> turns = Orientations(shape);
    const int orientations = rotateMode ? 4 : 1;
    // Position comes before orientation: a turned shape that fits at (0, 0) is reported ahead of
    // an unturned one that fits at (0, 1).
    for (int x = 0; x < board.width(); ++x)
        for (int y = 0; y < board.height(); ++y)
            for (int k = 0; k < orientations; ++k)
                if (reference::MatrixFitsAt(board, turns[static_cast<std::size_t>(k)], {x, y}))
                    return FitFound{{x, y}, k};
    return std::nullopt;
}

int CountFits(const FillGrid& board, const IntMatrix& shape, bool rotateMode, int limit) {
    const std::array<IntMatrix, 4> turns = Orientations(shape);
    const int orientations = rotateMode ? 4 : 1;
    int count = 0;
    // Orientations are counted one by one even when they look alike, so a single-cell shape counts
    // 4 per empty cell in rotate mode. The limit is tested after the increment: limit 2 stops at
    // the second fit, and a limit of 0 still returns 1 once something fits.
    for (int x = 0; x < board.width(); ++x)
        for (int y = 0; y < board.height(); ++y)
            for (int k = 0; k < orientations; ++k)
                if (reference::MatrixFitsAt(board, turns[static_cast<std::size_t>(k)], {x, y}) &&
                    ++count >= limit)
                    return count;
    return count;
}

GameOverScanResult ScanTrayForMove(const FillGrid& board, const std::vector<const IntMatrix*>& tray,
                                   bool rotateMode) {
    GameOverScanResult result;
    // A null tray slot keeps nullopt, which sets it apart from a piece that was tried and does not
    // fit (false).
    result.canFill.assign(tray.size(), std::nullopt);
    for (std::size_t k = 0; k < tray.size(); ++k) {
        if (tray[k] == nullptr) continue;
        const std::optional<FitFound> fit = reference::FindFit(board, *tray[k], rotateMode);
        result.canFill[k] = fit.has_value();
        if (fit) {
            // The loop runs on after a fit, so a later piece overwrites an earlier one: with fits
            // in slots 0 and 2, slot 2 is reported.
            result.pieceIndex = static_cast<int>(k);
            result.blockFillPos = fit->pos;
            if (rotateMode) result.nStepRotate = fit->nStepRotate;
        }
    }
    return result;
}

}  // namespace blockhat::reference

// The tray's rules: when it refills, the fitting-piece guarantee, the largest-piece limit and numRand.
#include "core/TrayRules.h"

#include "engine/Log.h"

#include <cassert>

namespace blockhat {

// Decides when the tray is refilled and draws the new pieces. FillTrayAtRandom reaches the board
// and the tray through its hooks and leaves its input unchanged. Each piece is handed over before
// the next one is drawn, so a fitting scan at a later slot can take the earlier pieces into
// account.
bool ShouldRefillTray(GameMode mode, int piecesInTray) {
    if (IsHardOrDoubleCross(mode)) return piecesInTray < kNumRandomBlocks;
    return piecesInTray == 0;
}

bool IsBiggestBlock(const IntMatrix& shape) {
    if (shape.width() != 3 || shape.height() != 3) return false;
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y)
            if (shape(x, y) == 0) return false;
    return true;
}

bool CheckBlockCanRotate(const IntMatrix& shape) {
    if (shape.width() != shape.height()) return true;
    for (int x = 0; x < shape.width(); ++x)
        for (int y = 0; y < shape.height(); ++y)
            if (shape(x, y) == 0) return true;
    return false;
}

TrayFillResult FillTrayAtRandom(const TrayFillInput& input, const TrayFillHooks& hooks) {
    assert(hooks.drawShape && hooks.basicSmallShape && hooks.anyTrayPieceFits && hooks.matrixFitsOnBoard &&
           hooks.appendPiece && "every tray fill hook must be set");
    TrayFillResult result;
    for (int i = 0; i < input.numNew; ++i) {
        const bool ignoreBig3x3 = input.numRand < input.bigBlockRandomWait;
        DrawnShape shape;
        // The order of the tests keeps the board scan to the one slot that needs it. With numNew 1
        // and guaranteeSlot 2 the slot is never reached, so that fill runs without the guarantee.
        if (!IsHardOrDoubleCross(input.gameMode) && i == input.guaranteeSlot && !hooks.anyTrayPieceFits()) {
            result.guaranteeUsed = true;
            bool found = false;
            for (int draw = 0; draw < kGuaranteeDraws && !found; ++draw) {
                shape = hooks.drawShape(false, ignoreBig3x3);
                found = hooks.matrixFitsOnBoard(shape.matrix);
            }
            if (!found) {
                result.guaranteeFellBack = true;
                shape = hooks.drawShape(true, false);
            }
        } else {
            shape = hooks.drawShape(false, ignoreBig3x3);
            if (!ignoreBig3x3) engine::Log::Debug("Can random big");
        }
        // This also covers a shape the guarantee has just found: the one-cell shape fits wherever
        // a full 3x3 does. Replaced shapes are counted too, so three full 3x3 draws give
        // numBiggest 3 with one kept.
        if (IsBiggestBlock(shape.matrix)) {
            ++result.numBiggest;
            if (result.numBiggest >= 2) {
                engine::Log::Warning("2 block 3x3 -> change to small ");
                shape = hooks.basicSmallShape();
            }
        }
        hooks.appendPiece(shape);
    }
    return result;
}

}  // namespace blockhat

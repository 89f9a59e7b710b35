// The tray's rules: when it refills, the fitting-piece guarantee, the largest-piece limit and numRand.
#pragma once

#include "core/GameMode.h"
#include "core/Grid.h"
#include "engine/Random.h"

#include <functional>
#include <vector>

namespace blockhat {

// Number of slots in the tray.
inline constexpr int kNumRandomBlocks = 3;
// Shapes drawn by the fitting-piece guarantee before it falls back to the one-cell shape.
inline constexpr int kGuaranteeDraws = 30;

// Hard and double cross top the tray up whenever it holds fewer than three pieces; the other modes
// refill only an empty tray.
[[nodiscard]] bool ShouldRefillTray(GameMode mode, int piecesInTray);

// The shape is 3x3 with all nine cells.
[[nodiscard]] bool IsBiggestBlock(const IntMatrix& shape);

// False only for a square grid with every cell present (1x1, 2x2, 3x3): turning would not change it.
[[nodiscard]] bool CheckBlockCanRotate(const IntMatrix& shape);

// A drawn shape and its colour index.
struct DrawnShape {
    IntMatrix matrix;
    int colorIdx = 0;
};

// What the random fill needs from the game: the shape draw (GetRandomShapeData(isSmall, ignoreBig3x3)),
// the basic one-cell shape (unturned), the board's game-over scan over the tray as it is now, the board's
// fit test anywhere without turning, and the place where a new piece goes.
struct TrayFillHooks {
    std::function<DrawnShape(bool isSmall, bool ignoreBig3x3)> drawShape;
    std::function<DrawnShape()> basicSmallShape;
    std::function<bool()> anyTrayPieceFits;
    std::function<bool(const IntMatrix&)> matrixFitsOnBoard;
    std::function<void(const DrawnShape&)> appendPiece;
};

struct TrayFillInput {
    GameMode gameMode = GameMode::Classic;
    int numNew = 0;              // pieces to add (3 - pieces in the tray)
    int guaranteeSlot = 0;       // g, drawn uniform over 3 by the caller
    int numRand = 0;             // fills since the last one with a full 3x3 piece
    int bigBlockRandomWait = 0;  // "BigBlockRandomWait"
};

struct TrayFillResult {
    int numBiggest = 0;  // full 3x3 shapes drawn (only the first is kept)
    bool guaranteeUsed = false;
    bool guaranteeFellBack = false;  // none of the 30 draws fitted: the one-cell shape was taken
};

// The random part of a tray fill, for i from 0 to numNew - 1: no full 3x3 while numRand is below
// "BigBlockRandomWait"; at slot i = guaranteeSlot outside hard and double cross, when no piece in the
// tray fits, up to 30 draws for one that fits (else the one-cell shape, untested); every second and
// later full 3x3 of the fill becomes the basic one-cell shape. Logs "Can random big" and
// "2 block 3x3 -> change to small ".
TrayFillResult FillTrayAtRandom(const TrayFillInput& input, const TrayFillHooks& hooks);

// numRand after a fill: 0 when the fill contained a full 3x3 piece, else one more.
[[nodiscard]] inline int NextNumRand(int numRand, bool fillHadBiggest) {
    return fillHadBiggest ? 0 : numRand + 1;
}

}  // namespace blockhat

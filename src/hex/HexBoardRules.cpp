// Sizes and the bomb schedule of the hex board.
#include "hex/HexBoardRules.h"

#include <cassert>

namespace blockhat {

// Computes the cell sizes of a hex board from its height and counts placements up to the next
// bomb.
HexBoardSizes ComputeHexBoardSizes(int N, float boardHeight, float spriteWidth) {
    assert(spriteWidth > 0.0f && "the cell sprite must have a width");
    HexBoardSizes sizes;
    // The 2N + 1 rows advance by three quarters of a cell height: N = 4 and boardHeight 6.75 give
    // 6.75 / (9 * 0.75) = 1.
    sizes.tileHeight = boardHeight / (static_cast<float>(2 * N + 1) * 0.75f);
    sizes.tileWidth = static_cast<float>(sizes.tileHeight * 1.7320508075688772 / 2.0);
    sizes.tileScale = sizes.tileWidth / spriteWidth * 0.98f;
    return sizes;
}

bool AdvanceHexBombCount(int& bombGenerateCount) {
    const int before = bombGenerateCount;
    ++bombGenerateCount;
    if (before == 4) {
        bombGenerateCount = 0;
        return true;
    }
    return false;
}

}  // namespace blockhat

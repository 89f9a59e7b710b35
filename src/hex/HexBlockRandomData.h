// The weighted random choice of hex piece shapes, with their colour and a random turn.
#pragma once

#include <vector>

#include "engine/Random.h"
#include "hex/BlockInfo.h"

namespace blockhat {

class HexBlockRandomData {
  public:
    // BlockOne, BlockC, BlockI, BlockLF, BlockL, BlockT (total weight 120); built once on first use.
    static std::vector<BlockInfo>& GetRandomListNormal();
    // The normal list followed by BlockTLong2, BlockRect, BlockYLong, BlockV, BlockTLong, BlockM,
    // BlockX, BlockY (14 shapes, total weight 160); built once on first use.
    static std::vector<BlockInfo>& GetRandomListHard();

    // The list for the mode (the hard list in hard mode), prepared: walking it in order with a
    // running total from 0, each shape gets minRandPoints = total and maxRandPoints = total +
    // weight - 1; the total is stored in numRand.
    static std::vector<BlockInfo>& GetRandomList(bool hardMode);

    // A new shape: a plain BlockOne (colour 0, no turn) when small is asked; otherwise a draw a
    // from 0 to numRand - 1 picks the first shape whose range holds a, and a copy of it gets
    // shapeIndex = its position in the list modulo numTileColors and a random turn.
    [[nodiscard]] static BlockInfo GetRandomBlockInfo(bool small, bool hardMode, int numTileColors,
                                                      engine::Rng& rng);

    // Total weight of the list last prepared.
    static int numRand;
};

}  // namespace blockhat

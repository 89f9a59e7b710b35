// The two weighted shape lists of the hex board and the draw from them.
#include "hex/HexBlockRandomData.h"

#include <cassert>
#include <cstddef>

#include "hex/shapes/BlockC.h"
#include "hex/shapes/BlockI.h"
#include "hex/shapes/BlockL.h"
#include "hex/shapes/BlockLF.h"
#include "hex/shapes/BlockM.h"
#include "hex/shapes/BlockOne.h"
#include "hex/shapes/BlockRect.h"
#include "hex/shapes/BlockT.h"
#include "hex/shapes/BlockTLong.h"
#include "hex/shapes/BlockTLong2.h"
#include "hex/shapes/BlockV.h"
#include "hex/shapes/BlockX.h"
#include "hex/shapes/BlockY.h"
#include "hex/shapes/BlockYLong.h"

namespace blockhat {

// Keeps two lists of weighted shapes, built on first use, and draws pieces from them. Each draw
// first lays the shapes' weights end to end as ranges and stores their sum in numRand, then looks
// up which range holds a random number. The ranges live in the shared list entries and numRand is
// shared by both modes, so a list must be prepared right before it is drawn from.
int HexBlockRandomData::numRand = 0;

std::vector<BlockInfo>& HexBlockRandomData::GetRandomListNormal() {
    static std::vector<BlockInfo> list{BlockOne(), BlockC(), BlockI(), BlockLF(), BlockL(), BlockT()};
    return list;
}

std::vector<BlockInfo>& HexBlockRandomData::GetRandomListHard() {
    static std::vector<BlockInfo> list = [] {
        // A copy, so the shapes appended below do not reach the normal list.
        std::vector<BlockInfo> hard = GetRandomListNormal();
        for (const BlockInfo& shape :
             {BlockInfo(BlockTLong2()), BlockInfo(BlockRect()), BlockInfo(BlockYLong()), BlockInfo(BlockV()),
              BlockInfo(BlockTLong()), BlockInfo(BlockM()), BlockInfo(BlockX()), BlockInfo(BlockY())}) {
            hard.push_back(shape);
        }
        return hard;
    }();
    return list;
}

std::vector<BlockInfo>& HexBlockRandomData::GetRandomList(bool hardMode) {
    std::vector<BlockInfo>& list = hardMode ? GetRandomListHard() : GetRandomListNormal();
    int total = 0;
    for (BlockInfo& shape : list) {
        // Weights 20 and 10 give the ranges 0 to 19 and 20 to 29; a weight of 0 gives an empty
        // range that no draw hits.
        shape.minRandPoints = total;
        shape.maxRandPoints = total + shape.randomPoints - 1;
        total += shape.randomPoints;
    }
    numRand = total;
    return list;
}

BlockInfo HexBlockRandomData::GetRandomBlockInfo(bool small, bool hardMode, int numTileColors,
                                                 engine::Rng& rng) {
    assert(numTileColors > 0 && "the theme must offer at least one tile colour");
    const std::vector<BlockInfo>& list = GetRandomList(hardMode);
    // Returns before rng is used, so a small piece leaves the random sequence where it was.
    if (small) return BlockOne();
    const int a = rng.Range(0, numRand);
    std::size_t chosen = list.size() - 1;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (a >= list[i].minRandPoints && a <= list[i].maxRandPoints) {
            chosen = i;
            break;
        }
    }
    BlockInfo shape = list[chosen].GetCopy();
    // Position 7 with 5 tile colours gives colour 2.
    shape.shapeIndex = static_cast<int>(chosen) % numTileColors;
    shape.RandomRotation(rng);
    return shape;
}

}  // namespace blockhat

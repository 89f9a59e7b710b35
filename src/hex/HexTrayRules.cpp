// Filling the hex tray and finding its biggest piece.
#include "hex/HexTrayRules.h"

#include <utility>

#include "hex/HexBlockRandomData.h"

namespace blockhat {

// Decides what a tray fill adds and which tray piece is biggest, working on shapes alone and
// leaving the caller's tray unchanged.
std::vector<BlockInfo> NewHexTrayShapes(int inTray, int numRandomBlocks, const std::vector<BlockInfo>* saved,
                                        bool hardMode, int numTileColors, engine::Rng& rng) {
    std::vector<BlockInfo> shapes;
    if (inTray >= numRandomBlocks) return shapes;
    // Saved shapes are copied whole, whatever the number of free slots, and the random generator
    // is not advanced.
    if (saved != nullptr) return *saved;
    for (int i = inTray; i < numRandomBlocks; ++i) {
        shapes.push_back(HexBlockRandomData::GetRandomBlockInfo(false, hardMode, numTileColors, rng));
    }
    return shapes;
}

BlockInfo HexShapeFromSaved(int N, std::vector<Hex> points, int blockColor) {
    return BlockInfo(N, std::move(points), 0, blockColor);
}

std::optional<std::size_t> IndexOfBiggestHexBlock(std::span<const BlockInfo* const> shapes) {
    std::optional<std::size_t> best;
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        // Null entries are skipped but still count in the index.
        if (shapes[i] == nullptr) continue;
        // Strictly greater keeps the first of equals: sizes 3, 5, 5 give index 1.
        if (!best || shapes[i]->NumCells() > shapes[*best]->NumCells()) best = i;
    }
    return best;
}

}  // namespace blockhat

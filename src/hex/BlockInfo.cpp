// Copies and turns of hex piece shapes.
#include "hex/BlockInfo.h"

#include <utility>

#include "hex/HexFit.h"

namespace blockhat {

// The weight comes before the colour index in the arguments; both are ints, so swapping them would
// compile unnoticed.
BlockInfo::BlockInfo(int n, std::vector<Hex> cells, int weight, int colourIndex)
    : N(n), points(std::move(cells)), shapeIndex(colourIndex), randomPoints(weight) {}

BlockInfo BlockInfo::GetCopy() const {
    return BlockInfo(N, points);
}

int BlockInfo::RandomRotation(engine::Rng& rng) {
    // The upper end is excluded; a sixth turn would only repeat the unturned shape.
    const int steps = rng.Range(0, 6);
    for (int i = 0; i < steps; ++i) Rotate60();
    return steps;
}

void BlockInfo::Rotate60() {
    // N stays valid, since turning about the origin keeps each cell's distance from it.
    points = GetRotate60Points(points);
}

std::vector<Hex> BlockInfo::GetRotate60Points(const std::vector<Hex>& cells) {
    return blockhat::GetRotate60Points(std::span<const Hex>(cells));
}

}  // namespace blockhat

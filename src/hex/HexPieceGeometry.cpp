// Laying out the cells of a hex piece.
#include "hex/HexPieceGeometry.h"

#include <algorithm>
#include <limits>

namespace blockhat {

// Measures a piece around its own origin, then moves everything so the middle of its bounding box
// lands on zero. The first pass stores unshifted positions while growing the box; the shift can
// only follow once the whole box is known.
HexPieceGeometry ComputeHexPieceGeometry(const BlockInfo& shape, float tileHeight) {
    HexPieceGeometry g;
    const float cellSize = tileHeight / 2.3f;
    g.layout = Layout(Layout::pointy, engine::Vec3(cellSize, cellSize, 0.0f), engine::Vec3());
    const float halfWidth = static_cast<float>(tileHeight * kSqrt3 / 4.0);
    const float halfHeight = tileHeight / 2.0f;
    // Opposite extremes make the first cell replace all four bounds.
    float minX = std::numeric_limits<float>::max();
    float minY = std::numeric_limits<float>::max();
    float maxX = std::numeric_limits<float>::lowest();
    float maxY = std::numeric_limits<float>::lowest();
    g.cellPositions.reserve(shape.points.size());
    for (const Hex p : shape.points) {
        const engine::Vec3 position = g.layout.HexToPixel(p);
        minX = std::min(minX, position.x - halfWidth);
        maxX = std::max(maxX, position.x + halfWidth);
        minY = std::min(minY, position.y - halfHeight);
        maxY = std::max(maxY, position.y + halfHeight);
        g.cellPositions.push_back(position);
    }
    // Without this reset an empty shape would keep the extreme start values and give a meaningless
    // box.
    if (shape.points.empty()) {
        minX = maxX = minY = maxY = 0.0f;
    }
    g.xDiv2 = (minX + maxX) / 2.0f;
    g.yDiv2 = (minY + maxY) / 2.0f;
    g.realBlockWidth = maxX - minX;
    g.realBlockHeight = maxY - minY;
    if (shape.IsSingleCell()) {
        g.blockWidth = g.blockHeight = 3.0f;
    } else {
        g.blockWidth = g.blockHeight = 1.2f * std::max(g.realBlockWidth, g.realBlockHeight);
    }
    const engine::Vec3 shift(-g.xDiv2, -g.yDiv2, 0.0f);
    for (engine::Vec3& position : g.cellPositions) position = position + shift;
    // The origin cell need not belong to the shape, so its place is computed separately with the
    // same shift.
    g.originPosition = g.layout.HexToPixel(Hex(0, 0, 0)) + shift;
    return g;
}

}  // namespace blockhat

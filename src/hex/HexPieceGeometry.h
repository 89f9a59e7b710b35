// Where the cells of a hex piece are drawn inside the piece, and the piece's touch box.
#pragma once

#include <vector>

#include "engine/Math.h"
#include "hex/BlockInfo.h"
#include "hex/coords/Layout.h"

namespace blockhat {

// With tileHeight the board's cell height: the piece's layout is pointy with size
// (tileHeight / 2.3, tileHeight / 2.3) and origin 0. Each cell counts as a box of
// +-tileHeight * sqrt(3) / 4 horizontally and +-tileHeight / 2 vertically around its centre;
// the box around all cells gives xDiv2, yDiv2 (its centre) and realBlockWidth, realBlockHeight
// (its size). Cells are drawn shifted by -(xDiv2, yDiv2) so the shape is centred on the piece.
// blockWidth = blockHeight = 3 for a one-cell shape, else 1.2 times the larger box side.
struct HexPieceGeometry {
    Layout layout;
    std::vector<engine::Vec3> cellPositions;  // per point, already shifted; z is 0
    engine::Vec3 originPosition;              // the origin cell (0, 0, 0), shifted the same way
    float xDiv2 = 0.0f;
    float yDiv2 = 0.0f;
    float realBlockWidth = 0.0f;
    float realBlockHeight = 0.0f;
    float blockWidth = 0.0f;
    float blockHeight = 0.0f;
};

[[nodiscard]] HexPieceGeometry ComputeHexPieceGeometry(const BlockInfo& shape, float tileHeight);

}  // namespace blockhat

// One offered square piece as a saved game keeps it: its shape matrix and colour.
#pragma once

#include <cstdint>
#include <optional>

#include "persistence/Array2D.h"
#include "persistence/BlockDataAbstract.h"

namespace blockhat {

class BlockData : public BlockDataAbstract {
  public:
    // The piece's current shape matrix [x, y] in its current rotation, non-zero for a cell;
    // nothing when a saved file held no matrix.
    std::optional<Array2D<std::int32_t>> matrix;
    std::int32_t blockColor = 0;  // colour index (shapeIndex)

    BlockData() = default;
    BlockData(Array2D<std::int32_t> matrix_, std::int32_t blockColor_)
        : matrix(std::move(matrix_)), blockColor(blockColor_) {}

    friend bool operator==(const BlockData&, const BlockData&) = default;
};

}  // namespace blockhat

// One offered hex piece as a saved game keeps it: its cells, radius and colour.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "hex/coords/Hex.h"
#include "persistence/BlockDataAbstract.h"

namespace blockhat {

class BlockDataHex : public BlockDataAbstract {
  public:
    // The piece's cells relative to its origin cell, in their current rotation; nothing when a
    // saved file held no array.
    std::optional<std::vector<Hex>> points;
    std::int32_t N = 0;           // the piece's radius
    std::int32_t blockColor = 0;  // colour index

    BlockDataHex() = default;
    BlockDataHex(std::vector<Hex> points_, std::int32_t N_, std::int32_t blockColor_)
        : points(std::move(points_)), N(N_), blockColor(blockColor_) {}

    friend bool operator==(const BlockDataHex&, const BlockDataHex&) = default;
};

}  // namespace blockhat

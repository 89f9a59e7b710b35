// One filled board cell as a saved game keeps it: colour, bomb counter and double-cross dots.
#pragma once

#include <cstdint>

namespace blockhat {

class TileData {
  public:
    std::int32_t shapeColorName = 0;  // colour index of the piece that filled the cell
    std::int32_t bombCount = 0;       // bomb counter, 0 when the cell has no bomb
    std::int32_t dotCount = 0;        // double-cross dots (square board only)

    TileData() = default;
    TileData(std::int32_t shapeColorName_, std::int32_t bombCount_, std::int32_t dotCount_)
        : shapeColorName(shapeColorName_), bombCount(bombCount_), dotCount(dotCount_) {}
    // A plain cell of one colour (tutorial boards).
    explicit TileData(std::int32_t shapeColorName_) : shapeColorName(shapeColorName_) {}

    // Ice cells are never kept, so a resumed board has none.
    [[nodiscard]] bool IsIce() const { return false; }

    // The record of a filled square cell from its tile's colour index, bomb counter and dots.
    [[nodiscard]] static TileData GetTileData(std::int32_t shapeIndex, std::int32_t bombCounter,
                                              std::int32_t numberOfDots) {
        return TileData(shapeIndex, bombCounter, numberOfDots);
    }
    // The record of a filled hex cell: hex cells carry no dots.
    [[nodiscard]] static TileData GetTileDataHex(std::int32_t shapeIndex, std::int32_t bombCounter) {
        return TileData(shapeIndex, bombCounter, 0);
    }

    friend bool operator==(const TileData&, const TileData&) = default;
};

}  // namespace blockhat

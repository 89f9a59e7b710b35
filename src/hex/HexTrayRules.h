// Rules of the hex tray that need no scene objects: which shapes a fill adds, the biggest piece,
// and where the slots are.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "engine/Random.h"
#include "hex/BlockInfo.h"

namespace blockhat {

// The shapes a fill appends to a tray that holds inTray pieces of numRandomBlocks slots.
// Nothing when the tray is already full (the fill then answers false). With saved shapes (a resumed
// game) exactly those shapes, in order, without a new turn; otherwise numRandomBlocks - inTray
// shapes drawn for the mode. numTileColors is the number of cell colours of the current theme.
[[nodiscard]] std::vector<BlockInfo> NewHexTrayShapes(int inTray, int numRandomBlocks,
                                                      const std::vector<BlockInfo>* saved, bool hardMode,
                                                      int numTileColors, engine::Rng& rng);

// The shape rebuilt from a saved piece: its radius, its cells as saved and its colour index.
[[nodiscard]] BlockInfo HexShapeFromSaved(int N, std::vector<Hex> points, int blockColor);

// Index of the piece with the most cells, the first of equals; nothing for an empty tray.
[[nodiscard]] std::optional<std::size_t> IndexOfBiggestHexBlock(std::span<const BlockInfo* const> shapes);

// The x of slot i (from 0) in the tray's space for a visible world W wide: W / 3 * (i + 0.5) - W / 2.
[[nodiscard]] constexpr float HexTraySlotX(int i, float worldWidth) {
    return worldWidth / 3.0f * (static_cast<float>(i) + 0.5f) - worldWidth / 2.0f;
}

// New pieces wait off screen to the right at x = 1.5 W before they slide into their slots.
[[nodiscard]] constexpr float HexTrayEntryX(float worldWidth) {
    return 1.5f * worldWidth;
}

}  // namespace blockhat

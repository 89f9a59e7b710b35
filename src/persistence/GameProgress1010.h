// A saved square-board game: the filled cells, the tray, the score and the continue and gift state.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "persistence/BlockData.h"
#include "persistence/GameProgress.h"

namespace blockhat {

class GameProgress1010 : public GameProgress {
  public:
    // [column, row] of the board, the board's size; nothing when a file held no matrix.
    std::optional<TileMatrix> matrix;
    // The tray's pieces in tray order (0 to 3); an entry may be empty in a file.
    std::optional<std::vector<std::optional<BlockData>>> blockList;
    std::int32_t pointsScored = 0;
    std::int32_t bombGenerateCount = 0;  // placements since the last new bomb
    bool didUseHat = false;
    bool didWatchAd = false;
    bool didFreeContinue = false;
    std::int32_t checkPointStart = 0;
    std::int32_t checkPointToComplete = 0;

    // Replaces blockList with the tray's pieces in order, skipping the places that hold none.
    void SaveBlockList(const std::vector<std::optional<BlockData>>& trayPieces);

    friend bool operator==(const GameProgress1010&, const GameProgress1010&) = default;
};

}  // namespace blockhat

// A saved hex-board game: the filled cells, the tray, the score and the continue and gift state.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "persistence/BlockDataHex.h"
#include "persistence/GameProgress.h"

namespace blockhat {

class GameProgressHex : public GameProgress {
  public:
    // (2N+1) by (2N+1) for the board radius N, cell (q, r, s) at [N + s, N + q + min(0, s)];
    // nothing when a file held no matrix.
    std::optional<TileMatrix> matrix;
    // The tray's pieces in tray order (0 to 3); an entry may be empty in a file.
    std::optional<std::vector<std::optional<BlockDataHex>>> blockList;
    std::int32_t pointsScored = 0;
    std::int32_t bombGenerateCount = 0;  // placements since the last new bomb
    bool didUseHat = false;
    bool didWatchAd = false;
    bool didFreeContinue = false;
    std::int32_t checkPointStart = 0;
    std::int32_t checkPointToComplete = 0;

    // Replaces blockList with the tray's pieces in order, skipping the places that hold none.
    void SaveBlockList(const std::vector<std::optional<BlockDataHex>>& trayPieces);

    friend bool operator==(const GameProgressHex&, const GameProgressHex&) = default;
};

}  // namespace blockhat

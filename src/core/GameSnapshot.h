// Snapshots of a running game for the saved-game slots: the board's filled cells, the tray's pieces and
// the controller's score and continue state.
#pragma once

#include "persistence/BlockData.h"
#include "persistence/GameProgress.h"
#include "persistence/GameProgress1010.h"
#include "persistence/GameProgressHex.h"

#include <optional>
#include <vector>

namespace blockhat {

class Board;
class BlockList;
class BoardHex;
class BlockListHex;

// What a snapshot copies from the game controller.
struct GameScoreState {
    int pointsScored = 0;
    bool didUseHat = false;
    bool didWatchAd = false;
    bool didFreeContinue = false;
    int checkPointStart = 0;
    int checkPointToComplete = 0;
};

// The square board's filled cells [x, y] with each tile's colour index, bomb counter and dots; empty
// entries for empty cells. The matrix has the board's size.
[[nodiscard]] TileMatrix SavedSquareBoard(const Board& board);
// The square tray's pieces in tray order: each piece's current shape matrix and colour index.
[[nodiscard]] std::vector<std::optional<BlockData>> SavedSquareTray(const BlockList& tray);

// Full snapshots of the running game.
[[nodiscard]] GameProgress1010 GetGameProgress1010(const GameScoreState& score, const Board& board,
                                                   const BlockList& tray);
[[nodiscard]] GameProgressHex GetGameProgressHex(const GameScoreState& score, const BoardHex& board,
                                                 const BlockListHex& tray);

}  // namespace blockhat

// A saved square-board game: the filled cells, the tray, the score and the continue and gift state.
#include "persistence/GameProgress1010.h"

namespace blockhat {

void GameProgress1010::SaveBlockList(const std::vector<std::optional<BlockData>>& trayPieces) {
    std::vector<std::optional<BlockData>> pieces;
    for (const std::optional<BlockData>& piece : trayPieces) {
        if (piece) pieces.push_back(piece);
    }
    blockList = std::move(pieces);
}

}  // namespace blockhat

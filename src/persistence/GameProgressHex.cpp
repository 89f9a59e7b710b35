// A saved hex-board game: the filled cells, the tray, the score and the continue and gift state.
#include "persistence/GameProgressHex.h"

namespace blockhat {

void GameProgressHex::SaveBlockList(const std::vector<std::optional<BlockDataHex>>& trayPieces) {
    std::vector<std::optional<BlockDataHex>> pieces;
    for (const std::optional<BlockDataHex>& piece : trayPieces) {
        if (piece) pieces.push_back(piece);
    }
    blockList = std::move(pieces);
}

}  // namespace blockhat

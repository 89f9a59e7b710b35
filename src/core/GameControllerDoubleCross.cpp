// The game controller's double-cross steps: the dots given after every placement.
#include "core/Board.h"
#include "core/DoubleCrossDots.h"
#include "core/GameController.h"
#include "core/Tile.h"

#include <fmt/format.h>

#include <vector>

namespace blockhat {

void GameController::CheckDoubleCrossDots() {
    Board* board = boardMono.get();
    if (board == nullptr || isHex) return;
    for (int colour = 0; colour < kDoubleCrossColours; ++colour) {
        // The board's tiles of this colour, found by their tag ("Tile" and the colour index).
        const std::string tag = fmt::format("Tile{}", colour);
        std::vector<Tile*> tiles;
        for (int x = 0; x < board->matrixFill.width(); ++x)
            for (int y = 0; y < board->matrixFill.height(); ++y)
                if (engine::GameObject* o = board->matrixFill(x, y).get(); o != nullptr && o->CompareTag(tag))
                    if (Tile* tile = o->GetComponent<Tile>()) tiles.push_back(tile);
        const int dots = DotsForColourCount(static_cast<int>(tiles.size()));
        if (dots == 0) continue;
        // AddDots only ever raises a tile's dots, so tiles that earned more earlier keep them.
        for (Tile* tile : tiles) tile->AddDots(dots);
    }
}

}  // namespace blockhat

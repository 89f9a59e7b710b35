// Where a finger must be to drop a square piece with its top-left cell on a given board cell: the
// inverse of the game controller's lift and the board's cell-under-piece rule (bots and planners).
#pragma once

#include "core/Block.h"
#include "core/Board.h"
#include "core/GameController.h"
#include "core/Grid.h"
#include "engine/Math.h"

namespace testing_support {

inline engine::Vec3 FingerForSquareDrop(const blockhat::Board& board, const blockhat::Block& piece,
                                        blockhat::CellIndex at) {
    using blockhat::Board;
    const engine::Vec3 c00 = board.matrix(0, 0)->transform().position();
    const float cellX = c00.x + Board::tileWidth * static_cast<float>(at.x);
    const float cellY = c00.y - Board::tileHeight * static_cast<float>(at.y);
    const engine::Vec3 centre{cellX + piece.blockWidth / 2.0f - Board::tileWidth / 2.0f,
                              cellY - piece.blockHeight / 2.0f + Board::tileHeight / 2.0f, 0.0f};
    return centre -
           engine::Vec3{0.0f, blockhat::GameController::kLiftSquare + piece.blockHeight / 2.0f, 0.0f};
}

}  // namespace testing_support

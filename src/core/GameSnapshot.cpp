// Snapshots of a running game for the saved-game slots.
#include "core/GameSnapshot.h"

#include "core/Block.h"
#include "core/BlockList.h"
#include "core/Board.h"
#include "core/Tile.h"
#include "hex/BlockListHex.h"
#include "hex/BoardHex.h"

namespace blockhat {

namespace {

// A template because the square and hex records are separate types with the same score fields. The
// bomb count is passed apart from the score since it is the board that holds it.
template <class Record>
void CopyScore(const GameScoreState& score, int bombGenerateCount, Record& record) {
    record.pointsScored = score.pointsScored;
    record.bombGenerateCount = bombGenerateCount;
    record.didUseHat = score.didUseHat;
    record.didWatchAd = score.didWatchAd;
    record.didFreeContinue = score.didFreeContinue;
    record.checkPointStart = score.checkPointStart;
    record.checkPointToComplete = score.checkPointToComplete;
}

}  // namespace

TileMatrix SavedSquareBoard(const Board& board) {
    TileMatrix saved(board.matrixFill.width(), board.matrixFill.height());
    for (int x = 0; x < board.matrixFill.width(); ++x)
        for (int y = 0; y < board.matrixFill.height(); ++y) {
            // A skipped cell keeps the default entry the matrix was built with, which stands for
            // an empty cell.
            if (!board.matrixFill(x, y)) continue;
            const Tile* tile = board.TileAt(x, y);
            // A filled cell without a tile still gets an explicit entry of zeros, so it is not
            // saved like an empty one.
            if (tile == nullptr) {
                saved(x, y) = TileData(0, 0, 0);
                continue;
            }
            // The counter is saved only while the tile has a bomb; otherwise 0 is written,
            // whatever bombCount still holds.
            saved(x, y) = TileData::GetTileData(tile->shapeIndex, tile->isHaveBomb ? tile->bombCount : 0,
                                                tile->myNumDots);
        }
    return saved;
}

// Empty slots are dropped, not saved as gaps: a tray of A, empty, C gives the two entries A, C, so
// slot numbers are not kept.
std::vector<std::optional<BlockData>> SavedSquareTray(const BlockList& tray) {
    std::vector<std::optional<BlockData>> pieces;
    for (const engine::Ref<Block>& ref : tray.listBlocks) {
        const Block* piece = ref.get();
        if (piece == nullptr) continue;
        const IntMatrix& shape = piece->renderMatrix;
        // The saved matrix is another type than the piece's grid, so it is made in the same size
        // and filled cell by cell.
        Array2D<std::int32_t> matrix(shape.width(), shape.height(), 0);
        for (int x = 0; x < shape.width(); ++x)
            for (int y = 0; y < shape.height(); ++y) matrix(x, y) = shape(x, y);
        // The matrix is moved into the record and must not be read after this.
        pieces.emplace_back(BlockData(std::move(matrix), piece->shapeIndex));
    }
    return pieces;
}

GameProgress1010 GetGameProgress1010(const GameScoreState& score, const Board& board, const BlockList& tray) {
    GameProgress1010 record;
    CopyScore(score, board.bombGenerateCount, record);
    record.matrix = SavedSquareBoard(board);
    record.SaveBlockList(SavedSquareTray(tray));
    return record;
}

// Unlike the square version, the hex board and tray build their own saved forms; only the score
// part is shared.
GameProgressHex GetGameProgressHex(const GameScoreState& score, const BoardHex& board,
                                   const BlockListHex& tray) {
    GameProgressHex record;
    CopyScore(score, board.bombGenerateCount, record);
    record.matrix = board.GetSavedMatrix();
    record.SaveBlockList(tray.GetSavedBlocks());
    return record;
}

}  // namespace blockhat

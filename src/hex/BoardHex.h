// The hexagonal playing field of radius N: background cells, filled cells, and the hex rules run on them.
#pragma once

#include <string>
#include <vector>

#include "core/Board.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "hex/HexBits.h"
#include "hex/HexLineScan.h"
#include "hex/TileHex.h"
#include "hex/coords/Layout.h"

namespace blockhat {

class BlockHex;

// The inherited grids `matrix` (background cells) and `matrixFill` (filled cells) are (2N+1) by
// (2N+1) and addressed with the hex storage rule; the inherited class-wide tile sizes are set by
// InitBoard. Pieces handed to the operations must be BlockHex.
class BoardHex : public engine::Clonable<BoardHex, Board> {
  public:
    // Removal timing factor and brightening factor of the shrinking removal.
    static inline float timeScale = 0.8f;
    static inline float colorScale = 1.15f;

    int N = 4;                              // radius of the board hexagon
    Layout hexLayout;                       // the board's cell layout
    engine::Ref<engine::GameObject> rtBgr;  // not used by the operations here
    int numLines = 0;                       // lines cleared by the current placement
    bool isHaveBomb = false;                // a cell removed by the current placement carried a bomb
    // Height of the board rectangle in world units (InitBoard reads it).
    float rectBoardBgrHeight = 10.0f;

    // ---- Board's virtual operations, replaced ----
    void InitBoard(const TileMatrix* initMatrix) override;
    void Reset() override;
    void UpdateSkin() override;
    // Always (0, 0, 0): the hex board has no top-left index.
    [[nodiscard]] engine::Vec3 GetTopLeftIndexOfBlock(const Block& block) const override;
    bool CheckBlockIsValid(Block* block, bool highlight) override;
    void PlaceSelectedBlockInPosition(Block& block) override;
    int SetSelectedBlock(Block& block, int& clearedPoints) override;
    void CheckRandomNewBomb() override;
    [[nodiscard]] bool CanFillMoreThanOnePos(const Block& block) const override;
    engine::Ref<Block> CheckGameOver(engine::Vec3& blockFillPos, Hex& fillHexPos, int& nStepRotate) override;
    float FadeOutAllBoard() override;
    void FadeInAllBoard(bool anim) override;
    [[nodiscard]] bool CheckIsAllCleared() const override;
    std::vector<engine::Ref<engine::GameObject>> RunHint(Block& block, Hex pos, int nStepRotate) override;
    // The hex board holds no square Tile objects: this answers nothing; see RandomOneFilledTileHex.
    Tile* RandomOneFilledTile() override;
    [[nodiscard]] bool CheckBlockCanFillInBoard(const Block* block) const override;
    int CheckFillRowsAndColumns(Block& block) override;
    void HighlightForSelectedBlock(const Block& block) override;

    // ---- Further operations ----
    // The cell the piece's origin lands on: its origin marker in board space, PixelToHex, HexRound.
    [[nodiscard]] Hex GetCenterHexOfBlock(const BlockHex& block) const;
    // Every piece cell centre + p lies on the board and is empty (an empty list fits).
    [[nodiscard]] bool CheckBlockCanFillInBoardWithIndex(const std::vector<Hex>& points, Hex centre) const;
    // Moves a piece's cell object onto board cell h.
    void SetTileSelected(engine::GameObject& cell, Hex h);
    // The removal effects; both answer the cell's bomb counter.
    int RemoveTile(engine::GameObject& cell, int distance);
    int RemoveTile2(engine::GameObject& cell, int distance);
    // A random filled cell without a bomb, or nothing when there is none.
    TileHex* RandomOneFilledTileHex();

    // The filled cells as a saved game keeps them: (2N+1) by (2N+1) with the storage rule, colour
    // index and bomb counter of each filled cell, empty entries elsewhere.
    [[nodiscard]] TileMatrix GetSavedMatrix() const;

    // The filled cell object at h, or an absent handle (also off the board).
    [[nodiscard]] engine::Ref<engine::GameObject> FilledAt(Hex h) const;
    [[nodiscard]] bool IsFilled(Hex h) const;
    // Which cells are filled, kept as data beside matrixFill (loading, placing, clearing and resetting
    // change both through SetFillHex); the fit tests, line tests and game-over scan run on it.
    [[nodiscard]] const HexBits& filledCells() const { return filledCells_; }
    // Puts a cell object (or nothing) into matrixFill at h, keeping filledCells in step; off the board:
    // nothing.
    void SetFillHex(Hex h, engine::Ref<engine::GameObject> cell);
    // filledCells says what the cell objects in matrixFill say (for tests and checks).
    [[nodiscard]] bool FilledCellsAgreeWithTiles() const;
    // The background cell at h.
    [[nodiscard]] engine::Ref<engine::GameObject> BackgroundAt(Hex h) const;
    // Local position of cell h on the board.
    [[nodiscard]] engine::Vec3 HexLocalPosition(Hex h) const;

  private:
    HexBits filledCells_;
    void WireBomb(TileHex& tile);
    void ShowSmokeAt(const engine::GameObject& cell);
    [[nodiscard]] engine::Ref<engine::GameObject> TakeOverlay();
    std::vector<engine::Ref<engine::GameObject>> overlayPool_;
    engine::Ref<engine::GameObject> bgrHolder_;
};

}  // namespace blockhat

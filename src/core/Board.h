// The square playing field: background cells, the tiles that fill them, and the rules run on them.
#pragma once

#include "core/BoardBits.h"
#include "core/BoardCells.h"
#include "core/CellObjects.h"
#include "core/GameMode.h"
#include "core/Grid.h"
#include "core/PlayHooks.h"
#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Random.h"
#include "engine/Ref.h"
#include "hex/coords/Hex.h"
#include "persistence/GameProgress.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace blockhat {

class Block;
class BlockList;
class Tile;

class Board : public engine::Clonable<Board> {
  public:
    // Board size in cells: 10 x 10, 7 x 7 in double cross (the menu sets them before each game).
    static inline int matrixWidth = 10;
    static inline int matrixHeight = 10;
    // Cell size in world units and the scale at which a tile is one cell wide; set when a board is built.
    static inline float tileWidth = 1.0f;
    static inline float tileHeight = 1.0f;
    static inline float tileScale = 1.0f;

    GameMode gameMode = GameMode::Classic;
    Grid<engine::Ref<engine::GameObject>> matrix;      // background cells
    Grid<engine::Ref<engine::GameObject>> matrixFill;  // the tile filling each cell, or empty
    float boardWidth = 0.0f;
    float boardHeight = 0.0f;
    int bombGenerateCount = 0;
    float deltaTime = 0.07f;  // 0.7 / W: the step between tile-removal delays
    std::vector<engine::Ref<engine::GameObject>> highlightedTiles;
    std::vector<engine::Ref<engine::GameObject>> listLineVerFlag;  // markers of column lines (W)
    std::vector<engine::Ref<engine::GameObject>> listLineHozFlag;  // markers of row lines (H)
    bool isTutorial = false;
    int stepTutorial = 0;

    // Scene references: the board background rectangle (its width in world units and its local
    // position), the rendered width of the tile template, the parent of the background cells.
    float rectBoardBgrWidth = 10.0f;
    engine::Vec3 rectBoardBgrLocalPosition;
    float tileTemplateWidth = 1.0f;
    engine::Ref<engine::GameObject> tileBgrParent;
    // The ice-burst effect (daily and time modes) and the smoke puff shown at a defused bomb.
    engine::Ref<engine::GameObject> iceExplosion;
    engine::Ref<engine::GameObject> smokePuff;
    // Where cell objects come from (the scene's object pool); fresh objects when unset.
    PoolSource cellSource;
    // The game controller's side, and the tray the game-over scan looks at.
    std::weak_ptr<PlayHooks> hooks;
    engine::Ref<BlockList> blockList;

    // ---- Virtual operations, in slot order (Start is the component's) ----
    // Builds the board, empty or from a saved grid (a grid of another size leaves the board empty).
    virtual void InitBoard(const TileMatrix* initMatrix);
    // Removes every tile and resets the bomb counter.
    virtual void Reset();
    virtual void UpdateSkin();
    // The cell under the piece's top-left cell (z 0); may lie off the board.
    [[nodiscard]] virtual engine::Vec3 GetTopLeftIndexOfBlock(const Block& block) const;
    // The piece fits at its topLeftIndex; with `highlight` the highlight moves to the target cells.
    virtual bool CheckBlockIsValid(Block* block, bool highlight);
    // Moves the piece's cells onto the board at its topLeftIndex (the fit test has passed).
    virtual void PlaceSelectedBlockInPosition(Block& block);
    // Points of the placement (cells plus line points); clearedPoints gets the line points alone.
    virtual int SetSelectedBlock(Block& block, int& clearedPoints);
    virtual void CheckRandomNewBomb();
    // The piece fits in at least two position-and-orientation combinations (four turns in rotate mode).
    [[nodiscard]] virtual bool CanFillMoreThanOnePos(const Block& block) const;
    // The game-over scan over the tray; the last piece that fits, or nothing.
    virtual engine::Ref<Block> CheckGameOver(engine::Vec3& blockFillPos, Hex& fillHexPos, int& nStepRotate);
    // Dims the tiles diagonal by diagonal; answers the seconds to wait.
    virtual float FadeOutAllBoard();
    virtual void FadeInAllBoard(bool anim);
    virtual void ClearHighlightedTiles();
    // The explosion sequence of a bomb that reached 0.
    virtual void Explose();
    virtual void RemoveSmileFacesInRowsAndCols(const std::vector<int>& rows, const std::vector<int>& cols);
    // Line markers on the column lines in rows and the row lines in cols (double cross).
    virtual void HighlightRowsAndColsCanClear(const std::vector<int>& rows, const std::vector<int>& cols);
    virtual void HideAllCanClearHighlights();
    [[nodiscard]] virtual bool CheckIsAllCleared() const;
    // Hint copies of the piece's cells at (x, y) after nStepRotate quarter turns.
    virtual std::vector<engine::Ref<engine::GameObject>> RunHint(Block& block, engine::Vec3 pos,
                                                                 int nStepRotate);
    // The hex form: the square board has no hint for a hex position.
    virtual std::vector<engine::Ref<engine::GameObject>> RunHint(Block& block, Hex pos, int nStepRotate);
    // A random filled tile without a bomb; nothing when there is none.
    virtual Tile* RandomOneFilledTile();
    [[nodiscard]] virtual bool CheckBlockCanFillInBoard(const Block* block) const;
    virtual engine::Ref<Block> CheckGameOver();
    // Clears the lines completed by the placed piece and answers their points.
    virtual int CheckFillRowsAndColumns(Block& block);
    virtual void HighlightForSelectedBlock(const Block& block);

    // ---- Other operations ----
    [[nodiscard]] bool CheckBlockCanFillInBoardWithIndex(const Block& block, engine::Vec3 index) const;
    [[nodiscard]] bool CheckMatrixCanFillInBoard(const IntMatrix& shape) const;
    [[nodiscard]] bool CheckMatrixCanFillInBoardWithIndex(const IntMatrix& shape, engine::Vec3 index) const;
    [[nodiscard]] bool CheckTileIsEmpty(int x, int y) const;
    [[nodiscard]] std::vector<int> CheckBlockFillAnyRows(const Block& block) const;
    [[nodiscard]] std::vector<int> CheckBlockFillAnyColumns(const Block& block) const;
    [[nodiscard]] std::vector<int> CheckBlockFillAnyRows2(const Block& block,
                                                          std::vector<int>& rowsBlock) const;
    [[nodiscard]] std::vector<int> CheckBlockFillAnyColumns2(const Block& block,
                                                             std::vector<int>& colsBlock) const;
    // Line points of a placement; sets the controller's combo and starts the line sounds and shake.
    int CalculatePointsAndPlaySound(int numRows, int numCols, int totalNumDots, int totalBombCounter);

    // ---- Timed games: the ice ----
    // Scatters the ice cells of a timed game over distinct empty cells. Each is on the board at once
    // (matrixFill) and grows into view after i * 0.09375 s + delayTime, with the ice-appear sound.
    // Answers the cells, in the order they appear.
    std::vector<CellIndex> RandomIces(float delayTime);
    // One ice cell of colour index `colour` on the empty cell c: on the board at once, growing into view
    // over 0.125 s after `delay` seconds, with the ice-appear sound as it starts.
    void PlaceIceTile(CellIndex c, int colour, float delay);
    // Colour indices an ice cell may take: the skin's piece colours.
    static constexpr int kIceColourCount = 9;

    // The rule-level picture of the filled cells, read from the tiles (bombs and dots included).
    [[nodiscard]] FillGrid CurrentCells() const;
    // Which cells are filled, kept as data beside matrixFill (placing, clearing, resetting, loading and
    // the ice change both through SetFill); the fit tests, line tests and game-over scan run on it.
    [[nodiscard]] const SquareBits& filledCells() const { return filledCells_; }
    // Puts a tile (or nothing) into matrixFill at (x, y), keeping filledCells in step; off the board:
    // nothing.
    void SetFill(int x, int y, engine::Ref<engine::GameObject> tile);
    // filledCells says what the tiles in matrixFill say (for tests and checks).
    [[nodiscard]] bool FilledCellsAgreeWithTiles() const;
    // Local position of cell (x, y) on the board.
    [[nodiscard]] engine::Vec3 CellLocalPosition(int x, int y) const;
    // The tile filling (x, y), or null.
    [[nodiscard]] Tile* TileAt(int x, int y) const;

    // Wait before the line sounds and the shake, seconds.
    static constexpr float kLineEffectsDelay = 0.1f;
    // Alpha of a dimmed tile.
    static constexpr float kDimmedAlpha = 150.0f / 255.0f;

    // The explosion: the wait before the bang, then the board's shake (strength in world units, shakes
    // per second, how far each shake's direction may stray in degrees); the bomb that went off turns
    // into the burst sprite and swells.
    static constexpr float kExplosionDelay = 0.7f;
    static constexpr float kExplosionShakeSeconds = 0.7f;
    static constexpr float kExplosionShakeStrength = 1.0f;
    static constexpr int kExplosionShakeVibrato = 33;
    static constexpr float kExplosionShakeRandomness = 33.0f;
    static constexpr float kExplodedBombScale = 1.8f;
    static constexpr const char* kExplodedBombSprite = "Sprites/Bomb/Exploded";

    // A bomb (its "Bomb" object, or null) counted down to 0: the board's explosion, once per game.
    void BombReachedZero(engine::GameObject* bomb);
    // The explosion sequence runs (until the board is reset).
    [[nodiscard]] bool exploding() const { return exploding_; }

  protected:
    // Starts the removal effect of one tile (delayOrder spaces the effects out).
    void StartTileRemoval(Tile& tile, int delayOrder, bool onColumnLine);
    [[nodiscard]] engine::Ref<engine::GameObject> TakeCell(PoolKind kind) const;
    [[nodiscard]] std::shared_ptr<PlayHooks> Hooks() const { return hooks.lock(); }
    engine::Ref<engine::GameObject> MakeLineMarker(bool vertical, int index);
    // A particle effect object under the board: icy shards or grey smoke.
    engine::Ref<engine::GameObject> MakeBurst(const char* name, bool ice);
    // Throws the effect's particles at a world position.
    static void PlayBurstAt(const engine::Ref<engine::GameObject>& effect, engine::Vec3 worldPosition);
    // A bomb of this tile that reaches 0 starts the board's explosion.
    void WireBomb(Tile& tile);
    // Ready for a new game's explosion (a reset board).
    void ClearExplosion() {
        exploding_ = false;
        explodedBombs_.clear();
    }

  private:
    SquareBits filledCells_{matrixWidth, matrixHeight};
    engine::Coroutine ExplosionSequence();
    void ShowExplodedBombs();
    bool exploding_ = false;
    std::vector<engine::Ref<engine::GameObject>> explodedBombs_;
};

}  // namespace blockhat

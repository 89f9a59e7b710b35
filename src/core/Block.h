// One offered square piece: cell objects laid out on a grid, dragged from the tray onto the board.
#pragma once

#include "core/BlockRandomData.h"
#include "core/CellObjects.h"
#include "core/Grid.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Random.h"
#include "engine/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Button.h"

#include <cstdint>
#include <optional>

namespace blockhat {

class Block : public engine::Clonable<Block> {
  public:
    engine::Color color;                              // not used by any operation
    int shapeIndex = 0;                               // colour index of every cell
    IntMatrix renderMatrix;                           // the shape in its current orientation
    Grid<engine::Ref<engine::GameObject>> matrix;     // the cell objects, empty where there is no cell
    float blockWidth = 0.0f;                          // Board::tileWidth x columns
    float blockHeight = 0.0f;                         // Board::tileHeight x rows
    engine::Vec3 posInBlockList;                      // world position of the piece's slot
    engine::Vec3 topLeftIndex;                        // board cell under the top-left cell (z 0)
    engine::Ref<engine::ui::Button> rotateButton;     // rotate mode: the button bound to this piece
    std::optional<std::uint64_t> rotateButtonAction;  // its listener id on that button
    int rotateDegree = 0;                             // 0, 90, 180 or 270
    bool canFillStatus = true;                        // fits somewhere, as last computed
    // In the player's hand: a new tray layout gives it its new slot but leaves it under the finger.
    bool heldByPlayer = false;

    // Where the cells come from (the scene's object pool), and what a draw reads.
    PoolSource cellSource;
    DifficultyInput difficulty;

    // ---- Virtual operations, in slot order ----
    // When the status changes, recolours every cell: opaque white when it fits, grey 0.7 when not.
    virtual void UpdateCanFillStatus(bool canFill);
    // A clockwise quarter turn of both matrices; answers the new rotateDegree.
    virtual float RotateBy90();
    // Every cell's own rotation back to none in the world, so cell sprites stay upright on a turned piece.
    virtual void ResetRotationChilds(int degree);
    // Re-applies each cell's design.
    virtual void UpdateSkin();
    // An endless pulse: to 1.1 x scale in 0.2 s and back, twice, then 0.5 s rest; id "HintScale".
    virtual void RunHintAnimation(engine::Vec3 scale);
    virtual void StopRunHintAnimation(engine::Vec3 scale);
    // The top-left cell's rectangle at board size, world units.
    [[nodiscard]] virtual engine::Rect GetTopLeftTileRect() const;
    // Every cell's sorting order 99 (dragged) / 0.
    virtual void SetChildDragState();
    virtual void SetChildNormalState();
    // False only for a full square shape (1x1, 2x2, 3x3).
    [[nodiscard]] virtual bool CheckBlockCanRotate() const;

    // Builds the piece from `shapeMatrix` and `shapeIdx`, or, when no shape is given, from a draw
    // (GetRandomShapeData(isSmall, ..., false)).
    void RandomBlock(bool isSmall, const IntMatrix* shapeMatrix, int shapeIdx);
    // The same clockwise quarter turn of a cell grid, as a new grid.
    [[nodiscard]] static Grid<engine::Ref<engine::GameObject>> GetRotateBy90Matrix(
        const Grid<engine::Ref<engine::GameObject>>& cells);
    // Number of cells.
    [[nodiscard]] int GetPointScrored() const;

    // The cells present in the current orientation (non-zero for a cell object).
    [[nodiscard]] IntMatrix PresentCells() const;

    void OnDestroy() override;

    // Width and height of the touch area when built, and after a turn, in cells.
    static constexpr float kTouchCellsBuilt = 6.0f;
    static constexpr float kTouchCellsTurned = 5.0f;

  private:
    void SetTouchArea(float minCells);
    engine::TweenHandle hintScale_;
};

}  // namespace blockhat

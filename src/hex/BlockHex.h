// One offered hex piece: its cell objects laid out with the pointy hex layout, turned in 60-degree steps.
#pragma once

#include "core/Block.h"
#include "core/Grid.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Random.h"
#include "engine/Ref.h"
#include "hex/BlockInfo.h"
#include "hex/coords/Layout.h"

namespace blockhat {

class BlockHex : public engine::Clonable<BlockHex, Block> {
  public:
    // The cell objects, (2N+1) by (2N+1) for the shape's N, addressed with the hex storage rule.
    Grid<engine::Ref<engine::GameObject>> hexMatrix;
    float realBlockWidth = 0.0f;  // size of the box around the drawn cells
    float realBlockHeight = 0.0f;
    BlockInfo blockInfo;                         // the piece's own shape (a copy; turns change it)
    Layout hexLayout;                            // the piece's cell layout
    engine::Ref<engine::GameObject> testTile;    // not used by the operations here
    engine::Ref<engine::GameObject> tileCenter;  // invisible marker at the origin cell
    float xDiv2 = 0.0f;                          // centre of the box around the drawn cells, before centring
    float yDiv2 = 0.0f;
    engine::Vec3 originScale;  // not used by the operations here

    // ---- Block's virtual operations, replaced ----
    // Only when the status changes: store it and tint every cell white (fits) or grey 0.7.
    void UpdateCanFillStatus(bool canFill) override;
    // One 60-degree step clockwise; answers the new rotateDegree (0, 60, ..., 300).
    float RotateBy90() override;
    // Every cell object's world rotation back to none.
    void ResetRotationChilds(int degree) override;
    // Re-applies the skin's design to every cell by its shapeIndex.
    void UpdateSkin() override;
    // Left edge = x - blockWidth / 2, bottom = y + blockHeight / 2 - tileHeight, one board cell in size.
    [[nodiscard]] engine::Rect GetTopLeftTileRect() const override;
    // Every cell's sorting order 99 while dragged, 0 otherwise. The square versions reach square
    // tiles only, so the hex piece sets its own hex cells.
    void SetChildDragState() override;
    void SetChildNormalState() override;
    // False only for the one-cell shape.
    [[nodiscard]] bool CheckBlockCanRotate() const override;

    // Builds the piece from `shape`, or from a draw for the mode when none is given (small asks for
    // the one-cell shape).
    void RandomBlock(bool small, const BlockInfo* shape, bool hardMode, engine::Rng& rng);
    // World position of the origin marker: where the piece lands is read from it.
    [[nodiscard]] engine::Vec3 getCenter() const;
    // The number of cells: the placement score.
    [[nodiscard]] int GetPointScored() const { return blockInfo.NumCells(); }
    // The cell object at a piece cell, or an absent handle.
    [[nodiscard]] engine::Ref<engine::GameObject> CellAt(Hex p) const;

  private:
    void DestroyCells();
    void SetCellsSortingOrder(int order);
};

}  // namespace blockhat

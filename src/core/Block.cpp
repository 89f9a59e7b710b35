// One offered square piece: cell objects laid out on a grid, dragged from the tray onto the board.
#include "core/Block.h"

#include "core/Board.h"
#include "core/CoreTweens.h"
#include "core/MatrixTurns.h"
#include "core/ShapeText.h"
#include "core/Tile.h"
#include "core/TrayRules.h"
#include "engine/Physics.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cassert>

namespace blockhat {

using engine::GameObject;
using engine::Ref;

// Builds the cells for a fresh piece. A given shape wins and then isSmall is ignored; without one,
// shapeIdx is ignored and the draw reads difficulty, so that field has to be set before the call.
void Block::RandomBlock(bool isSmall, const IntMatrix* shapeMatrix, int shapeIdx) {
    if (shapeMatrix != nullptr) {
        renderMatrix = *shapeMatrix;
        shapeIndex = shapeIdx;
    } else {
        renderMatrix = BlockRandomData::GetSharedInstance().GetRandomShapeData(
            isSmall, shapeIndex, false, difficulty, engine::Random::Shared());
    }
    const int columns = renderMatrix.width();
    const int rows = renderMatrix.height();
    matrix = Grid<Ref<GameObject>>(columns, rows);
    blockWidth = Board::tileWidth * static_cast<float>(columns);
    blockHeight = Board::tileHeight * static_cast<float>(rows);
    // An unset cellSource falls back to ScenePoolOrFresh, so a piece can be built without its
    // owner supplying a source.
    const PoolSource source = cellSource ? cellSource : ScenePoolOrFresh();
    for (int i = 0; i < columns; ++i)
        for (int j = 0; j < rows; ++j) {
            // A zero leaves an empty reference in matrix. The other methods test for that instead
            // of reading renderMatrix again.
            if (renderMatrix(i, j) == 0) continue;
            Ref<GameObject> cell = source(PoolKind::Tile);
            assert(cell && "the cell source must hand out a tile");
            Tile* tile = cell->GetComponent<Tile>();
            assert(tile != nullptr && "a pooled tile carries a Tile component");
            cell->transform().SetParent(&gameObject(), false);
            cell->SetActive(true);
            // Reset comes before the design, tag and transform are written, so it cannot undo what
            // this piece sets.
            tile->Reset();
            if (auto* design = tile->DesignSprite()) ApplyCellDesign(*design, SquareSkin::Cell(shapeIndex));
            cell->SetTag("Untagged");
            // Cells are centred on the piece's origin, with i running right and j running down.
            // For three columns of width w, blockWidth is 3w and the centres fall at -w, 0 and w;
            // row 0 sits half a tile below the top edge.
            cell->transform().localPosition = {
                Board::tileWidth * static_cast<float>(i) + Board::tileWidth / 2.0f - blockWidth / 2.0f,
                blockHeight / 2.0f - Board::tileHeight / 2.0f - Board::tileWidth * static_cast<float>(j),
                0.0f};
            cell->transform().localEulerZ = 0.0f;
            cell->transform().localScale = {Board::tileScale, Board::tileScale, Board::tileScale};
            tile->shapeIndex = shapeIndex;
            matrix(i, j) = cell;
        }
    SetTouchArea(kTouchCellsBuilt);
}

// Keeps small pieces easy to grab: a piece two columns wide still gets a box six tiles wide when
// built. An existing collider is resized, so calling this again after a turn adds no second one.
void Block::SetTouchArea(float minCells) {
    auto* box = gameObject().GetComponent<engine::BoxCollider2D>();
    if (box == nullptr) box = &gameObject().AddComponent<engine::BoxCollider2D>();
    box->size = {std::max(blockWidth, minCells * Board::tileWidth),
                 std::max(blockHeight, minCells * Board::tileWidth)};
    box->offset = {};
}

Grid<Ref<GameObject>> Block::GetRotateBy90Matrix(const Grid<Ref<GameObject>>& cells) {
    return QuarterTurnClockwise(cells);
}

// Turns the data at once and moves no transform; BlockList::RotateBlock animates the object
// itself. Both matrices must turn together, because the same (i, j) has to name the same cell in
// each. Width and height are then recomputed from the turned shape, so a 3x1 piece becomes 1x3.
float Block::RotateBy90() {
    matrix = GetRotateBy90Matrix(matrix);
    renderMatrix = QuarterTurnClockwise(renderMatrix);
    blockWidth = Board::tileWidth * static_cast<float>(renderMatrix.width());
    blockHeight = Board::tileHeight * static_cast<float>(renderMatrix.height());
    SetTouchArea(kTouchCellsTurned);
    // Wraps after a full circle: 270 + 90 = 360 gives 0.
    rotateDegree = (rotateDegree + 90) % 360;
    return static_cast<float>(rotateDegree);
}

// Counts the cell references held in matrix, not the ones in renderMatrix.
int Block::GetPointScrored() const {
    return CountCells(PresentCells());
}

IntMatrix Block::PresentCells() const {
    IntMatrix present(matrix.width(), matrix.height(), 0);
    for (int i = 0; i < matrix.width(); ++i)
        for (int j = 0; j < matrix.height(); ++j)
            if (matrix(i, j)) present(i, j) = 1;
    return present;
}

bool Block::CheckBlockCanRotate() const {
    return blockhat::CheckBlockCanRotate(renderMatrix);
}

// A new piece starts with canFillStatus true, so a first call with true returns early and leaves
// the cell colours as they are.
void Block::UpdateCanFillStatus(bool canFill) {
    if (canFill == canFillStatus) return;
    canFillStatus = canFill;
    const engine::Color look = canFill ? engine::Color::White() : engine::Color(0.7f, 0.7f, 0.7f, 1.0f);
    for (int i = 0; i < matrix.width(); ++i)
        for (int j = 0; j < matrix.height(); ++j)
            if (GameObject* cell = matrix(i, j).get())
                if (Tile* tile = cell->GetComponent<Tile>())
                    if (auto* design = tile->DesignSprite()) design->color = look;
}

// The world angle is set directly, so the degree is not needed: under a piece at -90 a cell ends
// with a local angle of +90. Call it after the piece has its final angle, since a later turn of
// the parent carries the cells along.
void Block::ResetRotationChilds(int /*degree*/) {
    for (int i = 0; i < matrix.width(); ++i)
        for (int j = 0; j < matrix.height(); ++j)
            if (GameObject* cell = matrix(i, j).get()) cell->transform().SetEulerZ(0.0f);
}

void Block::UpdateSkin() {
    for (int i = 0; i < matrix.width(); ++i)
        for (int j = 0; j < matrix.height(); ++j)
            if (GameObject* cell = matrix(i, j).get())
                if (Tile* tile = cell->GetComponent<Tile>())
                    if (auto* design = tile->DesignSprite())
                        ApplyCellDesign(*design, SquareSkin::Cell(tile->shapeIndex));
}

// Takes only scale.x, so the pulse is uniform. With 0.5 it runs 0.5, 0.55, 0.5 twice in 0.8 s,
// then rests 0.5 s, making a round of 1.3 s. A pulse already running is killed first so that two
// never drive the same scale.
void Block::RunHintAnimation(engine::Vec3 scale) {
    hintScale_.Kill();
    Ref<GameObject> self = gameObject().GetRef();
    const float base = scale.x;
    auto seq = engine::Tweens::Sequence();
    for (int beat = 0; beat < 2; ++beat) {
        seq.Append(ScaleTo(gameObject(), base * 1.1f, 0.2f));
        seq.Append(ScaleTo(gameObject(), base, 0.2f));
    }
    seq.AppendInterval(0.5f);
    // The loop has no end of its own, so the target check holds a Ref, which can still be asked
    // once the object is gone.
    seq.SetLoops(-1).SetId("HintScale").SetTarget({TweenKey(gameObject()), [self] {
                                                       return static_cast<bool>(self);
                                                   }});
    hintScale_ = seq.AsTween();
}

// Every piece uses the same id, so the kill by id also stops pulses on other pieces. The scale is
// written last, after nothing is left to overwrite it.
void Block::StopRunHintAnimation(engine::Vec3 scale) {
    hintScale_.Kill();
    engine::Tweens::KillById(std::string("HintScale"));
    transform().localScale = scale;
}

// The rectangle's y is the cell's lower edge. A 2x2 piece at the origin with unit tiles gives x =
// -1, y = 0, a cell spanning -1 to 0 across and 0 to 1 up. The piece's current scale plays no
// part.
engine::Rect Block::GetTopLeftTileRect() const {
    const engine::Vec3 p = transform().position();
    return {p.x - blockWidth / 2.0f, p.y + blockHeight / 2.0f - Board::tileHeight, Board::tileWidth,
            Board::tileHeight};
}

void Block::SetChildDragState() {
    for (int i = 0; i < matrix.width(); ++i)
        for (int j = 0; j < matrix.height(); ++j)
            if (GameObject* cell = matrix(i, j).get())
                if (Tile* tile = cell->GetComponent<Tile>()) tile->UpdateSortingOrder(99);
}

void Block::SetChildNormalState() {
    for (int i = 0; i < matrix.width(); ++i)
        for (int j = 0; j < matrix.height(); ++j)
            if (GameObject* cell = matrix(i, j).get())
                if (Tile* tile = cell->GetComponent<Tile>()) tile->UpdateSortingOrder(0);
}

void Block::OnDestroy() {
    hintScale_.Kill();
    // Cells still on the piece go back to the pool; cells already moved to the board are left alone.
    for (int i = 0; i < matrix.width(); ++i)
        for (int j = 0; j < matrix.height(); ++j) {
            // The parent tells the two kinds of cell apart: matrix may still refer to a cell that
            // now belongs to the board.
            GameObject* cell = matrix(i, j).get();
            if (cell == nullptr || cell->transform().parentObject() != &gameObject()) continue;
            // Detached before the piece goes, so the cell is no longer a child of the object being
            // destroyed.
            cell->transform().SetParent(static_cast<GameObject*>(nullptr), true);
            cell->SetActive(false);
        }
}

}  // namespace blockhat

// Hex pieces: building the cells from a shape, turning them, greying them out.
#include "hex/BlockHex.h"

#include "core/Board.h"
#include "core/CoreTweens.h"
#include "engine/Physics.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "hex/HexBlockRandomData.h"
#include "hex/HexCellObjects.h"
#include "hex/HexPieceGeometry.h"
#include "hex/HexSkin.h"
#include "hex/TileHex.h"
#include "hex/coords/HexMatrix.h"

namespace blockhat {

using engine::GameObject;
using engine::Ref;

// Finds the cells through hexMatrix, so it must run before RandomBlock replaces that grid. The
// handles themselves are not cleared here.
void BlockHex::DestroyCells() {
    for (int a = 0; a < hexMatrix.width(); ++a) {
        for (int b = 0; b < hexMatrix.height(); ++b) {
            if (GameObject* cell = hexMatrix(a, b).get()) GameObject::Destroy(*cell);
        }
    }
    if (GameObject* marker = tileCenter.get()) GameObject::Destroy(*marker);
}

void BlockHex::RandomBlock(bool small, const BlockInfo* shape, bool hardMode, engine::Rng& rng) {
    DestroyCells();
    // A given shape is copied, so later turns leave the caller's shape alone; small, hardMode and
    // rng then play no part.
    blockInfo = shape != nullptr
                    ? *shape
                    : HexBlockRandomData::GetRandomBlockInfo(small, hardMode, HexSkin::NumTileColors(), rng);
    shapeIndex = blockInfo.shapeIndex;
    // Cell coordinates run from -N to N, so N = 2 needs a 5 by 5 grid.
    const int side = 2 * blockInfo.N + 1;
    hexMatrix = Grid<Ref<GameObject>>(side, side);
    const HexPieceGeometry geometry = ComputeHexPieceGeometry(blockInfo, Board::tileHeight);
    hexLayout = geometry.layout;
    // Positions and points are paired by index: cellPositions[i] belongs to points[i].
    for (std::size_t i = 0; i < blockInfo.points.size(); ++i) {
        Ref<GameObject> cell = CreateHexCell(&gameObject(), shapeIndex, "Block");
        cell->transform().localPosition = geometry.cellPositions[i];
        cell->transform().localScale = engine::Vec3(Board::tileScale, Board::tileScale, Board::tileScale);
        (void)SetHexMatrixValue(hexMatrix, blockInfo.N, blockInfo.points[i], cell);
    }
    xDiv2 = geometry.xDiv2;
    yDiv2 = geometry.yDiv2;
    realBlockWidth = geometry.realBlockWidth;
    realBlockHeight = geometry.realBlockHeight;
    blockWidth = geometry.blockWidth;
    blockHeight = geometry.blockHeight;
    // The origin marker: a fully transparent cell of design 0 on top, moved like the cells.
    Ref<GameObject> marker = CreateHexCell(&gameObject(), 0, "Block");
    marker->SetName("Tile Center");
    marker->transform().localPosition = geometry.originPosition;
    marker->transform().localScale = engine::Vec3(Board::tileScale, Board::tileScale, Board::tileScale);
    if (auto* sprite = marker->GetComponent<engine::SpriteRenderer>()) {
        sprite->sortingOrder = 99;
        sprite->SetAlpha(0.0f);
    }
    tileCenter = marker;
    // The touch box.
    if (auto* box = gameObject().GetComponent<engine::BoxCollider2D>()) {
        // A piece that is built again reuses its box, so it does not gather a second collider.
        box->size = engine::Vec2(blockWidth, blockHeight);
    } else {
        gameObject().AddComponent<engine::BoxCollider2D>(engine::Vec2(blockWidth, blockHeight));
    }
}

// Gives an empty handle where no value can be read, so callers test the result before using it.
Ref<GameObject> BlockHex::CellAt(Hex p) const {
    const auto value = GetHexMatrixValue(hexMatrix, blockInfo.N, p);
    return value ? *value : Ref<GameObject>();
}

void BlockHex::SetChildDragState() {
    SetCellsSortingOrder(99);
}

void BlockHex::SetChildNormalState() {
    SetCellsSortingOrder(0);
}

// Goes through the shape's points, not the whole grid, since only those places hold cells.
void BlockHex::SetCellsSortingOrder(int order) {
    for (const Hex& p : blockInfo.points) {
        if (GameObject* cell = CellAt(p).get()) {
            if (auto* tile = cell->GetComponent<TileHex>()) tile->UpdateSortingOrder(order);
        }
    }
}

void BlockHex::UpdateCanFillStatus(bool canFill) {
    if (canFillStatus == canFill) return;
    canFillStatus = canFill;
    const engine::Color tint = canFill ? engine::Color::White() : engine::Color(0.7f, 0.7f, 0.7f, 1.0f);
    for (const Hex p : blockInfo.points) {
        if (GameObject* cell = CellAt(p).get()) {
            if (auto* sprite = cell->GetComponent<engine::SpriteRenderer>()) sprite->color = tint;
        }
    }
}

// Turns the shape data at once and lets the objects follow over 0.1 s. CellAt and blockInfo
// already answer for the new orientation while the piece is still moving on screen.
float BlockHex::RotateBy90() {
    // Wraps after six steps: 300 + 60 becomes 0.
    rotateDegree = (rotateDegree + 60) % 360;
    // All cells are lifted out before one is put back. A turned cell may land on the old place of
    // another, and moving them one at a time would overwrite that handle.
    std::vector<Ref<GameObject>> cells;
    cells.reserve(blockInfo.points.size());
    for (const Hex p : blockInfo.points) {
        cells.push_back(CellAt(p));
        (void)SetHexMatrixValue(hexMatrix, blockInfo.N, p, Ref<GameObject>());
    }
    blockInfo.Rotate60();
    // cells[i] was taken from the old points[i], so this relies on Rotate60 keeping the order of
    // the points.
    for (std::size_t i = 0; i < cells.size(); ++i) {
        (void)SetHexMatrixValue(hexMatrix, blockInfo.N, blockInfo.points[i], cells[i]);
    }
    // Turn the whole piece (clockwise on screen is a negative angle), then stand the cells upright.
    const float target = -static_cast<float>(rotateDegree);
    // On the sixth step the target is 0 and a settled piece stands at -300. The difference of 300
    // exceeds 180, so start becomes 60 and the piece turns 60 degrees clockwise to 0, not 300
    // degrees back.
    float start = transform().localEulerZ;
    // Take the short way round: from -300 on to -360 rather than back through -180.
    while (start - target > 180.0f) start -= 360.0f;
    while (target - start > 180.0f) start += 360.0f;
    // The adjusted angle differs by whole turns only, so writing it back makes no visible jump. It
    // must be set before the tween starts.
    transform().localEulerZ = start;
    const int degree = rotateDegree;
    // The callbacks hold a handle and test it, because the piece may be destroyed before the tween
    // ends.
    Ref<BlockHex> piece = GetRef<BlockHex>();
    (void)RotateTo(gameObject(), target, 0.1f)
        .OnUpdate([piece, degree] {
            if (piece) piece->ResetRotationChilds(degree);
        })
        .OnComplete([piece, degree] {
            if (piece) piece->ResetRotationChilds(degree);
        });
    // This is the final angle of the step, answered before the animation has reached it.
    return static_cast<float>(rotateDegree);
}

// Runs on each tween update as well as at the end, because the cells would otherwise tilt along
// with the turning piece. Their places still circle round it. The angle argument has no effect.
void BlockHex::ResetRotationChilds(int /*degree*/) {
    for (const Hex p : blockInfo.points) {
        if (GameObject* cell = CellAt(p).get()) cell->transform().SetEulerZ(0.0f);
    }
}

void BlockHex::UpdateSkin() {
    for (const Hex p : blockInfo.points) {
        GameObject* cell = CellAt(p).get();
        if (cell == nullptr) continue;
        // Uses the index stored on each tile, not the piece's own shapeIndex; cells without a
        // TileHex keep their look.
        if (auto* tile = cell->GetComponent<TileHex>()) ApplyHexCellDesign(*cell, tile->shapeIndex);
    }
}

engine::Rect BlockHex::GetTopLeftTileRect() const {
    const engine::Vec3 p = transform().position();
    // The y given is the bottom edge of the top row. A piece at (0, 0), 4 wide and 3 high with
    // tiles 1 high, gives x = -2 and y = 0.5, with the top at 1.5.
    return engine::Rect(p.x - blockWidth / 2.0f, p.y + blockHeight / 2.0f - Board::tileHeight,
                        Board::tileWidth, Board::tileHeight);
}

bool BlockHex::CheckBlockCanRotate() const {
    return !blockInfo.IsSingleCell();
}

engine::Vec3 BlockHex::getCenter() const {
    // Without a marker, as before the first RandomBlock, the piece's own position stands in.
    if (GameObject* marker = tileCenter.get()) return marker->transform().position();
    return transform().position();
}

}  // namespace blockhat

// The square playing field: background cells, the tiles that fill them, and the rules run on them.
#include "core/Board.h"

#include "core/Block.h"
#include "core/BlockList.h"
#include "core/CoreTweens.h"
#include "core/GameOverScan.h"
#include "core/LineClear.h"
#include "core/LinePoints.h"
#include "core/LineScan.h"
#include "core/MatrixTurns.h"
#include "core/PieceFit.h"
#include "core/Tile.h"
#include "core/TileDotsOverlay.h"
#include "core/TimedModeRules.h"
#include "engine/Coroutine.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/sim/ParticleBurst.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/WaitForCompletion.h"
#include "engine/ui/Text.h"
#include "presentation/art/EffectBursts.h"
#include "services/VersionConfig.h"

#include <fmt/format.h>

#include <algorithm>
#include <cassert>
#include <cmath>

namespace blockhat {

using engine::GameObject;
using engine::Ref;
using engine::Vec3;

namespace {

// Cell indices travel through this class as Vec3 values holding column in x and row in y; z plays
// no part.
CellIndex IndexOf(Vec3 index) {
    return TruncatedIndex(index.x, index.y);
}

// Seconds a falling tile lives before it is deactivated.
constexpr float kFallLifetime = 1.5f;

}  // namespace

// Falls back to the scene's pool, or fresh objects, when no cellSource is wired. The object may
// have been used before, so callers set its parent, position, rotation, scale and active state
// themselves.
Ref<GameObject> Board::TakeCell(PoolKind kind) const {
    const PoolSource source = cellSource ? cellSource : ScenePoolOrFresh();
    Ref<GameObject> cell = source(kind);
    assert(cell && "the cell source must hand out an object");
    return cell;
}

Vec3 Board::CellLocalPosition(int x, int y) const {
    return {-boardWidth / 2.0f + tileWidth * (static_cast<float>(x) + 0.5f),
            boardHeight / 2.0f - tileHeight * (static_cast<float>(y) + 0.5f), 0.0f};
}

// Gives null for a position off the board, an empty cell or an object without a Tile, so callers
// can loop or probe without checking bounds first.
Tile* Board::TileAt(int x, int y) const {
    if (!matrixFill.Contains(x, y)) return nullptr;
    GameObject* o = matrixFill(x, y).get();
    return o != nullptr ? o->GetComponent<Tile>() : nullptr;
}

// Keeps matrixFill and filledCells_ in step. The fit and line checks read only the bits, so
// writing a cell of matrixFill directly would leave them working on an old board.
void Board::SetFill(int x, int y, Ref<GameObject> tile) {
    if (!matrixFill.Contains(x, y)) return;
    // The bit has to be taken before the next line moves `tile` away.
    filledCells_.Set(x, y, static_cast<bool>(tile));
    matrixFill(x, y) = std::move(tile);
}

// Rebuilds the bits from the tile objects and compares them, a consistency check on what SetFill
// maintains.
bool Board::FilledCellsAgreeWithTiles() const {
    return filledCells_ == SquareBits::FromCells(CurrentCells());
}

// Makes a value snapshot for the rule functions, so they can work out a result without touching
// scene objects. A filled cell whose object has no Tile still counts as filled, with the default
// bomb and dot values.
FillGrid Board::CurrentCells() const {
    FillGrid cells(matrixFill.width(), matrixFill.height());
    for (int x = 0; x < matrixFill.width(); ++x)
        for (int y = 0; y < matrixFill.height(); ++y) {
            if (!matrixFill(x, y)) continue;
            CellContent& c = cells(x, y);
            c.filled = true;
            if (const Tile* t = TileAt(x, y)) {
                c.hasBomb = t->isHaveBomb;
                c.bombCount = t->bombCount;
                c.dots = t->myNumDots;
            }
        }
    return cells;
}

// Builds the grids and background first and then, if given, the saved tiles. The other methods
// that look up cell positions rely on `matrix` having been filled here. A null initMatrix leaves
// the board empty.
void Board::InitBoard(const TileMatrix* initMatrix) {
    if (const auto h = Hooks()) {
        isTutorial = h->isTutorial();
        stepTutorial = h->stepTutorial();
    }
    // The burst objects survive a rebuild, so they are made only when missing; the ice one is made
    // just for the modes that place ice.
    if (IsDailyOrTimeMode(gameMode) && !iceExplosion)
        iceExplosion = MakeBurst("Particle System Ice Explosion", true);
    if (!smokePuff) smokePuff = MakeBurst("Smoke Puff", false);

    // A board built again (a new game in the same scene) gives back what the last build left.
    ClearHighlightedTiles();
    // Has to run while the two marker lists still hold their objects. The assign calls below only
    // drop the references, which would leave old line markers without anyone to remove them.
    HideAllCanClearHighlights();
    for (int x = 0; x < matrixFill.width(); ++x)
        for (int y = 0; y < matrixFill.height(); ++y)
            if (GameObject* old = matrixFill(x, y).get()) old->SetActive(false);

    const int w = matrixWidth;
    const int h = matrixHeight;
    listLineVerFlag.assign(static_cast<std::size_t>(w), Ref<GameObject>());
    listLineHozFlag.assign(static_cast<std::size_t>(h), Ref<GameObject>());
    matrix = Grid<Ref<GameObject>>(w, h);
    matrixFill = Grid<Ref<GameObject>>(w, h);
    filledCells_ = SquareBits(w, h);
    highlightedTiles.clear();
    // Time step per removal order for the shrinking animation, spread over the board's width: 10
    // columns give 0.07 s per step.
    deltaTime = 0.7f / static_cast<float>(w);

    boardWidth = boardHeight = rectBoardBgrWidth;
    tileWidth = tileHeight = boardWidth / static_cast<float>(w);
    // The factor that makes a tile of the template's width exactly one cell wide: a 0.5 wide cell
    // with a template width of 1 gives 0.5.
    tileScale = tileWidth / tileTemplateWidth;

    // InitBoard can run more than once, so the parent of the previous background cells is
    // destroyed before a new one takes its place.
    if (GameObject* old = tileBgrParent.get()) GameObject::Destroy(*old);
    tileBgrParent = GameObject::Create("T Bgr Parent", &gameObject());
    tileBgrParent->transform().localPosition = rectBoardBgrLocalPosition;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Ref<GameObject> cell = TakeCell(PoolKind::Tile);
            cell->transform().SetParent(tileBgrParent.get(), false);
            cell->SetName(fmt::format("Tile Bgr {} - {}", x, y));
            cell->SetActive(true);
            if (Tile* tile = cell->GetComponent<Tile>()) {
                tile->Reset();
                tile->HideShadow();
                tile->UpdateSortingLayerName("Board");
                if (auto* design = tile->DesignSprite()) ApplyCellDesign(*design, SquareSkin::Background());
            }
            cell->transform().localPosition = CellLocalPosition(x, y);
            // A tile that has fallen was given a spin, so rotation and scale are set explicitly
            // instead of trusting what the cell brings along.
            cell->transform().localEulerZ = 0.0f;
            cell->transform().localScale = {tileScale, tileScale, tileScale};
            matrix(x, y) = cell;
        }

    // The saved fill, only when it has exactly the board's sizes.
    if (initMatrix == nullptr) return;
    // Dimension 0 is compared with the width and dimension 1 with the height, matching the (x, y)
    // indexing below. On a mismatch the board stays empty rather than partly filled.
    if (initMatrix->GetLength(0) != w || initMatrix->GetLength(1) != h) {
        engine::Log::Debug(fmt::format("saved board of {} x {} ignored on a {} x {} board",
                                       initMatrix->GetLength(0), initMatrix->GetLength(1), w, h));
        return;
    }
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) {
            const std::optional<TileData>& record = (*initMatrix)(x, y);
            // A missing record stands for an empty cell.
            if (!record) continue;
            Ref<GameObject> cell = TakeCell(PoolKind::Tile);
            Tile* tile = cell->GetComponent<Tile>();
            assert(tile != nullptr && "a pooled tile carries a Tile component");
            cell->transform().SetParent(&gameObject(), false);
            cell->SetTag(fmt::format("Tile{}", record->shapeColorName));
            cell->SetName(fmt::format("Tile Fill {} - {}", x, y));
            // The background cells are placed relative to their own parent, but filled tiles are
            // direct children of the board, so the parent's offset is added.
            cell->transform().localPosition =
                matrix(x, y)->transform().localPosition + rectBoardBgrLocalPosition;
            cell->transform().localEulerZ = 0.0f;
            cell->transform().localScale = {tileScale, tileScale, tileScale};
            tile->Reset();
            cell->SetActive(true);
            if (auto* design = tile->DesignSprite())
                ApplyCellDesign(*design, SquareSkin::Cell(record->shapeColorName));
            tile->UpdateSortingLayerName("BoardFill");
            tile->AddDots(record->dotCount);
            // Kept on the tile so that UpdateSkin can later choose its artwork again; without it a
            // skin change would lose the colour.
            tile->shapeIndex = record->shapeColorName;
            if (gameMode == GameMode::Bomb) {
                // The callback is attached before the bomb gets its count, so it is in place from
                // the first countdown on.
                WireBomb(*tile);
                tile->SetHaveBomb(record->bombCount, false);
            }
            if (isTutorial) {
                // In the tutorial the tiles grow from nothing over 0.2 s. This is display only:
                // SetFill below marks the cell as filled at once.
                cell->transform().localScale = Vec3::Zero();
                (void)ScaleTo(*cell, tileScale, 0.2f);
            }
            SetFill(x, y, cell);
        }
}

// Empties the fill grid and clears markers and bomb state, but keeps the background cells and the
// grid sizes, so play can go on without another InitBoard.
void Board::Reset() {
    if constexpr (VersionConfig::WOOD_FALL) {
        // Done first, so that tiles dimmed by FadeOutAllBoard fall in full colour and no pending
        // fade goes on working on them.
        FadeInAllBoard(false);
        bool removed = false;
        for (int x = 0; x < matrixFill.width(); ++x)
            for (int y = 0; y < matrixFill.height(); ++y) {
                if (Tile* tile = TileAt(x, y)) {
                    // Passing true picks the column-line impulses, which spread the tiles further
                    // sideways.
                    StartTileRemoval(*tile, 1, true);
                    removed = true;
                }
                // Comes after the removal has started because TileAt finds the tile through
                // matrixFill.
                SetFill(x, y, {});
            }
        if (removed)
            if (const auto h = Hooks()) h->PlaySound(BoardSound::WoodFall, 1.0f);
    } else {
        for (int x = 0; x < matrixFill.width(); ++x)
            for (int y = 0; y < matrixFill.height(); ++y) {
                if (GameObject* o = matrixFill(x, y).get()) {
                    o->SetActive(false);
                    o->SetTag("Destroyed");
                    o->transform().SetParent(static_cast<GameObject*>(nullptr), true);
                }
                SetFill(x, y, {});
            }
    }
    ClearHighlightedTiles();
    highlightedTiles.clear();
    // Restarts the count, so the next bomb is again due on the fifth call of CheckRandomNewBomb.
    bombGenerateCount = 0;
    ClearExplosion();
}

// Restyles the existing objects in place, so positions, fill and tags stay as they are. Filled
// tiles get their artwork from shapeIndex, which therefore has to be right on each of them.
void Board::UpdateSkin() {
    for (int x = 0; x < matrix.width(); ++x)
        for (int y = 0; y < matrix.height(); ++y) {
            if (GameObject* o = matrix(x, y).get())
                if (Tile* t = o->GetComponent<Tile>())
                    if (auto* design = t->DesignSprite()) ApplyCellDesign(*design, SquareSkin::Background());
            if (Tile* t = TileAt(x, y)) {
                if (auto* design = t->DesignSprite())
                    ApplyCellDesign(*design, SquareSkin::Cell(t->shapeIndex));
                t->UpdateSkinDots();
            }
        }
}

// Works from the world positions of the piece and of cell (0, 0), so it also holds when the board
// itself is moved. The piece's size comes from renderMatrix. The answer can be compared with the
// board but is not checked against its edges here.
Vec3 Board::GetTopLeftIndexOfBlock(const Block& block) const {
    assert(!matrix.empty() && "the board must be built before it is asked for cells");
    const Vec3 p = block.transform().position();
    const Vec3 c00 = matrix(0, 0)->transform().position();
    DragGeometry g;
    g.pieceX = p.x;
    g.pieceY = p.y;
    g.pieceColumns = block.renderMatrix.width();
    g.pieceRows = block.renderMatrix.height();
    g.cell00X = c00.x;
    g.cell00Y = c00.y;
    g.tileWidth = tileWidth;
    g.tileHeight = tileHeight;
    const CellIndex c = CellUnderPiece(g);
    return {static_cast<float>(c.x), static_cast<float>(c.y), 0.0f};
}

bool Board::CheckBlockIsValid(Block* block, bool highlight) {
    // The old markers go even when the new position does not fit, so no highlight stays behind at
    // the last good place.
    if (highlight) ClearHighlightedTiles();
    const bool fits = CheckBlockCanFillInBoard(block);
    // `block` may be null on entry, but a null block never fits, so the dereference is reached
    // only with a real one.
    if (highlight && fits) HighlightForSelectedBlock(*block);
    return fits;
}

// A position off the board does not count as empty.
bool Board::CheckTileIsEmpty(int x, int y) const {
    return matrixFill.Contains(x, y) && !matrixFill(x, y);
}

bool Board::CheckBlockCanFillInBoard(const Block* block) const {
    if (block == nullptr) return false;
    // Uses the position stored in the block, so topLeftIndex must be brought up to date before
    // asking.
    return CheckBlockCanFillInBoardWithIndex(*block, block->topLeftIndex);
}

bool Board::CheckBlockCanFillInBoardWithIndex(const Block& block, Vec3 index) const {
    return MatrixFitsAt(filledCells_, block.PresentCells(), IndexOf(index));
}

bool Board::CheckMatrixCanFillInBoard(const IntMatrix& shape) const {
    return MatrixFitsAnywhere(filledCells_, shape);
}

bool Board::CheckMatrixCanFillInBoardWithIndex(const IntMatrix& shape, Vec3 index) const {
    return MatrixFitsAt(filledCells_, shape, IndexOf(index));
}

// Moves the piece's tiles into the board at topLeftIndex. It does not test the fit: a filled
// target cell would be overwritten, so CheckBlockIsValid or its like must have said yes first. The
// grid is updated at once while the tiles still slide, so line checks can follow directly.
void Board::PlaceSelectedBlockInPosition(Block& block) {
    ClearHighlightedTiles();
    const CellIndex at = IndexOf(block.topLeftIndex);
    for (int i = 0; i < block.matrix.width(); ++i)
        for (int j = 0; j < block.matrix.height(); ++j) {
            GameObject* cell = block.matrix(i, j).get();
            if (cell == nullptr) continue;
            const int x = at.x + i;
            const int y = at.y + j;
            if (!matrixFill.Contains(x, y)) continue;
            SetFill(x, y, cell->GetRef());
            // True keeps the world position, so the tile does not jump when it changes parent and
            // can slide from where it was dropped.
            cell->transform().SetParent(&gameObject(), true);
            if (Tile* tile = cell->GetComponent<Tile>()) {
                tile->UpdateSortingLayerName("BoardFill");
                tile->UpdateSortingOrder(0);
            }
            cell->SetName(fmt::format("Tile Fill {} - {}", x, y));
            // Stops movement or scaling still running from the tray or the drag, which would
            // compete with the two short tweens below.
            KillTweensOf(*cell);
            // Towards the cell's place on the board, not its place in the world: a board that shakes (the
            // lines just cleared) carries both along, and a world target would leave the tile off its cell.
            const engine::Vec2 onBoard =
                transform().InverseTransformPoint(matrix(x, y)->transform().position().xy());
            (void)MoveLocalTo(*cell, {onBoard.x, onBoard.y, 0.0f}, 0.05f);
            (void)ScaleTo(*cell, tileScale, 0.05f);
            cell->SetTag(fmt::format("Tile{}", block.shapeIndex));
        }
}

// Call this after PlaceSelectedBlockInPosition, because the line check reads the board with the
// piece already on it. The result is the piece's points plus the line points, while clearedPoints
// gets the second part alone: 4 for the piece and 10 for lines give 14 and 10.
int Board::SetSelectedBlock(Block& block, int& clearedPoints) {
    if (const auto h = Hooks()) h->SetNumCombo(0);
    const int a = block.GetPointScrored();
    const int b = CheckFillRowsAndColumns(block);
    clearedPoints = b;
    return a + b;
}

// "Rows" means x positions in this class, that is, vertical lines, and "columns" means y
// positions. This pairing runs through the line methods and the markers; swapping it would clear
// or mark the wrong direction.
std::vector<int> Board::CheckBlockFillAnyRows(const Block& block) const {
    return FullColumnLinesThrough(filledCells_, IndexOf(block.topLeftIndex), block.renderMatrix.width())
        .ToVector();
}

std::vector<int> Board::CheckBlockFillAnyColumns(const Block& block) const {
    return FullRowLinesThrough(filledCells_, IndexOf(block.topLeftIndex), block.renderMatrix.height())
        .ToVector();
}

// Works on a piece that is not placed yet: its cells are passed next to the board's bits, and the
// board is left unchanged. The return value and rowsBlock are two separate lists from the same
// preview.
std::vector<int> Board::CheckBlockFillAnyRows2(const Block& block, std::vector<int>& rowsBlock) const {
    LinePreview p = PreviewColumnLines(filledCells_, block.PresentCells(), IndexOf(block.topLeftIndex));
    rowsBlock = std::move(p.pieceLines);
    return p.boardLines;
}

std::vector<int> Board::CheckBlockFillAnyColumns2(const Block& block, std::vector<int>& colsBlock) const {
    LinePreview p = PreviewRowLines(filledCells_, block.PresentCells(), IndexOf(block.topLeftIndex));
    colsBlock = std::move(p.pieceLines);
    return p.boardLines;
}

// The plan is made from a snapshot before anything changes, so a tile where two lines cross counts
// for both. Only the lines around the placed piece are looked at, given by its position and size.
int Board::CheckFillRowsAndColumns(Block& block) {
    const ClearPlan plan = PlanLineClear(CurrentCells(), gameMode, IndexOf(block.topLeftIndex),
                                         block.renderMatrix.width(), block.renderMatrix.height());
    for (const TileRemoval& r : plan.removals)
        if (Tile* tile = TileAt(r.cell.x, r.cell.y)) StartTileRemoval(*tile, r.delayOrder, r.onColumnLine);
    // A second pass, because the loop above still needs TileAt. From here on the cells are free
    // for the rules, although the tiles are still seen falling or shrinking.
    for (const TileRemoval& r : plan.removals) SetFill(r.cell.x, r.cell.y, {});
    if (plan.bombDefused()) {
        engine::Log::Debug("bomb defused");
        // The burst is placed by the background cell, since the fill cell may just have been
        // emptied.
        for (CellIndex c : plan.defusedBombs)
            if (matrix.Contains(c.x, c.y)) PlayBurstAt(smokePuff, matrix(c.x, c.y)->transform().position());
        if (const auto h = Hooks()) h->PlaySound(BoardSound::BombDefused, 1.0f);
    }
    return CalculatePointsAndPlaySound(static_cast<int>(plan.rows.size()), static_cast<int>(plan.cols.size()),
                                       plan.totalNumDots, plan.totalBombCounter);
}

// The combo is the number of lines, so 2 rows and 1 column make 3. It is reported to the hooks
// even when it is 0.
int Board::CalculatePointsAndPlaySound(int numRows, int numCols, int totalNumDots, int totalBombCounter) {
    const int numCombo = numRows + numCols;
    const auto h = Hooks();
    if (h) h->SetNumCombo(numCombo);
    // Worked out apart from the hooks, so the score is the same when no controller is attached.
    const int points = LinePoints(gameMode, numRows, numCols, totalNumDots, totalBombCounter);
    if (h) {
        // The effects come later than the points. The weak pointer keeps the waiting call from
        // holding the controller alive, and the target check below ties the call to the board's
        // own object.
        std::weak_ptr<PlayHooks> weak = h;
        Ref<GameObject> self = gameObject().GetRef();
        engine::Tweens::DelayedCall(kLineEffectsDelay, [weak, numCombo] {
            if (const auto alive = weak.lock()) alive->PlayLineEffects(numCombo, VersionConfig::VIBRATE);
        }).SetTarget({TweenKey(gameObject()), [self] { return static_cast<bool>(self); }});
    }
    return points;
}

// Starts the exit of one tile and switches it off at the end; emptying its grid cell is left to
// the caller. Depending on the build it falls or shrinks: the fall uses onColumnLine and ignores
// delayOrder, the shrink does the reverse.
void Board::StartTileRemoval(Tile& tile, int delayOrder, bool onColumnLine) {
    GameObject& o = tile.gameObject();
    if constexpr (VersionConfig::WOOD_FALL) {
        // A tile already on its way out is left alone; a second run would push it again and start
        // another timer.
        if (tile.isRemoved) return;
        tile.SetRemoved();
        tile.UpdateSortingLayerName("BlockEffect");
        // Detached with its world position kept, so the falling tile no longer follows the board.
        // The scale is set afterwards because it is relative to the parent.
        o.transform().SetParent(static_cast<GameObject*>(nullptr), true);
        o.transform().localScale = {tileScale, tileScale, tileScale};
        // Must be read before the next line overwrites the tag.
        const bool ice = o.CompareTag("TileIce");
        o.SetTag("Destroyed");
        KillTweensOf(o);
        // Ice shatters on the spot in these modes: it is switched off at once and never gets the
        // impulse or timer below.
        if (ice && IsDailyOrTimeMode(gameMode)) {
            engine::Log::Debug("ice burst");
            if (const auto h = Hooks()) h->PlaySound(BoardSound::IceBreak, 1.0f);
            PlayBurstAt(iceExplosion, o.transform().position());
            o.SetActive(false);
            return;
        }
        engine::Rng& rng = engine::Random::Shared();
        // Impulses on a body of mass 1 under four times the world gravity, so a tile leaves the view
        // within its 1.5 s: column-line tiles tumble sideways more, row-line tiles are kicked higher;
        // the torque spins them either way.
        const float side = onColumnLine ? rng.Range(-4.0f, 4.0f) : rng.Range(-2.0f, 2.0f);
        const float up = onColumnLine ? rng.Range(5.0f, 9.0f) : rng.Range(8.0f, 12.0f);
        const float spin = rng.Range(-2.0f, 2.0f);
        tile.StartFalling({side, up}, spin);
        Ref<GameObject> ref = o.GetRef();
        engine::Tweens::DelayedCall(kFallLifetime, [ref] {
            if (GameObject* alive = ref.get()) {
                // The body is stopped before the object is switched off, so a tile taken into use
                // again does not carry on falling.
                if (Tile* t = alive->GetComponent<Tile>()) t->StopFalling();
                alive->SetActive(false);
            }
        }).SetTarget({TweenKey(o), [ref] { return static_cast<bool>(ref); }});
    } else {
        tile.SetRemoved();
        o.SetTag("Destroyed");
        Ref<GameObject> ref = o.GetRef();
        const float order = static_cast<float>(delayOrder);
        const bool daily = gameMode == GameMode::DailyMode;
        // The order stretches the duration, it does not delay the start. With deltaTime 0.07 and
        // order 3, daily mode shrinks for 0.30 s at once; other modes wait 0.5 s and then shrink
        // for 0.21 s.
        const float seconds = daily ? (0.03f + deltaTime) * order : deltaTime * order;
        auto shrink = ScaleTo(o, 0.0f, seconds).OnComplete([ref] {
            if (GameObject* alive = ref.get()) alive->SetActive(false);
        });
        if (!daily) shrink.SetDelay(0.5f);
    }
}

Ref<GameObject> Board::MakeBurst(const char* name, bool ice) {
    Ref<GameObject> effect = GameObject::Create(name, &gameObject());
    const engine::BurstSettings settings = ice ? art::IceShardBurst() : art::SmokePuffBurst();
    effect->AddComponent<engine::ParticleBurst>(settings);
    return effect;
}

// One object serves each kind of burst and is moved to where it is needed. An empty reference is
// accepted, which covers modes where the ice burst was not made.
void Board::PlayBurstAt(const Ref<GameObject>& effect, Vec3 worldPosition) {
    GameObject* o = effect.get();
    if (o == nullptr) return;
    o->transform().SetPosition(worldPosition);
    if (auto* burst = o->GetComponent<engine::ParticleBurst>()) burst->Emit();
}

void Board::WireBomb(Tile& tile) {
    // The tile keeps this callback, so the board is captured as a Ref and checked on use, in case
    // the tile outlasts it.
    Ref<Board> self = GetRef<Board>();
    tile.onBombExploded = [self](Tile& t) {
        if (Board* board = self.get()) board->BombReachedZero(t.bombObject.get());
    };
}

void Board::CheckRandomNewBomb() {
    const int old = bombGenerateCount;
    bombGenerateCount = old + 1;
    // The counter runs 0, 1, 2, 3, 4, so the fifth call passes. It goes back to 0 before a tile is
    // looked for; when none is found, the next try is again five calls away.
    if (old != 4) return;
    bombGenerateCount = 0;
    if (Tile* tile = RandomOneFilledTile()) {
        engine::Log::Debug(fmt::format("new bomb on {}", tile->gameObject().name()));
        WireBomb(*tile);
        tile->SetHaveBomb();
        if (const auto h = Hooks()) h->PlaySound(BoardSound::BombOpen, 1.0f);
    } else {
        engine::Log::Debug("no filled tile without a bomb: no new bomb this time");
    }
}

Tile* Board::RandomOneFilledTile() {
    // The draw below ends only on a filled tile without a bomb, so make sure one exists first.
    bool any = false;
    for (int x = 0; x < matrixFill.width() && !any; ++x)
        for (int y = 0; y < matrixFill.height() && !any; ++y)
            if (const Tile* t = TileAt(x, y)) any = !t->isHaveBomb;
    if (!any) return nullptr;
    engine::Rng& rng = engine::Random::Shared();
    // Draws whole-board positions until one qualifies, which gives each suitable tile the same
    // chance. On a nearly empty board this can take many rounds.
    for (;;) {
        const int x = rng.Range(0, matrixFill.width());
        const int y = rng.Range(0, matrixFill.height());
        Tile* t = TileAt(x, y);
        if (t != nullptr && !t->isHaveBomb) return t;
    }
}

bool Board::CanFillMoreThanOnePos(const Block& block) const {
    // Turned placements are taken into account only in CanRotate mode, where the player can turn
    // the piece.
    return CountFits(filledCells_, block.PresentCells(), gameMode == GameMode::CanRotate, 2) >= 2;
}

// Looks for a move among the offered pieces and returns one that fits, with its position and the
// turns it needs. An empty result means no move, but it also comes back when no tray is attached.
// As a side effect each piece in the tray gets its can-fill status refreshed.
Ref<Block> Board::CheckGameOver(Vec3& blockFillPos, Hex& fillHexPos, int& nStepRotate) {
    blockFillPos = {-1.0f, -1.0f, 0.0f};
    fillHexPos = Hex(-1, -1, -1);
    nStepRotate = 0;
    BlockList* tray = blockList.get();
    if (tray == nullptr) return {};
    std::vector<Ref<Block>> pieces = tray->listBlocks;
    std::vector<IntMatrix> shapes(pieces.size());
    // Holds pointers into `shapes`, which has its full size already; growing it later would leave
    // them dangling. An empty slot stays null, so k is the slot number throughout.
    std::vector<const IntMatrix*> entries(pieces.size(), nullptr);
    for (std::size_t k = 0; k < pieces.size(); ++k)
        if (const Block* b = pieces[k].get()) {
            shapes[k] = b->PresentCells();
            entries[k] = &shapes[k];
        }
    const GameOverScanResult scan = ScanTrayForMove(filledCells_, entries, gameMode == GameMode::CanRotate);
    for (std::size_t k = 0; k < pieces.size(); ++k)
        if (Block* b = pieces[k].get()) b->UpdateCanFillStatus(scan.canFill[k].value_or(false));
    if (!scan.anyFits()) return {};
    blockFillPos = {static_cast<float>(scan.blockFillPos.x), static_cast<float>(scan.blockFillPos.y), 0.0f};
    nStepRotate = scan.nStepRotate;
    return pieces[static_cast<std::size_t>(scan.pieceIndex)];
}

Ref<Block> Board::CheckGameOver() {
    Vec3 pos;
    Hex hex;
    int turns = 0;
    return CheckGameOver(pos, hex, turns);
}

// Dims the tiles in a diagonal wave from the top left: cell (2, 3) starts after 5 * 0.07 = 0.35 s.
// The returned time lets a caller wait for the end: on a 10 x 10 board it is 1.4 s, while the last
// tile starts at 1.26 s and is done at 1.36 s.
float Board::FadeOutAllBoard() {
    const int w = matrixFill.width();
    const int h = matrixFill.height();
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y)
            if (GameObject* o = matrixFill(x, y).get()) {
                const float delay = static_cast<float>(x + y) * 0.07f;
                if (Tile* t = o->GetComponent<Tile>()) {
                    if (auto* design = t->DesignSprite()) {
                        GameObject& target = design->gameObject();
                        (void)FadeSpritesTo(target, kDimmedAlpha, 0.1f).SetDelay(delay);
                        // An ice tile's frost sits on the tile itself, over its design.
                        if (&target != o)
                            (void)FadeSpritesTo(*o, kDimmedAlpha * kIceOverlayAlpha, 0.1f).SetDelay(delay);
                    }
                    if (GameObject* dots = t->tileDots.get()) FadeDots(*dots, kDimmedAlpha, 0.1f, delay);
                }
            }
    return static_cast<float>(w + h) * 0.07f;
}

// Restores full colour at once; the parameter has no influence.
void Board::FadeInAllBoard(bool /*anim*/) {
    for (int x = 0; x < matrixFill.width(); ++x)
        for (int y = 0; y < matrixFill.height(); ++y)
            if (Tile* t = TileAt(x, y))
                if (auto* design = t->DesignSprite()) {
                    // The fades are stopped first. One still waiting for its delay would otherwise
                    // dim the tile again after the colour is set.
                    KillTweensOf(design->gameObject());
                    design->color = engine::Color::White();
                    if (GameObject* dots = t->tileDots.get()) FadeDots(*dots, 1.0f, 0.0f, 0.0f);
                    // A separate overlay exists when the design sits on another sprite, as with
                    // ice. It goes back to its own partial alpha, since full white would hide the
                    // design below.
                    if (auto* overlay = t->sp.get(); overlay != nullptr && overlay != design) {
                        KillTweensOf(t->gameObject());
                        overlay->color = engine::Color::White().WithAlpha(kIceOverlayAlpha);
                    }
                }
}

// The markers are switched off, not destroyed. The references are tested because an object may
// have gone in the meantime.
void Board::ClearHighlightedTiles() {
    for (const Ref<GameObject>& marker : highlightedTiles)
        if (GameObject* o = marker.get()) o->SetActive(false);
    highlightedTiles.clear();
}

void Board::BombReachedZero(GameObject* bomb) {
    // Recorded before Explose, which returns early for a second bomb. That bomb is still shown
    // bursting, because the list is read only after the sequence's first wait.
    if (bomb != nullptr) explodedBombs_.push_back(bomb->GetRef());
    Explose();
}

void Board::Explose() {
    // Two bombs reaching 0 in the same placement end the game once.
    if (exploding_) return;
    exploding_ = true;
    if (const auto h = Hooks()) h->ExplosionStarted();
    StartCoroutine(ExplosionSequence());
}

// The hooks hear of it in a fixed order: ExplosionStarted from Explose, ExplosionBang after the
// delay, and ExplosionEnded when the shake is over. The bombs swell for the same time as the board
// shakes.
engine::Coroutine Board::ExplosionSequence() {
    co_await engine::Wait(kExplosionDelay);
    if (const auto h = Hooks()) h->ExplosionBang();
    ShowExplodedBombs();
    // Saved so that the board can be put back exactly afterwards; a leftover offset would shift
    // the cells that the drag position is measured from.
    const Vec3 rest = transform().localPosition;
    co_await engine::DOShakePosition(transform(), kExplosionShakeSeconds, kExplosionShakeStrength,
                                     kExplosionShakeVibrato, kExplosionShakeRandomness, true)
        .SetEase(engine::Ease::Linear);
    transform().localPosition = rest;
    if (const auto h = Hooks()) h->ExplosionEnded();
}

void Board::ShowExplodedBombs() {
    // The bomb that went off bursts: its sprite becomes the burst and swells out of its cell.
    for (const Ref<GameObject>& ref : explodedBombs_) {
        GameObject* bomb = ref.get();
        if (bomb == nullptr) continue;
        if (auto* sprite = bomb->GetComponent<engine::SpriteRenderer>()) {
            sprite->sprite = kExplodedBombSprite;
            sprite->sortingLayerName = "BlockEffect";
            sprite->sortingOrder = 100;
        }
        // The countdown labels are hidden so that no number stays on top of the burst.
        for (engine::ui::Text* label : bomb->GetComponentsInChildren<engine::ui::Text>(true))
            label->gameObject().SetActive(false);
        // The growth starts from a known size, whatever scale the bomb had before.
        bomb->transform().localScale = {1.0f, 1.0f, 1.0f};
        (void)engine::DOScale(bomb->transform(), kExplodedBombScale, kExplosionShakeSeconds)
            .SetEase(engine::Ease::OutBack);
    }
    explodedBombs_.clear();
}

// `rows` holds x positions and `cols` y positions. A cell on both kinds of line is simply hidden
// twice.
void Board::RemoveSmileFacesInRowsAndCols(const std::vector<int>& rows, const std::vector<int>& cols) {
    auto hide = [this](int x, int y) {
        if (Tile* t = TileAt(x, y))
            if (GameObject* face = t->smileFace.get()) face->SetActive(false);
    };
    for (int x : rows)
        for (int y = 0; y < matrixFill.height(); ++y) hide(x, y);
    for (int y : cols)
        for (int x = 0; x < matrixFill.width(); ++x) hide(x, y);
}

// The marker is one tile thick and as long as the board. It starts at an alpha of 100 / 255, about
// 0.39, so the tiles stay visible beneath it.
Ref<GameObject> Board::MakeLineMarker(bool vertical, int index) {
    Ref<GameObject> marker =
        GameObject::Create(fmt::format("{} {}", vertical ? "Line Ver" : "Line Hoz", index), &gameObject());
    auto& sprite = marker->AddComponent<engine::SpriteRenderer>(HighlightSprite());
    sprite.sortingLayerName = "BoardFill";
    sprite.sortingOrder = 5;
    sprite.color = engine::Color(1.0f, 1.0f, 1.0f, 100.0f / 255.0f);
    sprite.size = vertical ? engine::Vec2{tileWidth, boardHeight} : engine::Vec2{boardWidth, tileHeight};
    // Only the coordinate across the line is used below, so the other index can be 0; along the
    // line the marker is centred on the board.
    const Vec3 cell =
        CellLocalPosition(vertical ? index : 0, vertical ? 0 : index) + rectBoardBgrLocalPosition;
    marker->transform().localPosition = vertical ? Vec3{cell.x, rectBoardBgrLocalPosition.y, 0.0f}
                                                 : Vec3{rectBoardBgrLocalPosition.x, cell.y, 0.0f};
    return marker;
}

// Brings the shown markers in line with the wanted ones and leaves the rest untouched, so repeated
// calls during a drag do not restart a fade. With markers at 2 and 3 and {2, 5} wanted, 2 stays, 3
// is destroyed and 5 is made.
void Board::HighlightRowsAndColsCanClear(const std::vector<int>& rows, const std::vector<int>& cols) {
    auto update = [this](std::vector<Ref<GameObject>>& markers, const std::vector<int>& wanted,
                         bool vertical) {
        for (int k = 0; k < static_cast<int>(markers.size()); ++k) {
            Ref<GameObject>& marker = markers[static_cast<std::size_t>(k)];
            const bool on = std::find(wanted.begin(), wanted.end(), k) != wanted.end();
            if (on && !marker) {
                marker = MakeLineMarker(vertical, k);
                if (!vertical) {
                    auto* sprite = marker->GetComponent<engine::SpriteRenderer>();
                    // The final alpha is read before it is set to 0, as it is the target of the
                    // fade.
                    const float alpha = sprite->alpha();
                    sprite->SetAlpha(0.0f);
                    (void)FadeSpritesTo(*marker, alpha, 0.2f);
                }
            } else if (!on && marker) {
                GameObject::Destroy(*marker);
                marker.reset();
            }
        }
    };
    update(listLineVerFlag, rows, true);
    update(listLineHozFlag, cols, false);
}

void Board::HideAllCanClearHighlights() {
    // Two empty lists make every existing marker unwanted.
    HighlightRowsAndColsCanClear({}, {});
}

// Tiles that are still animating out do not count, because their cells were emptied when the
// removal began.
bool Board::CheckIsAllCleared() const {
    for (int x = 0; x < matrixFill.width(); ++x)
        for (int y = 0; y < matrixFill.height(); ++y)
            if (matrixFill(x, y)) return false;
    return true;
}

// Shows copies of the piece's tiles where it would fit. `pos` must belong to the shape after
// nStepRotate turns, as CheckGameOver gives them. The caller gets the copies and has to remove
// them, since the board keeps no list.
std::vector<Ref<GameObject>> Board::RunHint(Block& block, Vec3 pos, int nStepRotate) {
    Grid<Ref<GameObject>> cells = block.matrix;
    // Turns a local grid of references, so the piece in the tray stays as it is. One step makes a
    // 3 x 1 grid 1 x 3.
    for (int k = 0; k < nStepRotate; ++k) cells = QuarterTurnClockwise(cells);
    const CellIndex at = IndexOf(pos);
    std::vector<Ref<GameObject>> copies;
    for (int i = 0; i < cells.width(); ++i)
        for (int j = 0; j < cells.height(); ++j) {
            GameObject* cell = cells(i, j).get();
            const int x = at.x + i;
            const int y = at.y + j;
            if (cell == nullptr || !matrix.Contains(x, y)) continue;
            // The copy is not entered in matrixFill, so the cell still counts as empty and the
            // hint does not block the move it suggests.
            Ref<GameObject> copy = GameObject::Instantiate(*cell, &gameObject());
            copy->SetName(fmt::format("Hint {} - {}", x, y));
            copy->transform().SetPosition(matrix(x, y)->transform().position());
            copy->transform().localEulerZ = 0.0f;
            copy->transform().localScale = {tileScale, tileScale, tileScale};
            copy->SetActive(true);
            if (Tile* t = copy->GetComponent<Tile>()) {
                if (auto* design = t->DesignSprite()) design->sprite = HintSprite();
                t->UpdateSortingLayerName("BoardFill");
                // One below the order 0 that placed tiles get in the same layer, so a real tile
                // covers the hint.
                t->UpdateSortingOrder(-1);
                t->RunHintEffect();
            }
            copies.push_back(copy);
        }
    return copies;
}

std::vector<Ref<GameObject>> Board::RunHint(Block& /*block*/, Hex /*pos*/, int /*nStepRotate*/) {
    // The square board has no hexagonal cells to show, so this overload answers with an empty
    // list.
    return {};
}

void Board::HighlightForSelectedBlock(const Block& block) {
    const CellIndex at = IndexOf(block.topLeftIndex);
    for (int i = 0; i < block.matrix.width(); ++i)
        for (int j = 0; j < block.matrix.height(); ++j) {
            if (!block.matrix(i, j)) continue;
            const int x = at.x + i;
            const int y = at.y + j;
            if (!matrix.Contains(x, y)) continue;
            GameObject& bg = *matrix(x, y);
            Ref<GameObject> marker = TakeCell(PoolKind::Highlight);
            // The marker shares the background cell's parent, which is why the cell's local scale
            // and position can be copied unchanged.
            marker->transform().SetParent(bg.transform().parentObject(), false);
            marker->transform().localScale = bg.transform().localScale;
            marker->transform().localPosition = bg.transform().localPosition;
            marker->SetActive(true);
            highlightedTiles.push_back(marker);
        }
}

// Picks the cells from one snapshot and then places the ice with staggered starts: the third tile
// waits two steps plus delayTime. On a crowded board there can be fewer than kIceCells; the result
// lists the cells really used.
std::vector<CellIndex> Board::RandomIces(float delayTime) {
    const std::vector<CellIndex> cells =
        PickIceCells(CurrentCells(), TimedModeRules::kIceCells, engine::Random::Shared());
    if (static_cast<int>(cells.size()) < TimedModeRules::kIceCells)
        engine::Log::Warning(
            fmt::format("only {} empty cells for the {} ice cells", cells.size(), TimedModeRules::kIceCells));
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const int colour = engine::Random::Range(0, kIceColourCount);
        PlaceIceTile(cells[i], colour, static_cast<float>(i) * TimedModeRules::kIceStep + delayTime);
    }
    return cells;
}

void Board::PlaceIceTile(CellIndex c, int colour, float delay) {
    assert(matrixFill.Contains(c) && !matrixFill[c] && "ice goes on an empty cell of the board");
    Ref<GameObject> cell = TakeCell(PoolKind::IceTile);
    Tile* tile = cell->GetComponent<Tile>();
    assert(tile != nullptr && "a pooled ice tile carries a Tile component");
    cell->transform().SetParent(&gameObject(), false);
    // The tag first: it tells the tile that its design sits on its first child.
    cell->SetTag("TileIce");
    cell->SetName(fmt::format("Tile Ice {} - {}", c.x, c.y));
    cell->transform().localPosition = matrix(c.x, c.y)->transform().localPosition + rectBoardBgrLocalPosition;
    cell->transform().localEulerZ = 0.0f;
    // Starts invisible and grows after `delay`. The cell is nevertheless taken from the SetFill at
    // the end of this call on, so nothing can be placed there while the ice is still waiting to
    // appear.
    cell->transform().localScale = Vec3::Zero();
    cell->SetActive(true);
    // After activation, so that the tile has found its sprites and orders them.
    tile->Reset();
    // Stored for UpdateSkin, which chooses the design under the frost from it.
    tile->shapeIndex = colour;
    if (auto* design = tile->DesignSprite()) {
        design->color = engine::Color::White();
        ApplyCellDesign(*design, SquareSkin::Cell(colour));
    }
    if (auto* overlay = tile->sp.get()) overlay->color = engine::Color::White().WithAlpha(kIceOverlayAlpha);
    tile->UpdateSortingLayerName("BoardFill");
    // Held weakly because the sound comes when the growth starts, after the delay, and the
    // controller may be gone by then.
    const std::weak_ptr<PlayHooks> weak = hooks;
    (void)ScaleTo(*cell, tileScale, TimedModeRules::kIceGrowSeconds).SetDelay(delay).OnStart([weak] {
        if (const auto h = weak.lock()) h->PlaySound(BoardSound::IceAppear, 1.0f);
    });
    SetFill(c.x, c.y, cell);
}

}  // namespace blockhat

// The hexagonal board: building, fitting, placing, clearing the three line families, bombs, game over.
#include "hex/BoardHex.h"

#include "hex/HexBits.h"

#include <fmt/format.h>

#include <algorithm>
#include <cassert>

#include "core/BlockList.h"
#include "core/CoreTweens.h"
#include "engine/Log.h"
#include "engine/render/ResourceRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/sim/FallingBody.h"
#include "engine/tween/Tweens.h"
#include "hex/BlockHex.h"
#include "hex/HexBoardRules.h"
#include "hex/HexCellObjects.h"
#include "hex/HexFit.h"
#include "hex/HexSkin.h"
#include "hex/coords/HexArea.h"
#include "hex/coords/HexMatrix.h"
#include "services/VersionConfig.h"

namespace blockhat {

using engine::GameObject;
using engine::Ref;
using engine::Vec3;

namespace {

// The piece as a hex piece; handing the hex board a square piece is a programmer mistake.
const BlockHex& AsHex(const Block& block) {
    const auto* hex = dynamic_cast<const BlockHex*>(&block);
    assert(hex != nullptr && "the hex board takes hex pieces only");
    return *hex;
}
BlockHex& AsHex(Block& block) {
    // Casting const away is allowed here because the caller handed in a non-const piece; the const
    // overload does the type check for both.
    return const_cast<BlockHex&>(AsHex(static_cast<const Block&>(block)));
}

// Seconds a falling cell lives; the tag removed cells carry.
constexpr float kFallLifetime = 1.0f;
// Must not begin with "Tile", since CheckIsAllCleared takes that prefix as the sign of a filled
// cell.
constexpr const char* kDestroyedTag = "Destroyed";

// Colour index 3 gives "Tile3". CheckIsAllCleared looks for the "Tile" prefix, so the two have to
// change together.
std::string FilledTag(int shapeIndex) {
    return fmt::format("Tile{}", shapeIndex);
}

}  // namespace

Ref<GameObject> BoardHex::FilledAt(Hex h) const {
    if (!IsInsideHexArea(h, N)) return Ref<GameObject>();
    const auto value = GetHexMatrixValue(matrixFill, N, h);
    return value ? *value : Ref<GameObject>();
}

bool BoardHex::IsFilled(Hex h) const {
    return static_cast<bool>(FilledAt(h));
}

void BoardHex::SetFillHex(Hex h, Ref<GameObject> cell) {
    if (!IsInsideHexArea(h, N)) return;
    // The bit is written while the handle still holds its value; the next statement moves the
    // handle into the grid, after which it could read as empty.
    filledCells_.Set(h, static_cast<bool>(cell));
    (void)SetHexMatrixValue(matrixFill, N, h, std::move(cell));
}

bool BoardHex::FilledCellsAgreeWithTiles() const {
    // Builds a second set of bits from the cell objects and compares it with the one kept step by
    // step, so a write to matrixFill that went round SetFillHex shows up.
    return filledCells_ == HexBits::From(N, [this](Hex h) { return IsFilled(h); });
}

Ref<GameObject> BoardHex::BackgroundAt(Hex h) const {
    if (!IsInsideHexArea(h, N)) return Ref<GameObject>();
    const auto value = GetHexMatrixValue(matrix, N, h);
    return value ? *value : Ref<GameObject>();
}

Vec3 BoardHex::HexLocalPosition(Hex h) const {
    return hexLayout.HexToPixel(h);
}

void BoardHex::WireBomb(TileHex& tile) {
    // The callback holds a handle, not a bare this, and looks the board up when the bomb goes off.
    // If the board is gone by then, nothing happens.
    Ref<BoardHex> self = GetRef<BoardHex>();
    tile.onBombExploded = [self](TileHex& t) {
        if (BoardHex* board = self.get()) board->BombReachedZero(t.bombObject.get());
    };
}

void BoardHex::InitBoard(const TileMatrix* initMatrix) {
    highlightedTiles.clear();
    boardHeight = rectBoardBgrHeight;
    boardWidth = rectBoardBgrWidth;
    // The width of the cell sprite as drawn at scale 1: the skin's first cell sprite when the
    // registry has it, else the scene's template width.
    float spriteWidth = tileTemplateWidth;
    if (const engine::Sprite* sprite =
            engine::ResourceRegistry::Shared().FindSprite(HexSkin::CellDesign(0).sprite)) {
        if (sprite->worldWidth() > 0.0f) spriteWidth = sprite->worldWidth();
    }
    const HexBoardSizes sizes = ComputeHexBoardSizes(N, boardHeight, spriteWidth);
    tileWidth = sizes.tileWidth;
    tileHeight = sizes.tileHeight;
    tileScale = sizes.tileScale;
    // Hex coordinates run from -N to N, hence 2N + 1 entries a side. For N = 4 that is 9 by 9, or
    // 81 entries, of which the hexagon uses 61; those outside it stay empty.
    const int side = 2 * N + 1;
    matrix = Grid<Ref<GameObject>>(side, side);
    matrixFill = Grid<Ref<GameObject>>(side, side);
    filledCells_ = HexBits(N);
    // Needs tileWidth from above and has to be ready before the cell loop, where HexLocalPosition
    // reads it. The zero origin puts hex (0, 0, 0) at the board's own origin.
    hexLayout = Layout(Layout::pointy, Vec3(tileWidth / 2.0f, tileWidth / 2.0f, 0.0f), Vec3());

    // The background cells hang under one holder, so destroying it takes away the whole earlier
    // set. It also keeps them from being direct children of the board, which CheckIsAllCleared
    // walks through.
    if (GameObject* old = bgrHolder_.get()) GameObject::Destroy(*old);
    bgrHolder_ = GameObject::Create("T Bgr Parent", &gameObject());
    tileBgrParent = bgrHolder_;
    const Vec3 scale(tileScale, tileScale, tileScale);
    // A saved grid made for another board size would put cells in the wrong places: it is ignored.
    if (initMatrix != nullptr && (initMatrix->GetLength(0) != side || initMatrix->GetLength(1) != side)) {
        engine::Log::Debug(fmt::format("Saved hex board of {} by {} ignored: the board needs {} by {}",
                                       initMatrix->GetLength(0), initMatrix->GetLength(1), side, side));
        initMatrix = nullptr;
    }
    ForEachHexInArea(N, [&](Hex h) {
        Ref<GameObject> bgr = CreateHexBackgroundCell(bgrHolder_.get());
        bgr->SetName(fmt::format("Tile Bgr {} {} {}", h.q, h.r, h.s));
        bgr->transform().localPosition = HexLocalPosition(h);
        bgr->transform().localScale = scale;
        (void)SetHexMatrixValue(matrix, N, h, bgr);

        // This return leaves the lambda for one cell only; the walk goes on. The background is
        // already in place, so a cell gets one with or without saved data.
        if (initMatrix == nullptr) return;
        const auto saved = GetHexMatrixValue(*initMatrix, N, h);
        // There are two layers of optional: the outer one says whether the storage place exists,
        // the inner one whether a filled cell was saved there.
        if (!saved || !saved->has_value()) return;
        const TileData& record = **saved;
        Ref<GameObject> cell = CreateHexCell(&gameObject(), record.shapeColorName, "BoardFill");
        cell->SetName(fmt::format("Tile Fill {} {} {}", h.q, h.r, h.s));
        cell->SetTag(FilledTag(record.shapeColorName));
        cell->transform().localPosition = HexLocalPosition(h);
        cell->transform().localScale = scale;
        TileHex* tile = cell->GetComponent<TileHex>();
        tile->shapeIndex = record.shapeColorName;
        // Outside bomb mode a saved counter is dropped and the cell loads as a plain one. A
        // counter of 0 means no bomb, which matches what GetSavedMatrix writes.
        if (gameMode == GameMode::Bomb && record.bombCount > 0) {
            tile->SetHaveBomb(record.bombCount, false);
            WireBomb(*tile);
        }
        SetFillHex(h, cell);
    });
}

TileMatrix BoardHex::GetSavedMatrix() const {
    const int side = 2 * N + 1;
    TileMatrix saved(side, side);
    ForEachHexInArea(N, [&](Hex h) {
        const TileHex* tile = TileOf(FilledAt(h));
        // Leaves the entry empty, which InitBoard reads back as an unfilled cell.
        if (tile == nullptr) return;
        const int bomb = tile->isHaveBomb ? tile->bombCount : 0;
        (void)SetHexMatrixValue(saved, N, h,
                                std::optional<TileData>(TileData::GetTileDataHex(tile->shapeIndex, bomb)));
    });
    return saved;
}

void BoardHex::Reset() {
    ForEachHexInArea(N, [&](Hex h) {
        // The object has to be destroyed while the grid still holds its handle; the next line
        // drops it.
        if (GameObject* cell = FilledAt(h).get()) GameObject::Destroy(*cell);
        SetFillHex(h, {});
    });
    // This switches the overlays off, which is what makes them free for TakeOverlay again.
    // Emptying the list first would leave them showing.
    ClearHighlightedTiles();
    highlightedTiles.clear();
    bombGenerateCount = 0;
    ClearExplosion();
}

void BoardHex::UpdateSkin() {
    ForEachHexInArea(N, [&](Hex h) {
        if (GameObject* bgr = BackgroundAt(h).get()) ApplyHexBackgroundDesign(*bgr);
        if (GameObject* cell = FilledAt(h).get()) {
            if (const TileHex* tile = cell->GetComponent<TileHex>())
                ApplyHexCellDesign(*cell, tile->shapeIndex);
        }
    });
}

Vec3 BoardHex::GetTopLeftIndexOfBlock(const Block& /*block*/) const {
    return Vec3(0.0f, 0.0f, 0.0f);
}

Hex BoardHex::GetCenterHexOfBlock(const BlockHex& block) const {
    const Vec3 world = block.getCenter();
    const engine::Vec2 local = transform().InverseTransformPoint(world.xy());
    // PixelToHex gives fractional coordinates and HexRound takes the nearest cell, so a piece let
    // go a little off centre still lands: (0.9, -0.2, -0.7) becomes (1, 0, -1). The result follows
    // the piece's present position, so it changes if the piece moves.
    return hexLayout.PixelToHex(Vec3(local.x, local.y, 0.0f)).HexRound();
}

bool BoardHex::CheckBlockCanFillInBoardWithIndex(const std::vector<Hex>& points, Hex centre) const {
    return HexCellsFit(points, centre, N, filledCells_);
}

bool BoardHex::CheckBlockCanFillInBoard(const Block* block) const {
    if (block == nullptr) return false;
    const BlockHex& piece = AsHex(*block);
    return CheckBlockCanFillInBoardWithIndex(piece.blockInfo.points, GetCenterHexOfBlock(piece));
}

bool BoardHex::CheckBlockIsValid(Block* block, bool highlight) {
    // Old marks go before the test, so a piece that does not fit leaves the board unmarked.
    if (highlight) ClearHighlightedTiles();
    const bool fits = CheckBlockCanFillInBoard(block);
    // A null block is accepted by this method: the test above answers false for it, so the
    // dereference is not reached.
    if (highlight && fits) HighlightForSelectedBlock(*block);
    return fits;
}

Ref<GameObject> BoardHex::TakeOverlay() {
    // An inactive overlay counts as free. The one returned from the pool is still inactive, so the
    // caller must activate it before asking again, or it would get the same object twice.
    for (const Ref<GameObject>& overlay : overlayPool_) {
        if (overlay && !overlay->activeSelf()) return overlay;
    }
    Ref<GameObject> overlay = GameObject::Create("Highlight Hex", &gameObject());
    auto& sprite = overlay->AddComponent<engine::SpriteRenderer>(HexSkin::kHintSprite);
    sprite.sortingLayerName = "Board";
    sprite.sortingOrder = 1;
    overlayPool_.push_back(overlay);
    return overlay;
}

// Target cells are marked with overlay objects over the background cells; the inherited
// ClearHighlightedTiles deactivates them, and they are taken again from the board's own small pool.
void BoardHex::HighlightForSelectedBlock(const Block& block) {
    const BlockHex& piece = AsHex(block);
    const Hex centre = GetCenterHexOfBlock(piece);
    for (const Hex p : piece.blockInfo.points) {
        GameObject* bgr = BackgroundAt(centre + p).get();
        if (bgr == nullptr) continue;
        Ref<GameObject> overlay = TakeOverlay();
        // With the same parent, local position and scale as the background cell, the overlay
        // covers it exactly.
        overlay->transform().SetParent(bgr->transform().parentObject(), false);
        overlay->transform().localPosition = bgr->transform().localPosition;
        overlay->transform().localScale = bgr->transform().localScale;
        overlay->SetActive(true);
        highlightedTiles.push_back(overlay);
    }
}

void BoardHex::SetTileSelected(GameObject& cell, Hex h) {
    // The cell counts as filled from this moment, before its 0.08 s glide ends, so the line search
    // that follows a placement need not wait for the animation.
    SetFillHex(h, cell.GetRef());
    // Keeping the world position lets the glide start from where the cell was dropped. As a direct
    // child of the board, the cell is also seen by CheckIsAllCleared.
    cell.transform().SetParent(&gameObject(), true);
    if (TileHex* tile = cell.GetComponent<TileHex>()) {
        tile->UpdateSortingLayerName("BoardFill");
        tile->UpdateSortingOrder(0);
    }
    // In this mode the cell may still carry the angle of a turned piece, so it is set upright.
    if (gameMode == GameMode::CanRotate) cell.transform().localEulerZ = 0.0f;
    MoveLocalTo(cell, HexLocalPosition(h), 0.08f);
    ScaleTo(cell, tileScale, 0.08f);
}

void BoardHex::PlaceSelectedBlockInPosition(Block& block) {
    BlockHex& piece = AsHex(block);
    const Hex centre = GetCenterHexOfBlock(piece);
    for (const Hex p : piece.blockInfo.points) {
        // The piece's points serve both as keys to its cell objects and as offsets from the centre
        // on the board.
        GameObject* cell = piece.CellAt(p).get();
        if (cell == nullptr) continue;
        SetTileSelected(*cell, centre + p);
        cell->SetTag(FilledTag(piece.shapeIndex));
        if (TileHex* tile = cell->GetComponent<TileHex>()) tile->shapeIndex = piece.shapeIndex;
    }
}

int BoardHex::SetSelectedBlock(Block& block, int& clearedPoints) {
    ClearHighlightedTiles();
    // The piece's cells must already be on the board, because the line search works on the filled
    // cells. The cleared points go out on their own and are also part of the returned sum: 4 for
    // the piece and 20 cleared return 24, so a caller must not add them again.
    clearedPoints = CheckFillRowsAndColumns(block);
    return AsHex(block).GetPointScored() + clearedPoints;
}

int BoardHex::CheckFillRowsAndColumns(Block& block) {
    BlockHex& piece = AsHex(block);
    // The centre is worked out anew from the piece's position, so the piece must not have moved
    // since PlaceSelectedBlockInPosition, or the search would look around the wrong cell.
    const Hex centre = GetCenterHexOfBlock(piece);
    // Both members describe one placement and are reset here; RemoveTile and RemoveTile2 set
    // isHaveBomb while the cells go.
    numLines = 0;
    isHaveBomb = false;
    const std::vector<HexClearedLine> lines =
        FindHexLinesToClear(piece.blockInfo.points, centre, N, filledCells_);
    int bombTotal = 0;
    for (const HexClearedLine& line : lines) {
        ++numLines;
        for (const HexLineRemoval& removal : line.removals) {
            // A cell where two lines cross comes up once for each line, since it stays in the grid
            // until the second loop. The removal methods therefore have to cope with a second call
            // on the same cell.
            GameObject* cell = FilledAt(removal.cell).get();
            if (cell == nullptr) continue;
            bombTotal += VersionConfig::WOOD_FALL ? RemoveTile2(*cell, removal.distance)
                                                  : RemoveTile(*cell, removal.distance);
        }
    }
    // Only now leave the cells: lines that cross were all found on the full board.
    for (const HexClearedLine& line : lines) {
        for (const HexLineRemoval& removal : line.removals) {
            SetFillHex(removal.cell, {});
        }
    }
    // Played once for the placement, however many bombs were among the removed cells.
    if (isHaveBomb) {
        if (const auto h = Hooks()) h->PlaySound(BoardSound::BombDefused, 1.0f);
    }
    return CalculatePointsAndPlaySound(numLines, 0, 0, bombTotal);
}

int BoardHex::RemoveTile2(GameObject& cell, int /*distance*/) {
    TileHex* tile = cell.GetComponent<TileHex>();
    // The object stays in the scene for another second while it falls, so its tag changes now and
    // CheckIsAllCleared no longer counts it.
    cell.SetTag(kDestroyedTag);
    // A cell just placed can still be gliding to its spot, and that move would work against the
    // fall.
    KillTweensOf(cell);
    if (tile != nullptr) {
        tile->SetRemoved();
        tile->UpdateSortingLayerName("BlockEffect");
        tile->UpdateSortingOrder(99);
        if (tile->isHaveBomb) {
            isHaveBomb = true;
            ShowSmokeAt(cell);
        }
    }
    const int bomb = tile != nullptr && tile->isHaveBomb ? tile->bombCount : 0;
    engine::FallingBody* body = cell.GetComponent<engine::FallingBody>();
    if (body == nullptr) {
        body = &cell.AddComponent<engine::FallingBody>();
        // A body that is not yet simulated marks a cell on its first removal; the test below
        // depends on it.
        body->simulated = false;
    }
    // A second line through the same cell: it is already falling.
    if (body->simulated) return bomb;
    const float u = engine::Random::Range(-1.0f, 1.0f);
    const float v = engine::Random::Range(0.5f, 1.1f);
    const int torque = engine::Random::Range(30, 45);
    body->simulated = true;
    // The sideways force lies between -780 and 780 and the other between 650 and 1430, so cells
    // hop up before they drop and scatter to both sides.
    body->AddForce(engine::Vec2(u * 0.6f * 1300.0f, v * 1300.0f));
    body->AddTorque(static_cast<float>(torque));
    GameObject::Destroy(cell, kFallLifetime);
    return bomb;
}

int BoardHex::RemoveTile(GameObject& cell, int distance) {
    TileHex* tile = cell.GetComponent<TileHex>();
    cell.SetTag(kDestroyedTag);
    if (tile != nullptr) {
        tile->SetRemoved();
        if (tile->isHaveBomb) isHaveBomb = true;
    }
    if (tile != nullptr && tile->isHaveBomb) ShowSmokeAt(cell);
    const int bomb = tile != nullptr && tile->isHaveBomb ? tile->bombCount : 0;
    // Shrink away after 0.3 s, later the farther from the placed cell, pulsing brighter meanwhile.
    const float seconds = timeScale / 6.0f * static_cast<float>(distance + 1);
    // The 0.3 s delay is the same at each distance; what grows is the length of the shrink. With
    // timeScale 0.8, distance 0 takes about 0.13 s and distance 3 about 0.53 s.
    ScaleTo(cell, 0.0f, seconds).SetDelay(0.3f);
    // Delay plus shrink time, so the object goes when its size reaches zero.
    GameObject::Destroy(cell, 0.3f + seconds);
    if (tile != nullptr && tile->sp) {
        Ref<engine::SpriteRenderer> sprite = tile->sp;
        const engine::Color base = sprite->color;
        // Channels are capped at 1: with colorScale 1.15, 0.5 becomes 0.575, while 0.9 would give
        // 1.035 and stops at 1. Alpha is kept.
        const engine::Color bright(std::min(1.0f, base.r * colorScale), std::min(1.0f, base.g * colorScale),
                                   std::min(1.0f, base.b * colorScale), base.a);
        // This pulse loops without end, so it is tied to the cell through SetTarget, whose test
        // turns false when the cell is gone. The getter and setter also check the sprite before
        // touching it.
        engine::Tweens::To<engine::Color>(
            [sprite] { return sprite ? sprite->color : engine::Color::White(); },
            [sprite](engine::Color c) {
                if (sprite) sprite->color = c;
            },
            bright, 0.1f)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetTarget({TweenKey(cell), [target = cell.GetRef()] { return static_cast<bool>(target); }});
    }
    return bomb;
}

void BoardHex::ShowSmokeAt(const GameObject& cell) {
    // A grey puff that swells and fades in half a second where the defused bomb was.
    Ref<GameObject> smoke = GameObject::Create("Smoke", &gameObject());
    // The puff is a child of the board and takes just the position of the cell, so it does not
    // shrink or fall along with it.
    smoke->transform().SetPosition(cell.transform().position());
    smoke->transform().localScale = Vec3(tileScale, tileScale, tileScale);
    auto& sprite = smoke->AddComponent<engine::SpriteRenderer>("Sprites/Effect/Halo");
    sprite.color = engine::Color(0.75f, 0.75f, 0.75f, 0.9f);
    sprite.sortingLayerName = "BlockEffect";
    // One above the 99 that RemoveTile2 gives falling cells, so the puff is drawn over them.
    sprite.sortingOrder = 100;
    (void)ScaleTo(*smoke, 2.0f * tileScale, 0.5f);
    (void)FadeSpritesTo(*smoke, 0.0f, 0.5f);
    GameObject::Destroy(*smoke, 0.5f);
}

void BoardHex::CheckRandomNewBomb() {
    // The call also moves the counter on, so this method has to run once per counted step; in most
    // outcomes of a false answer nothing else happens here.
    if (!AdvanceHexBombCount(bombGenerateCount)) return;
    // When no filled cell without a bomb exists, the bomb that was due is left out with no sound.
    if (TileHex* tile = RandomOneFilledTileHex()) {
        tile->SetHaveBomb();
        WireBomb(*tile);
        if (const auto h = Hooks()) h->PlaySound(BoardSound::BombOpen, 1.0f);
    }
}

TileHex* BoardHex::RandomOneFilledTileHex() {
    const auto h = RandomHexCandidate(N, engine::Random::Shared(), [this](Hex c) {
        const TileHex* tile = TileOf(FilledAt(c));
        return tile != nullptr && !tile->isHaveBomb;
    });
    // The choice gives a cell position, so the tile is looked up again; null means there was no
    // candidate.
    return h ? TileOf(FilledAt(*h)) : nullptr;
}

Tile* BoardHex::RandomOneFilledTile() {
    return nullptr;
}

bool BoardHex::CanFillMoreThanOnePos(const Block& block) const {
    const BlockHex& piece = AsHex(block);
    // A piece can fit with its centre outside the board, so the scan reaches past the edge by half
    // the piece's radius, rounded down. With N = 4 and a piece radius of 2, q and r run from -5 to
    // 5.
    const int M = N + piece.blockInfo.N / 2;
    const int turns = gameMode == GameMode::CanRotate ? 6 : 1;
    int found = 0;
    for (int step = 0; step < turns; ++step) {
        const std::vector<Hex> cells = RotateHexPoints(piece.blockInfo.points, step);
        for (int q = -M; q <= M; ++q) {
            for (int r = -M; r <= M; ++r) {
                // The third coordinate follows from q + r + s = 0. The square scan also meets
                // centres far off the hexagon; the fit test turns those down. The search ends at
                // the second fit, since more would not change the answer.
                if (CheckBlockCanFillInBoardWithIndex(cells, Hex(q, r, -q - r)) && ++found >= 2) return true;
            }
        }
    }
    return false;
}

Ref<Block> BoardHex::CheckGameOver(Vec3& blockFillPos, Hex& fillHexPos, int& nStepRotate) {
    blockFillPos = Vec3(-1.0f, -1.0f, 0.0f);
    // The coordinates of a real cell add up to 0 and these add up to -3, so the value cannot be
    // mistaken for a cell. An absent return handle means that no piece fits.
    fillHexPos = Hex(-1, -1, -1);
    nStepRotate = 0;
    Ref<Block> answer;
    BlockList* tray = blockList.get();
    if (tray == nullptr) return answer;
    const bool canRotate = gameMode == GameMode::CanRotate;
    // The walk does not stop at the first fit, because each piece present needs its can-fill
    // status refreshed. The position, turn count and answer are overwritten together, so they
    // describe the last piece in the tray that fits.
    for (const Ref<Block>& entry : tray->listBlocks) {
        Block* block = entry.get();
        if (block == nullptr) continue;
        const BlockHex& piece = AsHex(*block);
        // Turns are tried only in the rotating mode; otherwise a piece has to fit as it lies.
        const auto fit = FindHexFit(piece.blockInfo.points, piece.blockInfo.N, N, canRotate, filledCells_);
        block->UpdateCanFillStatus(fit.has_value());
        if (fit) {
            fillHexPos = fit->centre;
            nStepRotate = fit->rotationSteps;
            answer = entry;
        }
    }
    return answer;
}

float BoardHex::FadeOutAllBoard() {
    ForEachHexInArea(N, [&](Hex h) {
        if (GameObject* cell = FilledAt(h).get()) {
            FadeSpritesTo(*cell, kDimmedAlpha, 0.1f).SetDelay(HexFadeOutDelay(N, h));
        }
    });
    // The fades have only been started at this point; the value tells the caller how long they
    // take. It depends on N alone, so an empty board gives the same time.
    return HexFadeOutDuration(N);
}

void BoardHex::FadeInAllBoard(bool /*anim*/) {
    ForEachHexInArea(N, [&](Hex h) {
        if (const TileHex* tile = TileOf(FilledAt(h))) {
            // Set at once, with no tween whatever the argument says. White replaces the whole
            // colour, so the dimming left by FadeOutAllBoard goes too.
            if (tile->sp) tile->sp->color = engine::Color::White();
        }
    });
}

bool BoardHex::CheckIsAllCleared() const {
    const engine::Transform& t = transform();
    for (std::size_t i = 0; i < t.childCount(); ++i) {
        // Goes by the tags of direct children and not by filledCells_. Cells still falling or
        // shrinking carry the destroyed tag and do not count, and the background cells sit one
        // level deeper, under their holder.
        if (t.GetChild(i).gameObject().tag().starts_with("Tile")) return false;
    }
    return true;
}

std::vector<Ref<GameObject>> BoardHex::RunHint(Block& block, Hex pos, int nStepRotate) {
    const BlockHex& piece = AsHex(block);
    std::vector<Ref<GameObject>> copies;
    // The points are turned first and then shifted by pos, so pos and nStepRotate must come from
    // the same fit, as CheckGameOver gives them.
    for (const Hex p : RotateHexPoints(piece.blockInfo.points, nStepRotate)) {
        GameObject* bgr = BackgroundAt(pos + p).get();
        if (bgr == nullptr) continue;
        // The copy is a child of the board while the original sits under the holder. Equal local
        // positions still match because InitBoard gives the holder no offset.
        Ref<GameObject> copy = GameObject::Instantiate(*bgr, &gameObject());
        copy->transform().localPosition = bgr->transform().localPosition;
        copy->transform().localScale = bgr->transform().localScale;
        if (TileHex* tile = copy->GetComponent<TileHex>()) {
            // A copy's references still point at the original's sprite: point them at its own.
            if (auto* own = copy->GetComponent<engine::SpriteRenderer>()) {
                tile->sp = own->GetRef<engine::SpriteRenderer>();
            }
            // The writes go through tile->sp, so without the step above they would change the
            // board's own background cell.
            if (auto* sprite = tile->sp.get()) {
                sprite->sprite = HexSkin::kHintSprite;
                sprite->color = engine::Color::White();
            }
            tile->UpdateSortingLayerName("BoardFill");
            // Filled cells use order 0 in this layer, so the hint is drawn beneath them.
            tile->UpdateSortingOrder(-1);
            tile->RunHintEffect();
        }
        copies.push_back(copy);
    }
    // The board keeps no list of these copies; the returned handles are the caller's means of
    // removing them.
    return copies;
}

}  // namespace blockhat

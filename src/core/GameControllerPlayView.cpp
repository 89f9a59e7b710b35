// The read-only view of the game in play (PlayView) over the live game controller, its board and tray.
#include "core/Block.h"
#include "core/BlockList.h"
#include "core/Board.h"
#include "core/CoreTweens.h"
#include "core/GameController.h"
#include "core/PlayView.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "hex/BlockHex.h"
#include "hex/BlockListHex.h"
#include "hex/BoardHex.h"
#include "hex/coords/HexArea.h"
#include "hex/coords/HexMatrix.h"

namespace blockhat {
namespace {

using engine::GameObject;
using engine::Vec3;

// Tweens are registered under an object (the game's own tweens) or its transform (the engine's shakes).
bool Tweening(const GameObject& object) {
    // Both keys are asked because a tween registered under one is not found by asking for the
    // other. A tween on either counts as movement.
    return engine::Tweens::IsTweening(TweenKey(object)) || engine::Tweens::IsTweening(&object.transform());
}

// Nothing moves the object: no tween on it, on any of its children, or on any of its parents (a board
// that shakes moves its tiles).
bool AtRest(const GameObject& object) {
    // A lambda with a deduced type cannot name itself, so it receives itself as the argument self
    // in order to recurse. The walk goes depth first and stops at the first tween found.
    const auto still = [](const GameObject& o, const auto& self) -> bool {
        if (Tweening(o)) return false;
        const engine::Transform& t = o.transform();
        for (std::size_t i = 0; i < t.childCount(); ++i) {
            if (!self(t.GetChild(i).gameObject(), self)) return false;
        }
        return true;
    };
    // The whole subtree is searched, but going up the loop asks each ancestor alone, not its other
    // children. A tile therefore still counts as at rest while its neighbour on the same board is
    // moving.
    if (!still(object, still)) return false;
    for (const GameObject* parent = object.transform().parentObject(); parent != nullptr;
         parent = parent->transform().parentObject()) {
        if (Tweening(*parent)) return false;
    }
    return true;
}

// The view has no fields: each answer is read from the controller at the moment of the call, so
// one instance can serve game after game. Answers from two calls may differ if the game moved on
// in between.
class ControllerPlayView final : public PlayView {
  public:
    // Dereferences the instance without a null test. The precondition is met by CurrentPlayView,
    // which hands out the view after finding a controller, so callers should ask for the view anew
    // rather than keep the pointer.
    [[nodiscard]] const GameController& c() const { return *GameController::instance.get(); }

    [[nodiscard]] GameMode mode() const override { return GameController::gameMode; }
    [[nodiscard]] bool hexBoard() const override { return GameController::isHex; }
    [[nodiscard]] GameState state() const override { return GameController::gameState; }
    [[nodiscard]] bool tutorial() const override { return c().isTutorial(); }
    // A touch can start a new move when play is on and nothing else has hold of the game: no
    // sequence, neither effect, no held piece (blockMono) and no piece on its way to the board
    // (selectedBlock).
    [[nodiscard]] bool readyForTouch() const override {
        const GameController& g = c();
        return GameController::gameState == GameState::Playing && !g.sequenceRunning() &&
               !g.isRunningEffect && !g.isRunningAddMagicHatEffect && !g.blockMono && !g.selectedBlock;
    }
    [[nodiscard]] bool pieceHeld() const override { return static_cast<bool>(c().blockMono); }
    [[nodiscard]] bool pieceHeldByKeys() const override { return c().keysHoldPiece(); }
    [[nodiscard]] bool sequenceRunning() const override { return c().sequenceRunning(); }
    [[nodiscard]] int score() const override { return c().pointsScored(); }
    [[nodiscard]] int hats() const override { return c().gameData ? c().gameData->numMagicHat : 0; }
    [[nodiscard]] bool freeHatUseLeft() const override { return !c().didFreeContinue; }

    // An empty grid stands both for a missing board and for a hex board, so a caller that must
    // tell them apart asks hexBoard() as well.
    [[nodiscard]] FillGrid squareCells() const override {
        const Board* board = c().boardMono.get();
        if (board == nullptr || hexBoard()) return {};
        return board->CurrentCells();
    }
    [[nodiscard]] int hexBoardRadius() const override {
        const BoardHex* board = HexBoard();
        return board != nullptr ? board->N : 0;
    }
    [[nodiscard]] bool hexFilled(Hex cell) const override {
        const BoardHex* board = HexBoard();
        return board != nullptr && board->IsFilled(cell);
    }

    // Gives one entry for each element of the tray's list, in list order, so an index in the
    // result is also the index in listBlocks. Without a tray the result is empty.
    [[nodiscard]] std::vector<TraySlotView> traySlots() const override {
        std::vector<TraySlotView> slots;
        const BlockList* tray = c().blockListMono.get();
        if (tray == nullptr) return slots;
        for (const engine::Ref<Block>& ref : tray->listBlocks) {
            TraySlotView slot;
            const Block* piece = ref.get();
            // The piece being placed has left its slot for the board (its cells are already there).
            if (piece != nullptr && !piece->gameObject().markedForDestroy() && c().selectedBlock != ref) {
                slot.present = true;
                // The held piece still counts as present in its slot; this flag tells it from the
                // pieces that are lying in the tray.
                slot.held = c().blockMono == ref;
                // A running effect makes every piece count as moving, even one that has no tween
                // of its own or on its parents.
                slot.atRest = AtRest(piece->gameObject()) && !c().isRunningEffect;
                slot.position = piece->transform().position();
                slot.slotPosition = piece->posInBlockList;
                // A hex piece is described by its points and radius, any other by its shape. Just
                // one of the two descriptions is filled in, so a reader must choose by the kind of
                // piece.
                if (const auto* hex = dynamic_cast<const BlockHex*>(piece)) {
                    slot.hexCells = hex->blockInfo.points;
                    slot.hexRadius = hex->blockInfo.N;
                } else {
                    slot.shape = piece->PresentCells();
                }
                // Turning needs both the mode that allows it and a piece that itself answers that
                // it can be turned.
                slot.canRotate = mode() == GameMode::CanRotate && piece->CheckBlockCanRotate();
                if (const engine::ui::Button* button = piece->rotateButton.get();
                    button != nullptr && button->gameObject().activeInHierarchy() && button->interactable())
                    slot.rotateButton = button->transform().position();
            }
            // Reached for empty places too: such a slot keeps its default values, and leaving it
            // out would shift the index of the slots after it.
            slots.push_back(std::move(slot));
        }
        return slots;
    }

    // Each tile is reported with two positions, its own and that of the background under its cell.
    // While a tile is being animated the two can differ, and the background tells where it
    // belongs.
    [[nodiscard]] std::vector<PlacedTileView> placedTiles() const override {
        std::vector<PlacedTileView> tiles;
        if (const BoardHex* board = HexBoard()) {
            // Both loops run over -N..N, which covers a rhombus larger than the hexagon. With N =
            // 2, q = 2 and r = 2 give a third coordinate of -4, outside the area, so that cell is
            // skipped before the matrix is read.
            for (int q = -board->N; q <= board->N; ++q) {
                for (int r = -board->N; r <= board->N; ++r) {
                    const Hex h(q, r, -q - r);
                    if (!IsInsideHexArea(h, board->N)) continue;
                    // Two kinds of nothing are possible here: a null pointer when there is no
                    // element for the cell, and an empty reference when the cell holds no tile.
                    // Both are passed over below.
                    const engine::Ref<GameObject>* fill = HexMatrixElement(board->matrixFill, board->N, h);
                    const GameObject* background = board->BackgroundAt(h).get();
                    if (fill == nullptr || !*fill || background == nullptr) continue;
                    tiles.push_back(Tile(**fill, background->transform().position()));
                }
            }
            return tiles;
        }
        const Board* board = c().boardMono.get();
        if (board == nullptr) return tiles;
        for (int x = 0; x < board->matrixFill.width(); ++x) {
            for (int y = 0; y < board->matrixFill.height(); ++y) {
                const GameObject* tile = board->matrixFill(x, y).get();
                // The loops follow the size of matrixFill, so the background matrix is asked
                // whether it has the place before it is read.
                const GameObject* background =
                    board->matrix.Contains(x, y) ? board->matrix(x, y).get() : nullptr;
                if (tile == nullptr || background == nullptr) continue;
                tiles.push_back(Tile(*tile, background->transform().position()));
            }
        }
        return tiles;
    }

    [[nodiscard]] std::optional<Vec3> FingerToLandHeldPiece(CellIndex cell) const override {
        const Block* piece = c().blockMono.get();
        const Board* board = c().boardMono.get();
        // The test for an empty matrix must come before the read of cell (0, 0), from which all
        // the positions below are measured.
        if (piece == nullptr || board == nullptr || hexBoard() || board->matrix.empty()) return std::nullopt;
        // The inverse of the board's cell-under-piece rule: the piece's centre for that top-left cell,
        // then the lift the controller keeps between the finger and the piece.
        const Vec3 c00 = board->matrix(0, 0)->transform().position();
        const float columns = static_cast<float>(piece->renderMatrix.width());
        const float rows = static_cast<float>(piece->renderMatrix.height());
        // A piece 3 columns wide with its left column at cell.x = 2 is centred 2 + (3 - 1) / 2 = 3
        // tile widths right of cell (0, 0). With 2 rows at cell.y = 4 the centre lies 4.5 tile
        // heights below it; y is subtracted because rows count downwards while world y grows
        // upwards.
        const Vec3 centre{c00.x + Board::tileWidth * (static_cast<float>(cell.x) + (columns - 1.0f) / 2.0f),
                          c00.y - Board::tileHeight * (static_cast<float>(cell.y) + (rows - 1.0f) / 2.0f),
                          0.0f};
        // The held piece sits at finger + deltaVector, so the finger is found by taking the vector
        // away again.
        return centre - c().deltaVector;
    }
    [[nodiscard]] std::optional<Vec3> FingerToLandHeldPiece(Hex cell) const override {
        const auto* piece = dynamic_cast<const BlockHex*>(c().blockMono.get());
        const BoardHex* board = HexBoard();
        if (piece == nullptr || board == nullptr) return std::nullopt;
        // The origin cell may lie off the board (it need not be one of the piece's cells): its centre comes
        // from the board's layout, as the board's cell-under-piece rule reads it.
        const engine::Vec2 local = board->hexLayout.HexToPixel(cell).xy();
        // HexToPixel answers in the board's own space; the transform brings that into the world,
        // so the result follows the board's placement.
        const engine::Vec2 world = board->transform().TransformPoint(local);
        const Vec3 cellCentre{world.x, world.y, 0.0f};
        // The piece lands where its origin marker is over a cell: bring the marker over the cell's centre.
        const Vec3 markerOffset = piece->getCenter() - piece->transform().position();
        return cellCentre - markerOffset - c().deltaVector;
    }
    [[nodiscard]] std::optional<CellIndex> HeldPieceSquareCell() const override {
        const Block* piece = c().blockMono.get();
        const Board* board = c().boardMono.get();
        if (piece == nullptr || board == nullptr || hexBoard()) return std::nullopt;
        // The board answers with a vector whose x is the column and y the row. Whether the piece
        // could be dropped there is a separate question, answered by HeldPieceFits.
        const Vec3 at = board->GetTopLeftIndexOfBlock(*piece);
        return CellIndex(static_cast<int>(at.x), static_cast<int>(at.y));
    }
    [[nodiscard]] std::optional<Hex> HeldPieceHexCell() const override {
        const auto* piece = dynamic_cast<const BlockHex*>(c().blockMono.get());
        const BoardHex* board = HexBoard();
        if (piece == nullptr || board == nullptr) return std::nullopt;
        return board->GetCenterHexOfBlock(*piece);
    }
    // canFill is consulted only while a piece is held, so a value left from an earlier drag does
    // not count.
    [[nodiscard]] bool HeldPieceFits() const override { return c().blockMono && c().canFill; }
    [[nodiscard]] std::optional<Vec3> hatPosition() const override {
        const GameObject* hat = c().magicHat.get();
        if (hat == nullptr || !hat->activeInHierarchy() || c().isTutorial()) return std::nullopt;
        return hat->transform().position();
    }

    [[nodiscard]] GameProgress1010 SquareGameOnScreen() const override {
        const Board* board = c().boardMono.get();
        const BlockList* tray = c().blockListMono.get();
        if (board == nullptr || tray == nullptr || hexBoard()) return {};
        return GetGameProgress1010(c().ScoreState(), *board, *tray);
    }
    [[nodiscard]] GameProgressHex HexGameOnScreen() const override {
        const BoardHex* board = HexBoard();
        const auto* tray = dynamic_cast<const BlockListHex*>(c().blockListMono.get());
        if (board == nullptr || tray == nullptr) return {};
        return GetGameProgressHex(c().ScoreState(), *board, *tray);
    }
    [[nodiscard]] bool slotShouldHoldGame() const override { return c().slotShouldHoldGame(); }
    [[nodiscard]] bool modeKeepsSavedGame() const override { return !GameController::DailyOrTimeMode(); }

  private:
    // Null for a square game, for a missing board and for a board of another class. The hex
    // queries lean on this one test instead of checking the mode themselves.
    [[nodiscard]] const BoardHex* HexBoard() const {
        return hexBoard() ? dynamic_cast<const BoardHex*>(c().boardMono.get()) : nullptr;
    }
    static PlacedTileView Tile(const GameObject& tile, Vec3 cellPosition) {
        PlacedTileView view;
        view.position = tile.transform().position();
        view.cellPosition = cellPosition;
        view.atRest = AtRest(tile);
        return view;
    }
};

}  // namespace

const PlayView* CurrentPlayView() {
    // Built on the first call and kept for the life of the program, so each non-null answer is the
    // same pointer.
    static const ControllerPlayView view;
    const GameController* controller = GameController::instance.get();
    // Controller, board and tray must all exist; while a game is still being set up or torn down
    // the answer is null, and callers must test for it.
    if (controller == nullptr || !controller->boardMono || !controller->blockListMono) return nullptr;
    return &view;
}

}  // namespace blockhat

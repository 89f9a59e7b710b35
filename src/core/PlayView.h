// A read-only look at the game in play, for bots and checkers that watch the game as a player does:
// the board's cells, the tray's pieces, where things are on screen and whether play takes a touch now.
// The game controller implements it; nothing here changes the game.
#pragma once

#include <optional>
#include <vector>

#include "core/BoardCells.h"
#include "core/GameMode.h"
#include "core/Grid.h"
#include "engine/Math.h"
#include "hex/coords/Hex.h"
#include "persistence/GameProgress1010.h"
#include "persistence/GameProgressHex.h"

namespace blockhat {

// One slot of the tray and the piece offered in it.
struct TraySlotView {
    bool present = false;                      // a piece is offered in this slot (held or not)
    bool held = false;                         // it is the piece under the finger
    bool atRest = false;                       // neither it nor its cells are moving (no tween, no turn)
    engine::Vec3 position;                     // the piece's world position
    engine::Vec3 slotPosition;                 // the world position of its slot
    IntMatrix shape;                           // square board: the piece's cells in their current orientation
    std::vector<Hex> hexCells;                 // hex board: the piece's cells around its origin cell
    int hexRadius = 1;                         // hex board: the piece's radius
    bool canRotate = false;                    // the piece can be turned now (rotate mode, not a round shape)
    std::optional<engine::Vec3> rotateButton;  // world position of its rotate button, when shown
};

// A filled board cell and where its tile is drawn.
struct PlacedTileView {
    engine::Vec3 position;      // the tile's world position
    engine::Vec3 cellPosition;  // the world position of the board cell it fills
    bool atRest = false;        // not moving (a tile that is being cleared is no longer on the board)
};

class PlayView {
  public:
    virtual ~PlayView() = default;

    [[nodiscard]] virtual GameMode mode() const = 0;
    [[nodiscard]] virtual bool hexBoard() const = 0;
    [[nodiscard]] virtual GameState state() const = 0;
    [[nodiscard]] virtual bool tutorial() const = 0;
    // Play takes a new touch on a piece now: playing, no placement, turn or celebration running, no
    // piece held.
    [[nodiscard]] virtual bool readyForTouch() const = 0;
    // A piece is held (it follows the finger, or the keys aim it).
    [[nodiscard]] virtual bool pieceHeld() const = 0;
    // The held piece is the keys' (it stays over the board between key presses, with no finger down).
    [[nodiscard]] virtual bool pieceHeldByKeys() const = 0;
    // A placement, celebration or no-moves sequence runs.
    [[nodiscard]] virtual bool sequenceRunning() const = 0;
    [[nodiscard]] virtual int score() const = 0;
    [[nodiscard]] virtual int hats() const = 0;
    // The free hat use of this game is still unspent.
    [[nodiscard]] virtual bool freeHatUseLeft() const = 0;

    // The square board's cells (an empty grid on the hex board).
    [[nodiscard]] virtual FillGrid squareCells() const = 0;
    // The hex board's radius and whether a cell of it is filled (the hex board only).
    [[nodiscard]] virtual int hexBoardRadius() const = 0;
    [[nodiscard]] virtual bool hexFilled(Hex cell) const = 0;
    [[nodiscard]] virtual std::vector<TraySlotView> traySlots() const = 0;
    [[nodiscard]] virtual std::vector<PlacedTileView> placedTiles() const = 0;

    // Where the finger must be for the held piece to land with its top-left cell on `cell` (square) or
    // its origin cell on `cell` (hex); nothing while no piece is held.
    [[nodiscard]] virtual std::optional<engine::Vec3> FingerToLandHeldPiece(CellIndex cell) const = 0;
    [[nodiscard]] virtual std::optional<engine::Vec3> FingerToLandHeldPiece(Hex cell) const = 0;
    // The cell the held piece would land on now (square: its top-left cell; hex: its origin cell), and
    // whether it fits there.
    [[nodiscard]] virtual std::optional<CellIndex> HeldPieceSquareCell() const = 0;
    [[nodiscard]] virtual std::optional<Hex> HeldPieceHexCell() const = 0;
    [[nodiscard]] virtual bool HeldPieceFits() const = 0;
    // The magic hat's world position; nothing without a hat (double cross, tutorials).
    [[nodiscard]] virtual std::optional<engine::Vec3> hatPosition() const = 0;

    // The game on screen as the saved-game slot would hold it (the board kind's record).
    [[nodiscard]] virtual GameProgress1010 SquareGameOnScreen() const = 0;
    [[nodiscard]] virtual GameProgressHex HexGameOnScreen() const = 0;
    // The saved-game slot should hold the game on screen: a piece was placed or a hat used since the
    // slot was last emptied (a new game, a restart, no moves left, game over), or the game was resumed.
    [[nodiscard]] virtual bool slotShouldHoldGame() const = 0;
    // The mode keeps a saved game (time and daily games never do).
    [[nodiscard]] virtual bool modeKeepsSavedGame() const = 0;
};

// The game in play, when a game scene is open.
[[nodiscard]] const PlayView* CurrentPlayView();

}  // namespace blockhat

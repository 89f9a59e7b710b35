// The rules of playing with keys: which tray slot Tab, Shift+Tab and the digits select, where the arrows
// move the ghost of the selected piece on the square and the hex board, and when a held arrow repeats.
#pragma once

#include "core/Grid.h"
#include "hex/coords/Hex.h"

#include <array>
#include <optional>
#include <vector>

namespace blockhat {

// The three slots of the tray; true where a piece is offered.
inline constexpr int kKeyboardTraySlots = 3;
using TrayOccupancy = std::array<bool, kKeyboardTraySlots>;

// The next occupied slot after `current` going `step` slots at a time (+1 Tab, -1 Shift+Tab), wrapping
// around and skipping empty slots. Without a selection Tab starts at the first slot and Shift+Tab at the
// last. Nothing when the tray is empty.
[[nodiscard]] std::optional<int> CycleTraySlot(const TrayOccupancy& slots, std::optional<int> current,
                                               int step);

// The slot a digit key (1, 2 or 3 as slot 0, 1 or 2) picks: that slot when it holds a piece, else nothing.
[[nodiscard]] std::optional<int> DigitTraySlot(const TrayOccupancy& slots, int slot);

// A selection kept on a slot that has emptied moves on to the next occupied one (nothing when none is).
[[nodiscard]] std::optional<int> KeepTraySelection(const TrayOccupancy& slots, std::optional<int> current);

enum class ArrowKey { Left, Right, Up, Down };

// Square board: the ghost is the cell under the piece's top-left cell (x to the right, y downward). It
// stays where the whole piece lies on the board: x in 0..W - pieceColumns, y in 0..H - pieceRows (a piece
// larger than the board keeps 0).
[[nodiscard]] CellIndex ClampSquareGhost(CellIndex at, int boardWidth, int boardHeight, int pieceColumns,
                                         int pieceRows);
// One arrow press: one cell in its direction, then clamped.
[[nodiscard]] CellIndex StepSquareGhost(CellIndex at, ArrowKey arrow, int boardWidth, int boardHeight,
                                        int pieceColumns, int pieceRows);
// Where a new selection's ghost starts: the middle of the board for that piece.
[[nodiscard]] CellIndex CentredSquareGhost(int boardWidth, int boardHeight, int pieceColumns, int pieceRows);

// Hex board (pointy-top cells, rows of equal r): Left and Right move along the row; Up and Down go to
// the row above or below, to the upper-right or lower-left cell on an even row and to the upper-left or
// lower-right cell on an odd row, so that holding Up climbs in a zigzag that stays in one column on
// screen and Up then Down comes back to the same cell. The ghost is the piece's origin cell; a step is
// taken only when every cell of the piece (`pieceCells` around the origin) stays on the board of radius
// `radius`; Up and Down then try the other diagonal of the same row before giving up.
[[nodiscard]] Hex StepHexGhost(Hex at, ArrowKey arrow, const std::vector<Hex>& pieceCells, int radius);
// True when every cell of the piece lies on the board with its origin at `at`.
[[nodiscard]] bool HexGhostOnBoard(Hex at, const std::vector<Hex>& pieceCells, int radius);
// The on-board origin nearest to `at` (the board's centre first among equals; `at` itself when it fits).
[[nodiscard]] Hex ClampHexGhost(Hex at, const std::vector<Hex>& pieceCells, int radius);

// A held arrow moves once when pressed, then again after kKeyRepeatDelay and every kKeyRepeatInterval
// seconds of the engine's clock while it stays down (so a fixed-step replay repeats on the same frames).
inline constexpr float kKeyRepeatDelay = 0.35f;
inline constexpr float kKeyRepeatInterval = 0.08f;
// Repeats due while the key went from being held `before` seconds to `after` seconds.
[[nodiscard]] int KeyRepeatsBetween(float before, float after);

}  // namespace blockhat

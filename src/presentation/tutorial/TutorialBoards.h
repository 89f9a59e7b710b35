// The first-run tutorial's fixed boards and trays, one per step, as plain records the board and the tray
// are built from (no scene needed).
#pragma once

#include "core/Grid.h"
#include "persistence/BlockData.h"
#include "persistence/GameProgress.h"

#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace blockhat {

// The number of steps: finish a line, turn a piece, clear several lines at once, use the magic hat.
inline constexpr int kTutorialSteps = 4;
// Every tutorial cell and piece has this colour.
inline constexpr int kTutorialColour = 0;

// The step's board: 10 x 10, a record of the tutorial colour on each filled cell (step 0 to 3).
[[nodiscard]] TileMatrix TutorialBoard(int step);
// The step's three pieces, for tray slots 0, 1 and 2.
[[nodiscard]] std::vector<std::optional<BlockData>> TutorialPieces(int step);
// The slot whose piece the step starts with (the only one that may be picked up).
[[nodiscard]] int TutorialFirstSlot(int step);

// A grid of text rows ('#' a cell), row 0 first; shared by the boards and the pieces.
[[nodiscard]] Array2D<std::int32_t> TutorialCells(std::initializer_list<std::string_view> rows);

}  // namespace blockhat

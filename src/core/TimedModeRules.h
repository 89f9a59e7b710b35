// The rules of the timed games (time mode and the daily challenge) that need no scene: where the ice
// goes, how the clock reads and ticks, and the bonuses of a won game.
#pragma once

#include "core/BoardCells.h"
#include "core/Grid.h"
#include "engine/Random.h"

#include <string>
#include <vector>

namespace blockhat {

struct TimedModeRules {
    // Ice cells scattered over the board at the start of a timed game.
    static constexpr int kIceCells = 17;
    // Points of each second left at the win, and of each filled cell left on the board.
    static constexpr int kPointsPerSecond = 10;
    static constexpr int kPointsPerCell = 10;
    // Timing of the ice: each cell starts growing this long after the one before, and grows this long.
    static constexpr float kIceStep = 0.09375f;
    static constexpr float kIceGrowSeconds = 0.125f;
};

// Picks `count` distinct empty cells of the board: each time a column and a row are drawn uniformly
// until the cell is empty. A board with fewer empty cells gets all of them (in draw order), so the draw
// always ends.
[[nodiscard]] std::vector<CellIndex> PickIceCells(const FillGrid& cells, int count, engine::Rng& rng);

// The whole seconds the clock shows: the time left rounded to the nearest second, never below 0.
[[nodiscard]] int ClockSeconds(float secondsLeft);
// "MM:SS" with leading zeros, from the rounded seconds (01:30 for 90 s).
[[nodiscard]] std::string ClockText(float secondsLeft);

// The time bonus of a won time-mode game: 10 points for each rounded second left.
[[nodiscard]] int TimeBonusPoints(float secondsLeft);
// The tile bonus: 10 points for each filled cell left on the board.
[[nodiscard]] int TileBonusPoints(int filledCells);

}  // namespace blockhat

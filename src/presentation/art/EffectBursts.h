// The look of the game's particle bursts: how many, how fast, which sprite and colours, where they draw.
#pragma once

#include "engine/sim/ParticleBurst.h"

namespace blockhat::art {

// Gold stars thrown far over the whole board when it is cleared; they spin and sink a little.
[[nodiscard]] engine::BurstSettings ClearBoardBurst();
// Gold sparks that burst from the combo picture out over the board and redden as they fade.
[[nodiscard]] engine::BurstSettings ComboBurst();
// A soft grey puff that swells and rises where a bomb was defused.
[[nodiscard]] engine::BurstSettings SmokePuffBurst();
// Ice shards that fly out, spin and fall where an ice cell breaks.
[[nodiscard]] engine::BurstSettings IceShardBurst();

}  // namespace blockhat::art

// The game modes as the best-score slots and the saved-game slots are chosen by them.
#pragma once

#include <cstdint>

// The persistence layer lies below the square-board code that owns blockhat::GameMode, so it
// keeps its own copy of the values under its namespace. The numbers are the same and fixed (they
// are stored in settings keys and saved games); callers convert with a static_cast.
namespace blockhat::persistence {

enum class GameMode : std::int32_t {
    None = -1,
    CanRotate = 0,
    Classic = 1,
    Bomb = 2,
    Hard = 3,
    DoubleCross = 4,
    DailyMode = 5,
    TimeMode = 6,
};

}  // namespace blockhat::persistence

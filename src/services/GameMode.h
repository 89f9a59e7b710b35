// The play modes and play states of a game: one numbering for every layer from the services up.
#pragma once

#include <cstdint>

namespace blockhat {

// The seven modes (and None); the numbers are stored in settings keys and saved games.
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

enum class GameState : std::int32_t {
    Playing = 0,
    Pause = 1,
    GameOver = 2,
};

}  // namespace blockhat

// The game modes as the services know them, and their analytics names.
#pragma once

#include <cstdint>
#include <string>

namespace blockhat {

// Same values as the game's mode list; the services layer sits below the game code, so it keeps its
// own copy of the numbering (GameController.GameMode converts with a static_cast).
enum class ServicesGameMode : std::int32_t {
    None = -1,
    CanRotate = 0,
    Classic = 1,
    Bomb = 2,
    Hard = 3,
    DoubleCross = 4,
    DailyMode = 5,
    TimeMode = 6,
};

// "rotate", "bomb", "hard", "double_cross", "daily_mode", "time_mode"; every other mode "classic".
[[nodiscard]] std::string GetGameModeName(ServicesGameMode mode);

}  // namespace blockhat

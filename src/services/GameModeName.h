// The game modes as the services know them, and their analytics names.
#pragma once

#include <string>

#include "services/GameMode.h"

namespace blockhat {

// The services name the modes with the game's own numbering.
using ServicesGameMode = GameMode;

// "rotate", "bomb", "hard", "double_cross", "daily_mode", "time_mode"; every other mode "classic".
[[nodiscard]] std::string GetGameModeName(ServicesGameMode mode);

}  // namespace blockhat

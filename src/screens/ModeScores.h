// What the menus show about a board kind and mode: its best score and the score of its saved game.
#pragma once

#include <optional>

#include "core/GameMode.h"

namespace blockhat {

[[nodiscard]] int BestScoreOf(bool hex, GameMode mode);
// The score of the saved game in progress of that board kind and mode, if there is one.
[[nodiscard]] std::optional<int> SavedGameScoreOf(bool hex, GameMode mode);

}  // namespace blockhat

// The play modes and the play states of a game, shared by the board, the tray and the game controller.
#pragma once

#include "services/GameMode.h"

namespace blockhat {

// True for the two modes played against the clock with ice cells.
[[nodiscard]] constexpr bool IsDailyOrTimeMode(GameMode mode) {
    return mode == GameMode::DailyMode || mode == GameMode::TimeMode;
}

// True for the two modes that top the tray up after every placement and skip the fitting-piece guarantee.
[[nodiscard]] constexpr bool IsHardOrDoubleCross(GameMode mode) {
    return mode == GameMode::Hard || mode == GameMode::DoubleCross;
}

}  // namespace blockhat

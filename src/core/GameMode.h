// The play modes and the play states of a game, shared by the board, the tray and the game controller.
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

// True for the two modes played against the clock with ice cells.
[[nodiscard]] constexpr bool IsDailyOrTimeMode(GameMode mode) {
    return mode == GameMode::DailyMode || mode == GameMode::TimeMode;
}

// True for the two modes that top the tray up after every placement and skip the fitting-piece guarantee.
[[nodiscard]] constexpr bool IsHardOrDoubleCross(GameMode mode) {
    return mode == GameMode::Hard || mode == GameMode::DoubleCross;
}

}  // namespace blockhat

// The few things the screens and the application services read from or set on the running game
// controller, in one place.
#pragma once

#include <optional>

#include "core/GameMode.h"

namespace blockhat {

// True while a game controller exists (the game scene is running).
[[nodiscard]] bool GameControllerExists();
// The class-wide play state; Playing when no game controller exists.
[[nodiscard]] GameState GetGameState();
// Sets the class-wide play state (nothing without a game controller).
void SetGameState(GameState state);
// The running game's score; absent without a game controller.
[[nodiscard]] std::optional<int> RunningGameScore();
// The process-wide board kind and mode chosen for the game scene.
[[nodiscard]] bool ChosenBoardIsHex();
[[nodiscard]] GameMode ChosenGameMode();
// The best score stored for the chosen board kind and mode.
[[nodiscard]] int BestScoreOfChosenGame();
// Chooses the first-run tutorial game for the next game scene: square board of DELTA_SIZE, Classic,
// tutorial on.
void ChooseTutorialGame();
// Refreshes the hat counters of the running game, if one exists.
void RefreshRunningGameHatCounters();

}  // namespace blockhat

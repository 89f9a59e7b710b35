// Starting a game of a chosen board kind and mode from the menus: the process-wide choices the game
// scene reads, then the scene change.
#pragma once

#include "core/GameMode.h"

namespace blockhat {

// Sets GameController::isHex / gameMode / isTutorialStatic, GameData::isHex and the square board's size
// (7 x 7 in double cross, 10 x 10 otherwise), then loads "GameScene": through the scene fade of the
// application services when `withEffect` and the services exist, else directly. Nothing for None.
// With `tutorial`, or with GameController::isTutorialStatic set by the caller, the first-run tutorial
// game is started instead (square, classic, in "TutorialScene"); the tutorial scene consumes the flag.
void StartGameScene(bool isHex, GameMode mode, bool withEffect = true, bool tutorial = false);

// Opens the main menu through the scene fade (directly without the application services). Answers
// false when this build has no main menu scene.
bool ChangeToMainMenu();

}  // namespace blockhat

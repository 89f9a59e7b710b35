// Lays out the pop-ups of a game's end and pause: the continue / game-over pop-up, the pause pop-up and
// the yes/no question. Each is built inactive, its fields filled, then activated.
#pragma once

#include <functional>

#include "screens/CanvasGameOverContinue.h"
#include "screens/CanvasPause.h"
#include "screens/CanvasPopupConfirm.h"

namespace blockhat {

// The continue question (canContinue) or the final game-over panel.
CanvasGameOverContinue& BuildCanvasGameOverContinue(bool canContinue, bool isBombExplode);
CanvasPause& BuildCanvasPause();
// `fill` runs on the filled, still inactive pop-up (texts, shown buttons) before it is activated.
CanvasPopupConfirm& BuildCanvasPopupConfirm(bool pause, const std::function<void(CanvasPopupConfirm&)>& fill);

// Registers these pop-ups and the continue pop-up's two questions with PrefabsManager, so they can be
// opened by name (and every template check sees them): "CanvasGameOverContinue" (the question),
// "CanvasGameOver" (the final panel), "CanvasPause", "CanvasPopupConfirm" (an empty question),
// "CanvasPopupConfirmNoThanks" and "CanvasPopupConfirmWatchVideo".
void RegisterEndOfGamePopups();

}  // namespace blockhat

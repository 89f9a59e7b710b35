// Lays out the game screen's top panel (score, best, pause, magic hat, medal bar) for a portrait phone.
#pragma once

#include "engine/GameObject.h"
#include "screens/CanvasMainGame.h"

namespace blockhat {

// Builds the canvas object "CanvasMainGame" under `parent` (nullptr: the scene root) with the project's
// art, laid out in world units for the reference view of 15.4 x 27.4 units centred on the origin: the panel
// fills the top 4.6 units. Answers its CanvasMainGame (which slides the panel down from the top edge).
// Button actions are the caller's: add listeners to buttonPause / buttonMagicHat onClick.
CanvasMainGame& BuildCanvasMainGame(engine::GameObject* parent = nullptr);

}  // namespace blockhat

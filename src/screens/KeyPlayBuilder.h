// What keyboard play shows in the game scene: the marker under the selected tray slot and the short hint
// of the keys shown the first time a key is used.
#pragma once

#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace blockhat {

class BlockList;

// A soft light rounded panel the size of one tray slot, under the tray's pieces; inactive until the
// keys select a slot (the controller moves it and shows it).
engine::Ref<engine::GameObject> BuildKeySelectionMarker(BlockList& tray);

// Shows the hint over the top of the board: it fades in, stays GameController::kKeyHintSeconds and fades
// out on the engine's clock, then removes itself. The R and H lines show only where they do something.
engine::Ref<engine::GameObject> ShowKeyHint(bool canTurn, bool hasHat);

}  // namespace blockhat

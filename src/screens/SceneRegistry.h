// Registers the game's scene builders with the scene manager.
#pragma once

namespace blockhat {

// "GameScene" (both board kinds).
void RegisterGameScenes();

}  // namespace blockhat

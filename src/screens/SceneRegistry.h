// Registers the game's scene builders with the scene manager.
#pragma once

namespace blockhat {

// "GameScene" (both board kinds), and the reward pop-up templates it opens.
void RegisterGameScenes();

}  // namespace blockhat

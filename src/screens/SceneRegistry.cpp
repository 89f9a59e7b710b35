// Registers the game's scene builders with the scene manager.
#include "screens/SceneRegistry.h"

#include "screens/GameScene.h"

namespace blockhat {

void RegisterGameScenes() {
    RegisterGameScene();
}

}  // namespace blockhat

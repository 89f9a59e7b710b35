// Registers the game's scene builders with the scene manager.
#include "screens/SceneRegistry.h"

#include "screens/GameScene.h"
#include "screens/MainMenuSceneBuilder.h"

namespace blockhat {

void RegisterGameScenes() {
    RegisterGameScene();
    RegisterMainMenuScene();
}

}  // namespace blockhat

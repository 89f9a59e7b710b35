// The pop-ups open over the game.
#include "app/autoplay/OpenPopups.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "screens/CanvasGame.h"
#include "screens/CanvasMainGame.h"
#include "screens/CanvasMainMenu.h"

namespace blockhat::autoplay {

std::vector<CanvasGame*> OpenPopups() {
    std::vector<CanvasGame*> open;
    for (const auto& root : engine::World::Shared().roots()) {
        for (CanvasGame* canvas : root->GetComponentsInChildren<CanvasGame>(false)) {
            // The game screen's and the main menu's own canvases are screens, not pop-ups.
            if (dynamic_cast<CanvasMainGame*>(canvas) != nullptr) continue;
            if (dynamic_cast<CanvasMainMenu*>(canvas) != nullptr) continue;
            if (canvas->gameObject().markedForDestroy()) continue;
            open.push_back(canvas);
        }
    }
    return open;
}

}  // namespace blockhat::autoplay

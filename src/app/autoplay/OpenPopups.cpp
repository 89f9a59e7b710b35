// The pop-ups open over the game.
#include "app/autoplay/OpenPopups.h"

#include "engine/GameObject.h"
#include "screens/CanvasGame.h"
#include "screens/CanvasMainGame.h"
#include "screens/CanvasMainMenu.h"

namespace blockhat::autoplay {

std::vector<CanvasGame*> OpenPopups() {
    // The screens keep their own list (in the order they woke), so no search of the scene every frame.
    std::vector<CanvasGame*> open;
    for (const engine::Ref<CanvasGame>& screen : CanvasGame::OpenScreens()) {
        CanvasGame* canvas = screen.get();
        // The game screen's and the main menu's own canvases are screens, not pop-ups.
        if (dynamic_cast<CanvasMainGame*>(canvas) != nullptr) continue;
        if (dynamic_cast<CanvasMainMenu*>(canvas) != nullptr) continue;
        open.push_back(canvas);
    }
    return open;
}

}  // namespace blockhat::autoplay

// The back key: the newest open screen that takes it acts on it.
#include "screens/BackKey.h"

#include <fmt/format.h>

#include "core/GameController.h"
#include "engine/Log.h"
#include "screens/CanvasGame.h"
#include "screens/GameStart.h"

namespace blockhat {

bool HandleBackKey() {
    const std::vector<engine::Ref<CanvasGame>> open = CanvasGame::OpenScreens();
    for (auto it = open.rbegin(); it != open.rend(); ++it) {
        CanvasGame* screen = it->get();
        // One already on its way out has had its press.
        if (screen == nullptr || screen->hiding()) continue;
        if (screen->OnBackKey()) {
            engine::Log::Info(fmt::format("back key: {}", screen->gameObject().name()));
            return true;
        }
    }
    // The first-run tutorial game shows no game screen of its own: the back key leaves it for the menu.
    if (GameController::instance && GameController::instance->isTutorial() && ChangeToMainMenu()) {
        engine::Log::Info("back key: leaving the tutorial game");
        return true;
    }
    engine::Log::Info("back key: no screen takes it");
    return false;
}

}  // namespace blockhat

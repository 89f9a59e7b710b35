// The daily challenge's result message: a yes/no pop-up with its one OK button.
#include "screens/DailyModeResultPopup.h"

#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "screens/CanvasPopupConfirm.h"
#include "services/VersionConfig.h"
#include "services/app/GlobalServices.h"

#include <string_view>

namespace blockhat {

namespace {

void LoadScene(std::string_view scene) {
    if (GlobalServices* services = GlobalServices::shareInstance.get())
        services->ChangeScene(scene);
    else
        engine::SceneManager::LoadScene(std::string(scene));
}

void LeaveDailyGame() {
    const std::string_view menu = VersionConfig::SCENE_MAIN_MENU_NAME;
    if (engine::SceneManager::IsRegistered(menu)) {
        LoadScene(menu);
        return;
    }
    engine::Log::Debug("no main menu scene: the daily challenge starts again");
    LoadScene(VersionConfig::SCENE_GAME_1010_NAME);
}

}  // namespace

std::string DailyModeResultText(bool won, bool timeUp) {
    if (won) return "Daily challenge complete!\nAll the ice is cleared.";
    if (timeUp) return "Time's up!\nSome ice was left on the board.";
    return "No more moves!\nSome ice was left on the board.";
}

bool OpenDailyModeResultPopup(bool won, bool timeUp) {
    // A question still waiting for its answer keeps the screen; one already answered (the "give up?"
    // question that ended this game) is on its way out.
    if (const CanvasPopupConfirm* open = CanvasPopupConfirm::instance.get();
        open != nullptr && !open->answered() && !open->hiding())
        return false;
    engine::Ref<CanvasPopupConfirm> popup =
        CanvasPopupConfirm::GetPopupConfirm(DailyModeResultText(won, timeUp), "OK", "", false);
    CanvasPopupConfirm* p = popup.get();
    if (p == nullptr) return false;
    p->popupSelection = [](bool) { LeaveDailyGame(); };
    engine::Log::Debug(won ? "daily result: won"
                           : (timeUp ? "daily result: time up" : "daily result: no moves"));
    return true;
}

}  // namespace blockhat

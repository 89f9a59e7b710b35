// The pause pop-up of a game: resume, restart (after a yes/no question) and home.
#include "screens/CanvasPause.h"

#include "core/GameController.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "screens/CanvasMainMenu.h"
#include "screens/CanvasPopupConfirm.h"
#include "screens/CanvasSelectMode2In1.h"
#include "screens/GameControllerAccess.h"
#include "screens/GameStart.h"
#include "services/FirebaseTracker.h"
#include "services/VersionConfig.h"
#include "services/app/GlobalServices.h"

namespace blockhat {

void CanvasPause::Awake() {
    instance = GetRef<CanvasPause>();
    auto self = GetRef<CanvasPause>();
    auto bind = [&self](const engine::Ref<engine::ui::Button>& button, void (CanvasPause::*press)()) {
        if (engine::ui::Button* b = button.get())
            b->onClick.AddListener([self, press] {
                if (CanvasPause* me = self.get()) (me->*press)();
            });
    };
    bind(buttonResume, &CanvasPause::Resume);
    bind(buttonRestart, &CanvasPause::Restart);
    bind(buttonHome, &CanvasPause::BackToHome);
    bind(buttonSelectModes, &CanvasPause::ShowSelectModes);
    CanvasGame::Awake();
}

void CanvasPause::Start() {
    const GameMode mode = ChosenGameMode();
    if (mode == GameMode::DailyMode)
        if (engine::ui::Button* b = buttonRestart.get()) GlobalServices::DisableButtonWithGrayEffect(*b);
    if (mode == GameMode::DailyMode || mode == GameMode::DoubleCross)
        if (engine::ui::Button* b = buttonSelectModes.get()) GlobalServices::DisableButtonWithGrayEffect(*b);
    CanvasGame::Start();
}

void CanvasPause::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

void CanvasPause::DidShowPanelMain() {
    PauseGame(true);
}

void CanvasPause::DidHidePanelMain() {
    // A restart that gave back a lost score opened its message meanwhile: play waits for its answer.
    if (!(needResume && CanvasPopupConfirm::TakeOverResume())) ResumeGame();
    CanvasGame::DidHidePanelMain();
}

void CanvasPause::Resume() {
    HidePanelMain();
}

void CanvasPause::Restart() {
    if (hiding()) return;
    engine::Ref<CanvasPopupConfirm> question =
        CanvasPopupConfirm::GetPopupConfirm(std::string(kRestartQuestion), "YES", "NO", false);
    CanvasPopupConfirm* popup = question.get();
    if (popup == nullptr) return;
    auto self = GetRef<CanvasPause>();
    popup->popupSelection = [self](bool yes) {
        CanvasPause* me = self.get();
        if (!yes || me == nullptr) return;
        // The timed modes start their clock again themselves.
        if (GameController::DailyOrTimeMode()) me->needResume = false;
        me->HidePanelMain();
        if (GameController* controller = GameController::instance.get()) controller->RestartGame();
        FirebaseTracker::LogPressButton("pause_restart");
    };
}

void CanvasPause::BackToHome() {
    if (hiding() || leaving_) return;
    FirebaseTracker::LogPressButton("pause_home");
    if (GameController* controller = GameController::instance.get()) controller->SaveScores();
    if (ChangeToMainMenu()) {
        leaving_ = true;
        return;
    }
    // No main menu in this build: home starts a new game in place.
    engine::Log::Debug("no main menu scene: home restarts the game");
    HidePanelMain();
    if (GameController* controller = GameController::instance.get()) controller->RestartGame();
}

void CanvasPause::ShowSelectModes() {
    if (hiding() || leaving_) return;
    const GameMode mode = ChosenGameMode();
    if (mode == GameMode::DailyMode || mode == GameMode::DoubleCross) return;
    FirebaseTracker::LogPressButton("pause_select_mode");
    // The selection opens over the game and holds play itself; closing it without a choice goes back
    // to the game.
    CanvasSelectMode2In1* selection = CanvasMainMenu::ShowSelectModes(ChosenBoardIsHex());
    if (selection == nullptr) return;
    if (needResume) {
        needResume = false;
        selection->needResume = true;
    }
    HidePanelMain();
}

bool CanvasPause::OnBackKey() {
    if (!leaving_) Resume();
    return true;
}

}  // namespace blockhat

// The base of the mode selection: a pop-up of mode rows that starts a game of the chosen mode.
#include "screens/CanvasNewGame.h"

#include <fmt/format.h>

#include <string>

#include "core/GameController.h"
#include "engine/SceneManager.h"
#include "screens/GameStart.h"
#include "services/FirebaseTracker.h"
#include "services/VersionConfig.h"

namespace blockhat {
namespace {

std::string ModeSuffix(GameMode mode) {
    switch (mode) {
        case GameMode::CanRotate:
            return "_rotate";
        case GameMode::Hard:
            return "_hard";
        case GameMode::Bomb:
            return "_bomb";
        case GameMode::TimeMode:
            return "_time";
        default:
            return "_classic";
    }
}

}  // namespace

void CanvasNewGame::LoadGameScene(bool hex, GameMode mode, bool tutorial, bool withEffect) {
    StartGameScene(hex, mode, withEffect, tutorial);
}

void CanvasNewGame::Awake() {
    auto self = GetRef<CanvasNewGame>();
    for (const engine::Ref<ButtonSelectMode>& row : modeButtons) {
        ButtonSelectMode* r = row.get();
        if (r == nullptr || r->button.get() == nullptr) continue;
        const GameMode mode = r->gameMode;
        r->button->onClick.AddListener([self, mode] {
            if (CanvasNewGame* me = self.get()) me->ChooseMode(mode);
        });
    }
    if (engine::ui::Button* b = buttonClose.get())
        b->onClick.AddListener([self] {
            if (CanvasNewGame* me = self.get()) me->Close();
        });
    CanvasGame::Awake();
}

void CanvasNewGame::DidShowPanelMain() {
    // Over running play the selection holds it until it closes; over a game-over panel it leaves the
    // state alone. A resume handed over by the pause pop-up stays with the selection.
    const bool handedOver = needResume;
    PauseGame(false);
    needResume = needResume || handedOver;
}

void CanvasNewGame::ChooseMode(GameMode mode) {
    if (started_ || hiding() || mode == GameMode::None) return;
    gameMode = mode;
    started_ = true;
    const std::string board = isHex ? "hex" : "square";
    FirebaseTracker::LogEvent(std::optional<std::string>(
        fmt::format("{}home_click_play_{}{}", VersionConfig::PREFIX, board, ModeSuffix(mode))));
    FirebaseTracker::LogPressButton(fmt::format("home_play{}{}", board, ModeSuffix(mode)));
    // Leaving a game for another one keeps its best score and posts it, as "home" does.
    if (GameController* controller = GameController::instance.get()) controller->SaveScores();
    LoadGameScene(isHex, mode, false, true);
}

void CanvasNewGame::Close() {
    if (started_ || hiding()) return;
    if (engine::SceneManager::activeSceneName() == VersionConfig::SCENE_TUTORIAL) {
        (void)ChangeToMainMenu();
        return;
    }
    HidePanelMain();
}

bool CanvasNewGame::OnBackKey() {
    Close();
    return true;
}

void CanvasNewGame::DidHidePanelMain() {
    // Closed without a choice: the game underneath (if any) goes on.
    if (!started_) ResumeGame();
    CanvasGame::DidHidePanelMain();
}

}  // namespace blockhat

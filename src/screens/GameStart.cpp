// Starting a game of a chosen board kind and mode from the menus: the process-wide choices the game
// scene reads, then the scene change.
#include "screens/GameStart.h"

#include <fmt/format.h>

#include <string_view>

#include "core/Board.h"
#include "core/GameController.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "persistence/GameData.h"
#include "screens/GameControllerAccess.h"
#include "services/VersionConfig.h"
#include "services/app/GlobalServices.h"

namespace blockhat {
namespace {

void LoadScene(std::string_view scene, bool withEffect) {
    GlobalServices* services = GlobalServices::shareInstance.get();
    if (withEffect && services != nullptr)
        services->ChangeScene(scene);
    else
        engine::SceneManager::LoadScene(scene);
}

}  // namespace

void StartGameScene(bool isHex, GameMode mode, bool withEffect, bool tutorial) {
    if (mode == GameMode::None) return;
    if (tutorial || GameController::isTutorialStatic) {
        ChooseTutorialGame();
        engine::Log::Debug("starting the tutorial game");
        LoadScene(VersionConfig::SCENE_TUTORIAL, withEffect);
        return;
    }
    // Double cross and the timed modes exist on the square board only.
    const bool hex =
        isHex && mode != GameMode::DoubleCross && mode != GameMode::TimeMode && mode != GameMode::DailyMode;
    GameData::GetSharedGamedata().isHex = hex;
    GameController::isHex = hex;
    GameController::gameMode = mode;
    GameController::isTutorialStatic = false;
    const int size = mode == GameMode::DoubleCross ? 7 : VersionConfig::DELTA_SIZE;
    Board::matrixWidth = size;
    Board::matrixHeight = size;
    engine::Log::Debug(fmt::format("starting a {} game, mode {}", hex ? "hex" : "square",
                                   GameController::GetGameModeName(mode)));
    LoadScene(VersionConfig::SCENE_GAME_1010_NAME, withEffect);
}

bool ChangeToMainMenu() {
    const std::string_view menu = VersionConfig::SCENE_MAIN_MENU_NAME;
    if (!engine::SceneManager::IsRegistered(menu)) return false;
    LoadScene(menu, true);
    return true;
}

}  // namespace blockhat

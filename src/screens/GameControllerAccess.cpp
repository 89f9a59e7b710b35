// The few things the screens and the application services read from or set on the running game
// controller, in one place.
#include "screens/GameControllerAccess.h"

#include "core/Board.h"
#include "core/GameController.h"
#include "persistence/GameData.h"
#include "services/VersionConfig.h"

namespace blockhat {

// Wraps the controller's instance and class-wide fields in free functions, so callers need not
// include its header. Queries about a running game check the instance first and fall back or do
// nothing without one, while the chosen board kind and mode are static and readable at any time.
bool GameControllerExists() {
    return static_cast<bool>(GameController::instance);
}

GameState GetGameState() {
    // The state is static and can outlast its controller, so a leftover value is not reported.
    return GameControllerExists() ? GameController::gameState : GameState::Playing;
}

void SetGameState(GameState state) {
    if (GameControllerExists()) GameController::gameState = state;
}

std::optional<int> RunningGameScore() {
    if (GameController* controller = GameController::instance.get()) return controller->pointsScored();
    return std::nullopt;
}

bool ChosenBoardIsHex() {
    return GameController::isHex;
}

GameMode ChosenGameMode() {
    return GameController::gameMode;
}

int BestScoreOfChosenGame() {
    const GameData& data = GameData::GetSharedGamedata();
    // The cast carries the number over, so both GameMode enums must keep matching values.
    const auto mode = static_cast<persistence::GameMode>(ChosenGameMode());
    return ChosenBoardIsHex() ? data.GetBestScoreHex(mode) : data.GetBestScore1010(mode);
}

// Must run before BuildGameScene, which reads these statics to pick the board, tray and tutorial
// parts.
void ChooseTutorialGame() {
    GameData::GetSharedGamedata().isHex = false;
    GameController::isHex = false;
    GameController::gameMode = GameMode::Classic;
    GameController::isTutorialStatic = true;
    Board::matrixWidth = VersionConfig::DELTA_SIZE;
    Board::matrixHeight = VersionConfig::DELTA_SIZE;
}

void RefreshRunningGameHatCounters() {
    if (GameController* controller = GameController::instance.get()) controller->UpdateNumMagicHatText();
}

}  // namespace blockhat

// The game controller's start steps around the rules pop-ups and the lost-score restore.
#include "core/GameController.h"

#include "engine/Log.h"
#include "engine/storage/SettingsStore.h"
#include "presentation/tutorial/TutorialInGame.h"
#include "rewards/LostScoreManager.h"
#include "screens/CanvasPopupConfirm.h"
#include "screens/CanvasTutorial.h"
#include "screens/CanvasTutorialBuilder.h"
#include "screens/PrefabsManager.h"
#include "services/FirebaseRemoteConfig.h"

#include <fmt/format.h>

namespace blockhat {

void GameController::ShowModeRulesOnce() {
    const std::string key = TutorialInGame::ShowTutorialKey(gameMode, isHex);
    if (engine::PlayerPrefs::GetInt(key, 0) == 1) {
        if (gameMode == GameMode::DoubleCross) {
            (void)PrefabsManager::Instantiate(kCanvasTutorialDoubleCrossPrefab);
            engine::Log::Debug(fmt::format("rules page shown: {}", key));
        } else if (gameMode != GameMode::Classic && !DailyOrTimeMode()) {
            (void)PrefabsManager::Instantiate(kCanvasTutorialPrefab);
            engine::Log::Debug(fmt::format("rules page shown: {}", key));
        }
    }
    // Shown once: whatever the mode, the switch is off from now on.
    engine::PlayerPrefs::SetInt(key, 0);
}

void GameController::ButtonTurorialDoubleCross() {
    // The page pauses the game while it is open, so it waits for play to be idle (as the pause button
    // does), and a second press while it is open does nothing.
    if (gameState != GameState::Playing || isRunningAddMagicHatEffect || gameObjectToDrag ||
        sequenceRunning()) {
        engine::Log::Debug("double-cross rules refused: play is not idle");
        return;
    }
    if (engine::GameObject::FindObjectOfType<CanvasTutorial>() != nullptr) return;
    (void)PrefabsManager::Instantiate(kCanvasTutorialDoubleCrossPrefab);
}

bool GameController::CheckRestoreLostData() {
    // The first-run tutorial plays on a throwaway record: nothing is given back there.
    if (isTutorial_) return false;
    int startScore = 0;
    int highscore = 0;
    if (!LostScoreManager::CheckUserLostScore(isHex, gameMode, startScore, highscore)) return false;
    if (bestScore < highscore) {
        SetBestScore(highscore);
        bestAtGameStart = bestScore;
        UpdateBestScoreText(bestScore, false);
        // Stored at once, not only when the app next goes to the background.
        if (gameData != nullptr) gameData->Save();
    }
    // A game that already scored as much keeps its score; the entry stays pending for a later game.
    if (pointsScored_ >= startScore) return false;

    pointsScored_ = startScore;
    lastPointsScored = startScore;
    UpdatePointsScoredText(false);
    // The reward segment starts again at the restored score, so the restore pays no checkpoint hats.
    checkPointStart = startScore;
    checkPointToComplete = FirebaseRemoteConfig::bonusGiftCheckPoint;
    RefreshGiftBar(GiftBarRefresh::Instant);
    // The game holding the score is saved before the entry is marked done: an app killed in between
    // gives the score back again rather than losing it.
    SaveGameProgress();
    LostScoreManager::MarkLostScoreSolved(isHex, gameMode, startScore);
    // One button, no action on the answer.
    (void)CanvasPopupConfirm::GetPopupConfirm(fmt::format(kRestoredScoreMessage, startScore), "OK", "", true);
    return true;
}

void GameController::RefreshGiftBar(GiftBarRefresh how) {
    switch (how) {
        case GiftBarRefresh::Animated:
            UpdateGiftProgress(true);
            break;
        case GiftBarRefresh::Instant:
            UpdateGiftProgress(false);
            break;
        case GiftBarRefresh::Reset:
            ResetGiftProgress();
            break;
    }
}

}  // namespace blockhat

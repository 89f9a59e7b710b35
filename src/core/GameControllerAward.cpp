// The game controller's side of the hat awards and the daily login reward: the plain counter that
// stands in for the hat while an award pop-up is open, the end of a checkpoint award, the daily check.
#include "core/GameController.h"

#include "engine/Log.h"
#include "screens/GiftProgress.h"

namespace blockhat {
namespace {

// The bar's own component, where this game shows the bar.
GiftProgress* UsedGiftBar(const GameController& controller) {
    if (!controller.CanShowGiftProgress()) return nullptr;
    engine::GameObject* o = controller.giftProgress.get();
    return o != nullptr ? o->GetComponent<GiftProgress>() : nullptr;
}

}  // namespace

void GameController::ShowHatAwardCounter(bool hideGiftProgress) {
    if (engine::GameObject* o = magicHat.get()) o->SetActive(false);
    if (engine::GameObject* o = magicHatSimple.get()) o->SetActive(true);
    if (hideGiftProgress)
        if (GiftProgress* bar = UsedGiftBar(*this)) bar->Hide();
    UpdateNumMagicHatText();
}

void GameController::HideHatAwardCounter() {
    if (engine::GameObject* o = magicHat.get()) o->SetActive(true);
    if (engine::GameObject* o = magicHatSimple.get()) o->SetActive(false);
}

void GameController::FinishCheckpointAward() {
    isRunningAddMagicHatEffect = false;
    UpdateNumMagicHatText();
    HideHatAwardCounter();
    if (GiftProgress* bar = UsedGiftBar(*this)) bar->Show();
    // The game may have ended under the award (a bomb the same placement counted down to zero): the end
    // of the game wins, and play is not set going again.
    if (gameState == GameState::GameOver) {
        engine::Log::Debug("checkpoint award closed after the game ended");
        return;
    }
    gameState = GameState::Playing;
    CheckGameOver();
}

void GameController::CheckDailyReward() {
    engine::Log::Debug("---> CheckDailyReward");
    if (services) (void)services->CheckDailyReward();
}

}  // namespace blockhat

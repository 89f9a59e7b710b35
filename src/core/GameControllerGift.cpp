// The game controller's side of the gift progress bar: showing, drawing and emptying it as the game
// starts, scores and restarts.
#include "core/GameController.h"

#include "screens/GiftProgress.h"

namespace blockhat {
namespace {

GiftProgress* BarOf(const engine::Ref<engine::GameObject>& object) {
    engine::GameObject* o = object.get();
    return o != nullptr ? o->GetComponent<GiftProgress>() : nullptr;
}

}  // namespace

void GameController::StartGiftProgress() {
    // Where the bar is used, the start's lost-score step has already drawn it.
    if (!CanShowGiftProgress())
        if (engine::GameObject* o = giftProgress.get()) o->SetActive(false);
}

void GameController::UpdateGiftProgress(bool anim) {
    if (!CanShowGiftProgress()) return;
    if (GiftProgress* bar = BarOf(giftProgress))
        bar->UpdateData(pointsScored_, checkPointStart, checkPointToComplete, anim);
}

void GameController::ResetGiftProgress() {
    if (!CanShowGiftProgress()) return;
    if (GiftProgress* bar = BarOf(giftProgress)) bar->Reset();
}

engine::Vec3 GameController::GiftAwardOrigin() const {
    if (CanShowGiftProgress())
        if (const GiftProgress* bar = BarOf(giftProgress))
            if (const engine::SpriteRenderer* icon = bar->spGift.get()) return icon->transform().position();
    return magicHat ? magicHat->transform().position() : engine::Vec3{};
}

}  // namespace blockhat

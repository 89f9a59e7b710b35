// One day's panel of the daily reward pop-up: claimed, today (waiting for its gift) or a day to come.
#pragma once

#include "engine/Coroutine.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Text.h"

namespace blockhat {

class DailyBonusNormal : public engine::Clonable<DailyBonusNormal> {
  public:
    enum class DailyRewardState { Claimed = 0, Today = 1, MustWait = 2 };

    static constexpr float kClaimedDelay = 0.8f;
    static constexpr float kClaimedFade = 0.2f;

    engine::Ref<engine::GameObject> panelClaimed;
    engine::Ref<engine::GameObject> panelToday;
    // Today's gift while it is being opened (optional; children "ImageHalo" and "ImageGift").
    engine::Ref<engine::GameObject> panelTodayWait;
    engine::Ref<engine::GameObject> panelNextDay;
    engine::Ref<engine::GameObject> giftBox;  // optional
    engine::Ref<engine::ui::Text> textDay;
    engine::Ref<engine::ui::Text> textNumHat;

    // Shows the panel as day `ownDay` (0..6) seen on day `currentDay`, worth `hats`.
    void Load(int currentDay, int ownDay, int hats);
    // Today's gift is being opened.
    void SetWaiting();
    // Today's gift was claimed: after a moment the panel turns to claimed.
    void PlayClaimed();

    [[nodiscard]] bool claimedShown() const;

  private:
    engine::Coroutine ClaimedSequence();
};

}  // namespace blockhat

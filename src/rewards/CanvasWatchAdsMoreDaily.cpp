// The daily mode's extra-play pop-up: k rewarded videos ("more_daily") buy one more daily game today.
#include "rewards/CanvasWatchAdsMoreDaily.h"

#include <fmt/format.h>

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/storage/SettingsStore.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "rewards/DailyModeButton.h"
#include "rewards/RewardClock.h"
#include "rewards/RewardTimeRules.h"
#include "screens/GameStart.h"
#include "services/FirebaseTracker.h"
#include "services/VersionConfig.h"

namespace blockhat {

// Adapts the general watch-videos pop-up to the daily mode: it supplies the price and the progress
// key, and keeps a countdown running while the pop-up is open. Earning and playing are separate
// steps: PayReward only raises payReward, and DidHidePanelMain reads that flag once the panel has
// gone and starts the game. GetAnimGift builds the endless icon wiggle that Awake starts and
// OnDestroy must stop.
engine::TweenHandle GetAnimGift(engine::GameObject& image) {
    engine::Transform& t = image.transform();
    auto loop = engine::Tweens::Sequence();
    loop.Append(engine::DOLocalRotate(t, 15.0f, 0.1f));
    for (const float angle : {-15.0f, 15.0f, -15.0f, 15.0f, -15.0f})
        loop.Append(engine::DOLocalRotate(t, angle, 0.2f));
    loop.Append(engine::DOLocalRotate(t, 0.0f, 0.1f));
    loop.AppendInterval(1.0f);
    loop.SetLoops(-1);
    return loop.AsTween();
}

// Returns an empty Ref when the screen or its component is absent. hideOnly still holds its
// default, false, while OpenScreen runs.
engine::Ref<CanvasWatchAdsMoreDaily> CanvasWatchAdsMoreDaily::Open(bool hideOnly) {
    engine::Ref<engine::GameObject> made = DailyModeButton::OpenScreen(DailyModeButton::kMoreDailyTemplate);
    engine::GameObject* o = made.get();
    if (o == nullptr) return {};
    auto* popup = o->GetComponent<CanvasWatchAdsMoreDaily>();
    if (popup == nullptr) return {};
    popup->hideOnly = hideOnly;
    return popup->GetRef<CanvasWatchAdsMoreDaily>();
}

void CanvasWatchAdsMoreDaily::Awake() {
    if (engine::GameObject* gift = imageGift.get()) giftWiggle_ = GetAnimGift(*gift);
    // Both are set before the base Awake, so whatever it reads is already this pop-up's own.
    firebaseAction = kPlacement;
    KEY_CURRENT_NUM_VIDESOS = KEY_CURRENT_NUM_VIDESOS_MORE_DAILY;
    CanvasPopupConfirmWatchAds::Awake();
}

void CanvasWatchAdsMoreDaily::Start() {
    CanvasPopupConfirmWatchAds::Start();
    UpdateCountdown();
}

void CanvasWatchAdsMoreDaily::OnDestroy() {
    // The wiggle loops without end, so it has to be killed here or it would outlive the icon it
    // turns.
    if (giftWiggle_.IsActive()) giftWiggle_.Kill();
    CanvasPopupConfirmWatchAds::OnDestroy();
}

void CanvasWatchAdsMoreDaily::Update() {
    CanvasPopupConfirmWatchAds::Update();
    sinceCountdown_ += engine::Time::unscaledDeltaTime();
    if (sinceCountdown_ < 1.0f) return;
    // Subtracting keeps the remainder, so the ticks do not drift: 1.25 leaves 0.25 towards the
    // next second.
    sinceCountdown_ -= 1.0f;
    UpdateCountdown();
}

void CanvasWatchAdsMoreDaily::UpdateCountdown() {
    std::int64_t travel = 0;
    const bool due = DailyModeButton::CheckTimeCanPlayDailyMode(travel);
    if (engine::ui::Text* t = textCountdown.get()) t->text = CountdownText(due ? 0 : travel);
}

void CanvasWatchAdsMoreDaily::UpdateNumHats() {
    numVideos = DailyModeButton::GetNumVideosToWatch();
    CanvasPopupConfirmWatchAds::UpdateNumHats();
    // Progress that already covers the price starts again from 0, in memory and in storage: 3
    // stored against a price of 3 becomes 0, while 2 is kept.
    if (currentNumVideos >= numVideos) {
        currentNumVideos = 0;
        engine::PlayerPrefs::SetInt(KEY_CURRENT_NUM_VIDESOS, 0);
    }
}

void CanvasWatchAdsMoreDaily::UpdateFinishOneRewardVideos() {
    if (engine::ui::Text* t = textProgress.get()) t->text = VideoProgressText(currentNumVideos, numVideos);
}

void CanvasWatchAdsMoreDaily::PayReward() {
    payReward = true;
    // Prices up to 10 get an event of their own; 11 and above share one, which bounds the number
    // of event names.
    const std::string event = numVideos > 10 ? std::string("more_daily_mode_n_vid_over_10")
                                             : fmt::format("more_daily_mode_n_vid_{}", numVideos);
    FirebaseTracker::LogEvent(std::optional<std::string>(event));
    engine::Log::Debug(fmt::format("extra daily play earned with {} videos", numVideos));
}

void CanvasWatchAdsMoreDaily::ButtonCloseOnClicked() {
    if (hideOnly || InMainMenuScene()) {
        CanvasPopupConfirmWatchAds::ButtonCloseOnClicked();
        return;
    }
    // Tested before the base call, so a repeated press cannot ask for the menu twice.
    if (answered() || hiding()) return;
    CanvasPopupConfirmWatchAds::ButtonCloseOnClicked();
    (void)ChangeToMainMenu();
}

void CanvasWatchAdsMoreDaily::DidHidePanelMain() {
    // Copied first, so the decision does not depend on this object after the base has handled the
    // hide.
    const bool play = payReward;
    CanvasPopupConfirmWatchAds::DidHidePanelMain();
    if (!play) return;
    DailyModeButton::UpdateNumVideosToWatch();
    StartGameScene(false, GameMode::DailyMode);
}

}  // namespace blockhat

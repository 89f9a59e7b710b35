// The daily mode's extra-play pop-up: k rewarded videos ("more_daily") buy one more daily game today.
#pragma once

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Text.h"
#include "screens/CanvasPopupConfirmWatchAds.h"

namespace blockhat {

// The k-th extra play of a day costs k videos (DailyModeButton::GetNumVideosToWatch). Progress towards it
// is stored under "current_num_videos_daily" and survives closing the pop-up; the free game of the next
// day sets it back to 0. When the last video is watched the pop-up hides and a daily game starts.
class CanvasWatchAdsMoreDaily : public engine::Clonable<CanvasWatchAdsMoreDaily, CanvasPopupConfirmWatchAds> {
  public:
    static constexpr const char* KEY_CURRENT_NUM_VIDESOS_MORE_DAILY = "current_num_videos_daily";
    static constexpr const char* kPlacement = "more_daily";

    // The time left to the next free game, in the countdown format.
    engine::Ref<engine::ui::Text> textCountdown;
    engine::Ref<engine::GameObject> imageGift;
    // Closing only hides (over the daily game-over screen); otherwise closing outside the menu goes to it.
    bool hideOnly = false;
    // The extra play has been earned.
    bool payReward = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void UpdateNumHats() override;
    void UpdateFinishOneRewardVideos() override;
    void PayReward() override;
    void ButtonCloseOnClicked() override;
    void DidHidePanelMain() override;

    // Opens the pop-up (absent, logged, without its template).
    static engine::Ref<CanvasWatchAdsMoreDaily> Open(bool hideOnly);

  private:
    void UpdateCountdown();
    float sinceCountdown_ = 0.0f;
    engine::TweenHandle giftWiggle_;
};

// The wiggle of a gift icon: 15, -15, 15, -15, 15, -15 degrees and back to 0, a second's rest, forever.
engine::TweenHandle GetAnimGift(engine::GameObject& image);

}  // namespace blockhat

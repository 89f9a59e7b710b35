// A reward button: a rewarded video for a fixed number of hats.
#include "rewards/ButtonWatchRewardAds.h"

#include <fmt/format.h>

#include "engine/Log.h"
#include "engine/Time.h"
#include "rewards/RewardClock.h"
#include "services/AdsManager.h"
#include "services/FirebaseRemoteConfig.h"
#include "services/FirebaseTracker.h"
#include "services/app/GlobalServices.h"

namespace blockhat {

void ButtonWatchRewardAds::Awake() {
    if (engine::ui::Button* b = button.get()) {
        auto self = GetRef<ButtonWatchRewardAds>();
        b->onClick.AddListener([self] {
            if (ButtonWatchRewardAds* me = self.get()) me->OnClick();
        });
    }
    if (numHat == 0)
        numHat = DrawHatsInclusive(FirebaseRemoteConfig::magicHatMinReward,
                                   FirebaseRemoteConfig::magicHatMaxReward);
    if (engine::ui::Text* t = textNumHat.get()) t->text = fmt::format("+{}", numHat);
    UpdateStatus();
}

void ButtonWatchRewardAds::Update() {
    sinceUpdate_ += engine::Time::unscaledDeltaTime();
    if (sinceUpdate_ < 1.0f) return;
    sinceUpdate_ -= 1.0f;
    UpdateStatus();
}

void ButtonWatchRewardAds::UpdateStatus() {
    engine::ui::Button* b = button.get();
    if (b == nullptr) return;
    // A video asked for that is no longer being viewed either closed (its callback has run) or never
    // showed: the button may offer the next one.
    if (waitingVideo_ && !(AdsManager::instance != nullptr && AdsManager::instance->isViewingRewardAd))
        waitingVideo_ = false;
    if (RewardVideoLoaded() && !waitingVideo_) {
        if (b->greyLook()) b->SetNormalLook(engine::ui::Button::Transition::ColorTint);
        b->SetInteractable(true);
        return;
    }
    if (!b->interactable()) return;
    if (grayEffect) {
        b->SetGreyLook();
    } else {
        // Hidden for good: it comes back only when the button is created again.
        b->SetInteractable(false);
        b->gameObject().SetActive(false);
    }
}

void ButtonWatchRewardAds::OnClick() {
    const int hats = numHat;
    waitingVideo_ = ShowRewardVideo(kPlacement, [hats](bool rewarded) {
        if (!rewarded) return;
        if (GlobalServices* s = GlobalServices::shareInstance.get())
            (void)s->ShowCanvasReceivedMagicHatsCanX2(hats, {}, 0.0f, ClaimType::VideoGift, true);
    });
    if (!waitingVideo_) {
        engine::Log::Debug("reward button: no video is ready");
        UpdateStatus();
        return;
    }
    if (engine::ui::Button* b = button.get()) b->SetInteractable(false);
    if (!firebaseEventKey.empty()) FirebaseTracker::LogPressButton(firebaseEventKey);
}

}  // namespace blockhat

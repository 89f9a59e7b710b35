// A video gift button that slides in while a rewarded video is ready.
#include "rewards/ButtonGiftVideo.h"

#include "engine/Log.h"
#include "engine/tween/TransformTweens.h"
#include "rewards/RewardClock.h"
#include "services/FirebaseRemoteConfig.h"
#include "services/app/GlobalServices.h"

namespace blockhat {

// Slides a button in when a rewarded video is loaded and out again after a tap. Start records the
// resting place, Update waits for a video, and OnClick requests it and pays hats if it was watched
// to a reward. adLoaded links them: while it is true the button is in place or arriving, and
// Update does nothing.
void ButtonGiftVideo::Awake() {
    if (engine::ui::Button* b = button.get()) {
        auto self = GetRef<ButtonGiftVideo>();
        b->onClick.AddListener([self] {
            if (ButtonGiftVideo* me = self.get()) me->OnClick();
        });
    }
}

void ButtonGiftVideo::Start() {
    engine::Transform& t = transform();
    // The resting x is read before any shift, since both slides are measured from it.
    startX = t.localPosition.x;
    adLoaded = RewardVideoLoaded();
    if (!adLoaded) t.localPosition.x = startX - deltaX;
}

void ButtonGiftVideo::Update() {
    if (adLoaded || !RewardVideoLoaded()) return;
    adLoaded = true;
    // A slide out may still be running, and two tweens would fight over x.
    engine::DOKill(transform());
    (void)engine::DOLocalMoveX(transform(), startX, kSlideSeconds);
}

void ButtonGiftVideo::OnClick() {
    if (!adLoaded) return;
    const int hats =
        DrawHatsInclusive(FirebaseRemoteConfig::magicHatMinReward, FirebaseRemoteConfig::magicHatMaxReward);
    // Only the amount is captured, so the award does not need this button to exist.
    const bool asked = ShowRewardVideo(kPlacement, [hats](bool rewarded) {
        if (!rewarded) return;
        if (GlobalServices* s = GlobalServices::shareInstance.get())
            (void)s->ShowCanvasReceivedMagicHatsCanX2(hats, {}, 0.0f, ClaimType::VideoGift, true);
    });
    if (!asked) engine::Log::Debug("video gift: no video is ready");
    // Clearing the flag blocks further taps during the slide and lets Update look for the next
    // video.
    adLoaded = false;
    engine::DOKill(transform());
    (void)engine::DOLocalMoveX(transform(), startX - deltaX, kSlideSeconds);
}

}  // namespace blockhat

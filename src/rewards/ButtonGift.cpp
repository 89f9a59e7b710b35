// The free gift button: a gift every few hours, a countdown in between, and a video while waiting.
#include "rewards/ButtonGift.h"

#include <fmt/format.h>

#include <optional>

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/storage/SettingsStore.h"
#include "rewards/RewardClock.h"
#include "rewards/RewardTimeRules.h"
#include "services/FirebaseRemoteConfig.h"
#include "services/FirebaseTracker.h"
#include "services/app/GlobalServices.h"

namespace blockhat {

using engine::PlayerPrefs;

namespace {

// Runs a timed gift by comparing a stored due time with the clock about once a second and
// switching the button between a ready and a waiting look. Start restores the due time or creates
// one, StartUpdate begins the polling, and UpdateStatus draws the state and ends the polling once
// the gift is due. A tap goes to ReceiveGift, which offers a video during the wait, or gives the
// gift and begins the next wait. New due times go to PlayerPrefs, so the wait carries over to the
// next launch.
void SetShown(const engine::Ref<engine::GameObject>& o, bool shown) {
    if (engine::GameObject* p = o.get()) p->SetActive(shown);
}

void StoreTime(const LocalDateTime& at) {
    PlayerPrefs::SetString(ButtonGift::keyTime, at.ToStoredText());
}

}  // namespace

void ButtonGift::Awake() {
    if (engine::ui::Button* b = button.get()) {
        auto self = GetRef<ButtonGift>();
        b->onClick.AddListener([self] {
            if (ButtonGift* me = self.get()) me->ReceiveGift();
        });
    }
}

void ButtonGift::Start() {
    // The original transition is saved before StartUpdate can run, because the waiting look
    // overwrites it with ColorTint.
    if (const engine::ui::Button* b = button.get()) startTransition = b->transition;
    std::optional<LocalDateTime> stored;
    if (PlayerPrefs::HasKey(keyTime))
        stored = LocalDateTime::ParseStoredText(PlayerPrefs::GetString(keyTime));
    // Stored text that cannot be parsed is treated like no text at all: the code below makes the
    // gift ready now.
    if (stored) {
        timeToPlayDailyAgain = *stored;
        StartUpdate();
        return;
    }
    // A first launch: the gift is ready, and the button keeps its ready look.
    timeToPlayDailyAgain = RewardNow();
    StoreTime(timeToPlayDailyAgain);
    ready_ = true;
}

void ButtonGift::StartUpdate() {
    // The flag is raised before UpdateStatus, which lowers it again when the gift is already due.
    // In the other order the polling would carry on behind a ready gift.
    updating_ = true;
    sinceUpdate_ = 0.0f;
    UpdateStatus();
}

void ButtonGift::Update() {
    if (!updating_) return;
    sinceUpdate_ += engine::Time::unscaledDeltaTime();
    if (sinceUpdate_ < 1.0f) return;
    // Subtracting keeps the remainder, so ticks do not drift: 1.02 seconds leaves 0.02. After a
    // 3.5 second stall 2.5 is left, and the next two frames each update too.
    sinceUpdate_ -= 1.0f;
    UpdateStatus();
}

void ButtonGift::OnApplicationPause(bool paused) {
    // A ready gift has no polling, so coming back to the app checks it against the clock again. If
    // polling is on, the next tick does this.
    if (!paused && !updating_) StartUpdate();
}

void ButtonGift::UpdateStatus() {
    const NextMomentCheck check =
        CheckFreeGift(timeToPlayDailyAgain, RewardNow(), FirebaseRemoteConfig::freeGiftTime);
    // The corrected due time is stored before anything is drawn, so closing the app now does not
    // bring the old one back.
    if (check.clockTurnedBack) {
        timeToPlayDailyAgain = check.next;
        StoreTime(timeToPlayDailyAgain);
        engine::Log::Debug(fmt::format("free gift: the clock was turned back; the next gift is at {}",
                                       timeToPlayDailyAgain.ToString()));
    }
    engine::ui::Button* b = button.get();
    engine::ui::Image* plate = b != nullptr ? b->gameObject().GetComponent<engine::ui::Image>() : nullptr;
    if (check.due) {
        ready_ = true;
        updating_ = false;
        if (b != nullptr) b->SetInteractable(true);
        SetShown(imageGift, true);
        if (engine::ui::Text* t = textCountdown.get()) t->gameObject().SetActive(false);
        SetShown(textCountdownBgr, false);
        SetShown(imageHaveGiftNoti, true);
        SetShown(imageWatchVideo, false);
        if (b != nullptr) b->transition = startTransition;
        // A non-null plate was found through b, so b can be used here without its own check.
        if (startTransition == engine::ui::Button::Transition::SpriteSwap && plate != nullptr) {
            if (!spriteButtonGiftNormal.empty()) plate->sprite = spriteButtonGiftNormal;
            b->spriteState.pressedSprite = spriteButtonGiftNormalHover;
        }
        return;
    }
    ready_ = false;
    // While a requested video is pending the offer is withdrawn, so a second one cannot be started
    // from this button.
    const bool video = RewardVideoLoaded() && !waitingVideo_;
    SetShown(imageGift, false);
    SetShown(textCountdownBgr, true);
    if (engine::ui::Text* t = textCountdown.get()) {
        t->gameObject().SetActive(true);
        t->text = CountdownText(check.waitTicks);
    }
    if (b != nullptr) {
        b->SetInteractable(video);
        // Tinting replaces the sprite swap during the wait, so a press does not flash the ready
        // look's pressed sprite over the waiting one.
        b->transition = engine::ui::Button::Transition::ColorTint;
    }
    SetShown(imageHaveGiftNoti, false);
    SetShown(imageWatchVideo, video);
    if (plate != nullptr && !spriteButtonGiftDisable.empty()) plate->sprite = spriteButtonGiftDisable;
}

void ButtonGift::ReceiveGift() {
    GlobalServices* services = GlobalServices::shareInstance.get();
    if (services == nullptr) return;
    const engine::GameObject* video = imageWatchVideo.get();
    // The icon's visibility decides what a tap means, so it has to follow the state that
    // UpdateStatus last drew.
    if (video != nullptr && video->activeSelf()) {
        // Waiting: a video for a few hats, the wait unchanged.
        imageWatchVideo->SetActive(false);
        // The amount is drawn before the video starts and captured by value, so the callback
        // awards that same number.
        const int hats = DrawHatsInclusive(FirebaseRemoteConfig::magicHatMinReward,
                                           FirebaseRemoteConfig::magicHatMaxReward);
        auto self = GetRef<ButtonGift>();
        waitingVideo_ = ShowRewardVideo(kPlacement, [self, hats](bool rewarded) {
            // The button may be gone when the video ends. Only the flag needs it; the award goes
            // through the global services and is still made.
            ButtonGift* me = self.get();
            if (me != nullptr) me->waitingVideo_ = false;
            if (!rewarded) return;
            if (GlobalServices* s = GlobalServices::shareInstance.get())
                (void)s->ShowCanvasReceivedMagicHatsCanX2(hats, {}, 0.0f, ClaimType::FreeGift, true);
        });
        if (!waitingVideo_) engine::Log::Debug("free gift: no video is ready");
        UpdateStatus();
        return;
    }
    // The last tick can be up to a second old, so the state is worked out again before the gift is
    // given.
    UpdateStatus();
    if (!ready_) return;  // waiting without a video: nothing to give
    // The gift is taken only when the award pop-up accepts it, so a refused award loses nothing.
    if (!services->ShowCanvasReceivedMagicHatsCanX2(FirebaseRemoteConfig::freeGiftValue, {}, 0.0f,
                                                    ClaimType::FreeGift, false)) {
        engine::Log::Debug("free gift: another award is open; the gift stays ready");
        return;
    }
    // The wait counts from the moment of taking, so collecting late does not build up extra gifts.
    // Widening before the multiplication keeps the seconds from overflowing an int; 4 hours would
    // give 14400.
    timeToPlayDailyAgain =
        RewardNow().AddSeconds(static_cast<std::int64_t>(FirebaseRemoteConfig::freeGiftTime) * 3600);
    StoreTime(timeToPlayDailyAgain);
    engine::Log::Debug(
        fmt::format("free gift taken; the next one is at {}", timeToPlayDailyAgain.ToString()));
    FirebaseTracker::LogPressButton("free_gift");
    StartUpdate();
}

}  // namespace blockhat

// The claim step of a hat award: the claim buttons, the doubled claim through a rewarded video, and the
// timed sequence that credits the hats and flies them one by one to a hat counter.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/Coroutine.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "rewards/TextMagicHat.h"
#include "screens/CanvasGame.h"
#include "services/app/ClaimType.h"

namespace blockhat {

// The base of the award pop-up (CanvasAddMagicHat) and of the daily mode's win screen. A layout fills
// the fields; the awarded hat `hatGift` has the children "Hat" (the picture) and "Text" (its count).
class CanvasGameOverWonDailyMode : public engine::Clonable<CanvasGameOverWonDailyMode, CanvasGame> {
  public:
    using HatAwarded = std::function<void()>;

    // Seconds of the claim sequence's steps.
    static constexpr float kFlightSeconds = 0.5f;
    static constexpr float kFlightStagger = 0.18f;
    static constexpr float kFlightLead = 0.15f;
    static constexpr float kDailyModeHold = 0.5f;

    // A panel inside the pop-up showing the player's count (with a TextMagicHat in it).
    engine::Ref<engine::GameObject> panelMagicHat;
    // "You received ..." (optional).
    engine::Ref<engine::ui::Text> textMessage;
    engine::Ref<engine::GameObject> hatGift;
    // "x" + the hats being awarded.
    engine::Ref<engine::ui::Text> textNumHat;
    // " x " + the count when the screen opened (the daily win screen only; optional).
    engine::Ref<engine::ui::Text> textNumHatCurrent;
    engine::Ref<engine::ui::Button> buttonOK;
    engine::Ref<engine::ui::Button> buttonClaimX2;
    int nHat = 0;
    int oldNumHat = 0;
    // The counter the hats fly to when the game's plain counter is not the target.
    engine::Ref<TextMagicHat> targetTextMagicHat;
    // Run when the pop-up starts to close; set by whoever asked for the award.
    HatAwarded mHatAwardedDelegate;

    // What the award is for (the daily win screen: DailyMode).
    [[nodiscard]] virtual ClaimType GetClaimType() const { return ClaimType::DailyMode; }
    // The end of the claim: the base only runs mHatAwardedDelegate.
    virtual void ClosePopup();

    // OK: claims the single amount; logs "claim_" + claim name.
    void ButtonOK();
    // The doubled claim: a rewarded video "x2_" + claim name; logs "claimx2_" + claim name. The claim
    // runs when the video closes, doubled only when it rewarded (closed early: the single amount).
    void ButtonClaimX2();
    // Runs the claim sequence.
    void Claim(bool x2);
    // The same video as ButtonClaimX2, claiming (doubled) only on a reward; logs nothing.
    void ShowRewardAds();
    // Pulses the target counter, plays the game's counter effect when that is the target, a light tap,
    // and shows `count` on every TextMagicHat.
    void UpdateTextMagicHat(int count);

    // "daily_gift", "free_gift", "video_gift", "daily_mode", "reach_1000", "share"; anything else is
    // "free_gift".
    [[nodiscard]] static std::string GetClaimTypeNameString(ClaimType type);
    [[nodiscard]] static std::string GetClaimTypeNameString(int type);

    // Whether the claim sequence has begun (presses are ignored from then on).
    [[nodiscard]] bool claimStarted() const { return claimStarted_; }
    // A claim video was asked for and has not closed.
    [[nodiscard]] bool waitingForVideo() const { return waitingVideo_; }
    // The hats that have reached the target counter so far.
    [[nodiscard]] int hatsArrived() const { return hatsArrived_; }

    void Update() override;
    // The back key does not close it: the player answers it with its own buttons.
    bool OnBackKey() override { return true; }

  protected:
    // True when the hats were already added to the count before the claim (the message layout):
    // the claim then only shows them arriving.
    bool hatsCreditedBefore = false;
    // The game's plain counter is the target (rather than targetTextMagicHat).
    [[nodiscard]] bool TargetIsGameCounter() const;

  private:
    engine::Coroutine ClaimSequence(bool x2);
    engine::Coroutine FlyHat(engine::Ref<engine::GameObject> hat, engine::Vec3 to, float delay, int shown,
                             bool last);
    void RequestVideo(bool claimSingleWithoutReward);
    void VideoNotShown();
    [[nodiscard]] engine::Ref<engine::GameObject> TargetObject() const;

    bool claimStarted_ = false;
    bool waitingVideo_ = false;
    float videoSilence_ = 0.0f;
    int hatsArrived_ = 0;
    int hatsToArrive_ = 0;
};

}  // namespace blockhat

// The claim step of a hat award: the claim buttons, the doubled claim through a rewarded video, and the
// timed sequence that credits the hats and flies them one by one to a hat counter.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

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

    // ---- The daily mode's win screen ----
    // The gifts to pick from (each with a DailyModeGiftAnim), and the index picked (-1 before).
    std::vector<engine::Ref<engine::ui::Button>> giftButtons;
    int selectedButton = -1;
    // Seconds from the award pop-up's close to this screen's close step, and on to the extra-play offer.
    static constexpr float kAfterAwardSeconds = 0.5f;
    static constexpr float kOfferDelay = 0.5f;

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
    // Remembers the count on arrival and shows it in textNumHatCurrent.
    void Start() override;

    // Picks a gift of the win screen (ignored once one is picked): the others stop and stay, and the
    // prize, a draw of MagicHatMinRewardDaily..MagicHatMaxRewardDaily hats, goes through the award path
    // from the picked gift. A refused award (another award pop-up is open) lets the player pick again.
    void ButtonClickRewardNew(int index);
    // The in-place pick (ignored once a gift is picked): the other gifts dim, the picked one hops and
    // wobbles, the prize grows out of it onto this screen (hatGift, "x" + the hats in textNumHat), and
    // this screen's own OK and CLAIM X2 claim it, after which the close step runs. The gift layout
    // falls back on it when the award path refuses the prize (another award pop-up is open).
    void ButtonClickReward(int index);
    // The in-place prize has been revealed and waits for its claim.
    [[nodiscard]] bool revealedInPlace() const { return revealed_; }
    // Distances of the in-place pick, in world units (25, 50 and 100 points of the reference layout).
    static constexpr float kHopUp = 0.36f;
    static constexpr float kHopDown = 0.72f;
    static constexpr float kHatHop = 1.43f;
    // The win screen's end: the extra-play pop-up 0.5 s later when one can be earned, else the menu.
    void CloseDailyWinScreen();
    // The prize was asked for and accepted by the award path.
    [[nodiscard]] bool prizeRequested() const { return selectedButton >= 0; }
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
    engine::Coroutine RevealInPlace(int index);
    engine::Coroutine FlyHat(engine::Ref<engine::GameObject> hat, engine::Vec3 to, float delay, int shown,
                             bool last);
    void RequestVideo(bool claimSingleWithoutReward);
    void VideoNotShown();
    [[nodiscard]] engine::Ref<engine::GameObject> TargetObject() const;

    bool claimStarted_ = false;
    bool revealed_ = false;
    bool waitingVideo_ = false;
    float videoSilence_ = 0.0f;
    int hatsArrived_ = 0;
    int hatsToArrive_ = 0;
};

}  // namespace blockhat

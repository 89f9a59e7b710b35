// The hat-award pop-up: a gift flies in from where the award came from, the box opens, the player
// claims (or doubles the claim with a video), the hats fly to a counter and the box closes again.
#pragma once

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "rewards/CanvasGameOverWonDailyMode.h"
#include "services/app/HatAwardInputs.h"

namespace blockhat {

// Its class-wide inputs (claim type, forced auto-claim, hats, where the gift flies in from) are the
// award request's HatAwardInputs; HatAwardInputs::instance is the open award pop-up's object.
class CanvasAddMagicHat : public engine::Clonable<CanvasAddMagicHat, CanvasGameOverWonDailyMode> {
  public:
    // The open award pop-up (absent when none is open).
    static inline engine::Ref<CanvasAddMagicHat> instance;

    // Seconds of the fly-in, the wait before an automatic claim, and the button slides.
    static constexpr float kFlyInSeconds = 0.33f;
    static constexpr float kAutoClaimDelay = 0.5f;
    static constexpr float kButtonSlideSeconds = 0.3f;
    static constexpr float kPanelSlideSeconds = 0.2f;
    static constexpr float kBackgroundFadeIn = 1.0f;
    static constexpr float kBackgroundFadeOut = 0.5f;

    // The box, shown once the gift has flown in; its lid lifts off when it opens.
    engine::Ref<engine::GameObject> giftBox;
    engine::Ref<engine::GameObject> giftBoxLid;
    engine::Ref<engine::GameObject> imageChestHalo;
    engine::Ref<engine::GameObject> imageChestLight;
    // A burst of stars (its children) thrown when the box opens.
    engine::Ref<engine::GameObject> particle;
    // The dark full-screen picture behind the pop-up (a ui::Graphic), and its alpha once faded in.
    engine::Ref<engine::GameObject> spBackgroundBlack;
    // Dark enough that the screen below (its counters and buttons) does not read through.
    float backgroundAlpha = 0.94f;
    // The claim buttons' labels, which name the hats each claims (optional).
    engine::Ref<engine::ui::Text> textClaimOK;
    engine::Ref<engine::ui::Text> textClaimX2;
    // The small gift that flies in.
    engine::Ref<engine::GameObject> giftAnim;
    // The title ribbon: it springs up when the pop-up opens and shrinks away when it goes (optional).
    engine::Ref<engine::GameObject> titleRibbon;
    // The double-claim button's transition, kept while it is greyed out.
    engine::ui::Button::Transition transitionClaimX2 = engine::ui::Button::Transition::ColorTint;
    engine::Vec3 panelMagicHatPos;
    // The pop-up's own count panel stays hidden (the game's plain counter shows the count instead).
    bool panelMagicHatHide = false;

    [[nodiscard]] ClaimType GetClaimType() const override { return HatAwardInputs::claimType; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void DidShowPanelMain() override {}
    void ShowGiftProgress() override {}
    void HideGiftProgress() override {}

    // Called by the box's opening animation: the newBonus sound 0.1 s later.
    void PlaySoundOpenReward();
    // The claim buttons, or the automatic claim 0.5 s later (never for the daily gift).
    void ShowClaimButtons();
    // The claim is done: the box closes (tweens "ChestFrontClose", "ChestBackClose", "ChestHide",
    // "ChestHideScale"), the requester's follow-up runs, and DestroyMe follows the closing.
    void ClosePopup() override;
    // The box has closed: the background fades out, the game gets its hat back, the pop-up goes.
    void DestroyMe();

    // Whether the claim buttons are shown and at rest (a scripted player may press them).
    [[nodiscard]] bool claimButtonsReady() const;
    // The box has opened (PlaySoundOpenReward ran).
    [[nodiscard]] bool boxOpened() const { return boxOpened_; }
    [[nodiscard]] bool closing() const { return closing_; }
    // ShowClaimButtons ran (the buttons are offered, or the automatic claim is on its way).
    [[nodiscard]] bool claimOffered() const { return claimOffered_; }

  private:
    engine::Coroutine OpenBox();
    void SlideUpFromBelow(const engine::Ref<engine::ui::Button>& button, float delay);
    void RestoreGameAfterAward();

    ClaimType claimType_ = ClaimType::FreeGift;
    bool forceAutoClaim_ = false;
    bool gameOpenAtCreation_ = false;
    bool boxOpened_ = false;
    bool claimOffered_ = false;
    bool closing_ = false;
    bool destroying_ = false;
    engine::Vec3 lidClosedPos_;
    engine::Vec3 boxRestPos_;
};

}  // namespace blockhat

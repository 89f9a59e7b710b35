// The hat-award pop-up: a gift flies in from where the award came from, the box opens, the player
// claims (or doubles the claim with a video), the hats fly to a counter and the box closes again.
#include "rewards/CanvasAddMagicHat.h"

#include <fmt/format.h>

#include "core/GameController.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenTargets.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/WaitForCompletion.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "persistence/GameData.h"
#include "persistence/SaveLoad.h"
#include "rewards/RewardFeedback.h"
#include "rewards/TextMagicHat.h"
#include "services/AdsManager.h"
#include "services/app/GlobalServices.h"

namespace blockhat {
namespace {

// Where panels and buttons wait out of view: above and below the 27.4-unit-high view.
constexpr float kAboveView = 15.0f;
constexpr float kBelowView = -15.0f;

// Null covers both an absent object and one without a Graphic, so callers need a single test.
engine::ui::Graphic* GraphicOf(const engine::Ref<engine::GameObject>& object) {
    engine::GameObject* o = object.get();
    return o != nullptr ? o->GetComponent<engine::ui::Graphic>() : nullptr;
}

// An unassigned or destroyed part is skipped, which lets a layout leave out pieces of the pop-up.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.get()) o->SetActive(active);
}

// Tests the whole hierarchy, so a button under an inactive parent counts as not shown even if its
// own flag is on.
bool IsShown(const engine::Ref<engine::ui::Button>& button) {
    const engine::ui::Button* b = button.get();
    return b != nullptr && b->gameObject().activeInHierarchy();
}

}  // namespace

// Takes its own copy of the request's static inputs, hides each part until its step, and records
// rest positions while nothing has moved yet. GetClaimType() still reads the shared input at the
// time of the call, whereas claimType_ keeps the value seen here.
void CanvasAddMagicHat::Awake() {
    // 1. The frame's creation step (no slide: the pop-up stays in place and animates its own parts).
    CanvasGameOverWonDailyMode::Awake();
    instance = GetRef<CanvasAddMagicHat>();
    // Marks an award as open for the rest of the program; CanvasDailyReward holds back its own
    // gift until OnDestroy clears this.
    HatAwardInputs::instance = gameObject().GetRef();
    claimType_ = HatAwardInputs::claimType;
    forceAutoClaim_ = HatAwardInputs::forceAutoClaim;
    // Remembered because RestoreGameAfterAward may only hand back a game screen that was there to
    // be changed here.
    if (GameController* controller = GameController::instance.get()) {
        gameOpenAtCreation_ = true;
        // For these two claims the hats fly to the game's plain counter, so panelMagicHatHide
        // stops ShowClaimButtons from sliding in a second count. Whatever is switched on here must
        // be undone for the same claim type in RestoreGameAfterAward.
        if (claimType_ == ClaimType::Reach1000) {
            SetActive(panelMagicHat, false);
            controller->ShowHatAwardCounter(true);
            panelMagicHatHide = true;
        } else if (claimType_ == ClaimType::DailyGift && GameController::gameMode != GameMode::DoubleCross) {
            SetActive(panelMagicHat, false);
            controller->ShowHatAwardCounter(false);
            panelMagicHatHide = true;
        }
    }
    // Hidden for the other claim types too; for them ShowClaimButtons brings the panel in later.
    // Its place is read now because the slide starts by moving it out of view.
    SetActive(panelMagicHat, false);
    if (engine::GameObject* panel = panelMagicHat.get()) panelMagicHatPos = panel->transform().position();
    nHat = HatAwardInputs::numHatsRewarded;
    oldNumHat = GameData::GetSharedGamedata().numMagicHat;
    // Alpha drops to zero before the fade starts, so the dark picture does not flash at full
    // strength on the first frame.
    if (engine::ui::Graphic* background = GraphicOf(spBackgroundBlack)) {
        background->color.a = 0.0f;
        (void)engine::DOFade(*background, backgroundAlpha, kBackgroundFadeIn);
    }
    SetActive(giftBox, false);
    SetActive(giftAnim, false);
    SetActive(hatGift, false);
    SetActive(imageChestHalo, false);
    SetActive(imageChestLight, false);
    SetActive(particle, false);
    if (engine::ui::Button* b = buttonOK.get()) b->gameObject().SetActive(false);
    if (engine::ui::Button* b = buttonClaimX2.get()) b->gameObject().SetActive(false);
    // Read before OpenBox moves anything: ClosePopup returns the lid to this place and sinks the
    // box one unit below its own.
    if (engine::GameObject* lid = giftBoxLid.get()) lidClosedPos_ = lid->transform().localPosition;
    if (engine::GameObject* box = giftBox.get()) boxRestPos_ = box->transform().localPosition;
}

// The base Start runs first so that it records the old count before the message layout adds to it.
// The rest sets the labels and starts the fly-in, which leads to OpenBox.
void CanvasAddMagicHat::Start() {
    CanvasGameOverWonDailyMode::Start();
    // 2. The message layout gives the hats at once.
    if (engine::ui::Text* message = textMessage.get()) {
        message->text = nHat < 2 ? fmt::format("You received {} Magic Hat!", nHat)
                                 : fmt::format("You received {} Magic Hats!", nHat);
        // The hats are credited and saved here instead of at the claim. hatsCreditedBefore tells
        // ClaimSequence not to add them again and not to double them: with 10 hats and an award of
        // 2 the count is 12 from now on.
        GameData::GetSharedGamedata().numMagicHat += nHat;
        SaveLoad::SaveGame();
        hatsCreditedBefore = true;
        TextMagicHat::UpdateAllInstances(GameData::GetSharedGamedata().numMagicHat);
    }
    if (engine::ui::Text* number = textNumHat.get()) number->text = fmt::format("x{}", nHat);
    // Each claim button says what it gives, in the hat's own "x" form.
    if (engine::ui::Text* label = textClaimOK.get()) label->text = fmt::format("CLAIM x{}", nHat);
    // Only the label is doubled, for example "CLAIM x3" beside "CLAIM x6"; nHat itself changes in
    // ClaimSequence once the doubled claim is granted.
    if (engine::ui::Text* label = textClaimX2.get()) label->text = fmt::format("CLAIM x{}", nHat * 2);
    if (engine::GameObject* ribbon = titleRibbon.get()) {
        ribbon->transform().localScale = {0.0f, 0.0f, 1.0f};
        (void)engine::DOScale(ribbon->transform(), 1.0f, 0.35f).SetEase(engine::Ease::OutBack).SetDelay(0.1f);
    }
    // The gift flies from where the award came from to the middle, growing to its own size.
    engine::GameObject* gift = giftAnim.get();
    // A layout without the flying gift goes straight to the box, so the claim is still reached.
    if (gift == nullptr) {
        StartCoroutine(OpenBox());
        return;
    }
    engine::Transform& t = gift->transform();
    // Must be read before the start scale overwrites it, or the gift would have no size to grow
    // back to.
    const engine::Vec3 normalScale = t.localScale;
    engine::Vec3 from = HatAwardInputs::giftAnimStartPos;
    // Only x and y of the source count; the flight stays in the plane of its end point, the
    // origin.
    from.z = 0.0f;
    t.SetPosition(from);
    t.localScale = HatAwardInputs::giftAnimStartScale;
    gift->SetActive(true);
    (void)engine::DOScale(t, normalScale, kFlyInSeconds);
    // The callback holds a Ref instead of this, since the pop-up may be destroyed during the
    // flight; get() then gives null and nothing more happens.
    auto self = GetRef<CanvasAddMagicHat>();
    engine::DOMove(t, engine::Vec3::Zero(), kFlyInSeconds).SetEase(engine::Ease::OutQuad).OnComplete([self] {
        CanvasAddMagicHat* me = self.get();
        if (me == nullptr) return;
        SetActive(me->giftAnim, false);
        SetActive(me->giftBox, true);
        me->StartCoroutine(me->OpenBox());
    });
}

// Waits for the landing, the shake and the rising hat in turn, while the lid and the lights
// animate alongside. Each part is optional, and the steps go on to ShowClaimButtons without the
// missing ones.
engine::Coroutine CanvasAddMagicHat::OpenBox() {
    // 3. The box lands with a bounce, shakes, and its lid pops off in a burst of light.
    engine::GameObject* box = giftBox.get();
    if (box != nullptr) {
        box->SetActive(true);
        engine::Transform& t = box->transform();
        t.localScale = {0.6f, 0.6f, 1.0f};
        co_await engine::DOScale(t, 1.0f, 0.3f).SetEase(engine::Ease::OutBack);
        // Tested again because the box may have gone during the 0.3 s wait above.
        if (giftBox) co_await engine::DOPunchRotation(giftBox->transform(), 10.0f, 0.45f, 8, 0.6f);
    }
    PlaySoundOpenReward();
    if (engine::GameObject* lid = giftBoxLid.get()) {
        engine::Transform& t = lid->transform();
        (void)engine::DOLocalMove(t, lidClosedPos_ + engine::Vec3(-2.2f, 2.0f, 0.0f), 0.3f)
            .SetEase(engine::Ease::OutQuad);
        (void)engine::DOLocalRotate(t, 32.0f, 0.3f).SetEase(engine::Ease::OutQuad);
    }
    for (const auto& glow : {imageChestHalo, imageChestLight}) {
        if (engine::GameObject* o = glow.get()) {
            o->SetActive(true);
            o->transform().localScale = {0.2f, 0.2f, 1.0f};
            (void)engine::DOScale(o->transform(), 1.0f, 0.4f).SetEase(engine::Ease::OutBack);
            if (auto* g = o->GetComponent<engine::ui::Graphic>()) {
                // The alpha set in the layout is the fade's target, so it is read before being
                // zeroed; a half-transparent halo returns to half, not to full.
                const float alpha = g->color.a;
                g->color.a = 0.0f;
                (void)engine::DOFade(*g, alpha, 0.3f);
            }
        }
    }
    // The halo turns slowly for as long as the box is open.
    if (engine::GameObject* halo = imageChestHalo.get())
        (void)engine::DOLocalRotate(halo->transform(), -360.0f, 8.0f)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Incremental);
    // The awarded hat rises out of the box.
    if (engine::GameObject* hat = hatGift.get()) {
        PlayRewardSound("newMagicHat");
        engine::Transform& t = hat->transform();
        // The hat starts two units below its layout place and small, and is switched on only
        // afterwards so it is not seen at rest first.
        const engine::Vec3 rest = t.localPosition;
        t.localPosition = rest - engine::Vec3(0.0f, 2.0f, 0.0f);
        t.localScale = {0.2f, 0.2f, 1.0f};
        hat->SetActive(true);
        (void)engine::DOLocalMove(t, rest, 0.35f).SetEase(engine::Ease::OutBack);
        // Move and scale both last 0.35 s, so waiting for the scale covers the rise as well. The
        // breathing loop started next has no end of its own; ClaimSequence kills it through the
        // "HatScale" id.
        co_await engine::DOScale(t, 1.0f, 0.35f).SetEase(engine::Ease::OutBack);
        // The hat breathes while it waits to be claimed.
        if (hatGift)
            (void)engine::DOScale(hatGift->transform(), 1.06f, 0.6f)
                .SetEase(engine::Ease::InOutSine)
                .SetLoops(-1, engine::LoopType::Yoyo)
                .SetId(std::string("HatScale"));
    }
    ShowClaimButtons();
}

void CanvasAddMagicHat::PlaySoundOpenReward() {
    // Set at once, although the sound follows 0.1 s later.
    boxOpened_ = true;
    Invoke(
        "PlayOpenRewardSound", [] { PlayRewardSound("newBonus"); }, 0.1f);
}

// Ends in one of two ways: an automatic single claim with no buttons, or both buttons sliding in.
// With the buttons, nothing is claimed until the player presses one.
void CanvasAddMagicHat::ShowClaimButtons() {
    // 4.
    claimOffered_ = true;
    if (engine::GameObject* stars = particle.get()) PlayStarBurst(*stars, 4.0f, 0.7f);
    if (engine::ui::Text* number = textNumHat.get()) number->text = fmt::format("x{}", nHat);
    if (!panelMagicHatHide) {
        if (engine::GameObject* panel = panelMagicHat.get()) {
            panel->SetActive(true);
            engine::Transform& t = panel->transform();
            // Moved above the view with x and z kept, so only y has to travel back to the place
            // saved in Awake.
            t.SetPosition({panelMagicHatPos.x, kAboveView, panelMagicHatPos.z});
            (void)engine::DOMoveY(t, panelMagicHatPos.y, kPanelSlideSeconds);
        }
    }
    // The request can force the automatic claim even when the player's setting is off; the daily
    // gift ignores both and waits for a press.
    const bool autoClaim = forceAutoClaim_ || AutoClaimSettingOn();
    if (claimType_ != ClaimType::DailyGift && autoClaim) {
        auto self = GetRef<CanvasAddMagicHat>();
        Invoke(
            "AutoClaim",
            [self] {
                if (CanvasAddMagicHat* me = self.get()) me->Claim(false);
            },
            kAutoClaimDelay);
        // Leaves before the buttons are switched on, so no press can compete with the pending
        // claim.
        return;
    }
    if (engine::ui::Button* x2 = buttonClaimX2.get()) {
        x2->gameObject().SetActive(true);
        SlideUpFromBelow(buttonClaimX2, 0.0f);
        const AdsManager* ads = AdsManager::instance;
        if (ads == nullptr || !ads->IsRewardAdsLoaded()) {
            // Saved before the grey effect is applied, because Update hands this value back when a
            // video becomes ready.
            transitionClaimX2 = x2->transition;
            GlobalServices::DisableButtonWithGrayEffect(*x2);
        }
    }
    if (engine::ui::Button* ok = buttonOK.get()) {
        ok->gameObject().SetActive(true);
        // Delayed by one slide length: the double claim arrives at 0.3 s and this button at 0.6 s.
        SlideUpFromBelow(buttonOK, kButtonSlideSeconds);
    }
}

// The button's current position is taken as its resting place, so call this while it is at rest. A
// call in mid-slide would make the halfway point the new end.
void CanvasAddMagicHat::SlideUpFromBelow(const engine::Ref<engine::ui::Button>& button, float delay) {
    engine::ui::Button* b = button.get();
    if (b == nullptr) return;
    engine::Transform& t = b->transform();
    const engine::Vec3 rest = t.position();
    t.SetPosition({rest.x, kBelowView, rest.z});
    (void)engine::DOMoveY(t, rest.y, kButtonSlideSeconds).SetEase(engine::Ease::Linear).SetDelay(delay);
}

void CanvasAddMagicHat::Update() {
    CanvasGameOverWonDailyMode::Update();
    // 5. The greyed double claim wakes up as soon as a video is ready; meanwhile it asks for one.
    engine::ui::Button* x2 = buttonClaimX2.get();
    // Passes only for a visible double claim that is greyed out with no claim begun, so the code
    // below runs just while a video is missing.
    if (x2 == nullptr || !IsShown(buttonClaimX2) || x2->interactable() || claimStarted()) return;
    AdsManager* ads = AdsManager::instance;
    if (ads != nullptr && ads->IsRewardAdsLoaded()) {
        GlobalServices::EnableButton(*x2, transitionClaimX2);
        return;
    }
    const GlobalServices* services = GlobalServices::shareInstance.get();
    // Without services, or without a reachability check installed, the device counts as online and
    // the request is still made.
    const bool online = services == nullptr || !services->internetReachable || services->internetReachable();
    if (ads != nullptr && online) ads->RequestRewardAds();
}

// Looks at the OK button alone, since its slide starts later and ends last; once it rests, the
// double claim has arrived too.
bool CanvasAddMagicHat::claimButtonsReady() const {
    if (claimStarted() || closing_ || waitingForVideo()) return false;
    const engine::ui::Button* ok = buttonOK.get();
    if (ok == nullptr || !ok->gameObject().activeInHierarchy() || !ok->interactable()) return false;
    return !engine::Tweens::IsTweening(&ok->transform());
}

// The lid shuts in 0.25 s, then the box sinks and shrinks for 0.3 s, and DestroyMe follows at
// about 0.55 s. A repeated call returns early, so the closing and the follow-up are not started
// twice.
void CanvasAddMagicHat::ClosePopup() {
    // 7.
    if (closing_) return;
    closing_ = true;
    SetActive(particle, false);
    SetActive(imageChestLight, false);
    auto self = GetRef<CanvasAddMagicHat>();
    const auto destroyMe = [self] {
        if (CanvasAddMagicHat* me = self.get()) me->DestroyMe();
    };
    engine::GameObject* box = giftBox.get();
    engine::GameObject* lid = giftBoxLid.get();
    if (lid != nullptr) {
        engine::Transform& t = lid->transform();
        // Stops any opening move still running on the lid, which would otherwise pull against the
        // closing one.
        engine::DOKill(t);
        (void)engine::DOLocalMove(t, lidClosedPos_, 0.25f)
            .SetEase(engine::Ease::InQuad)
            .SetId(std::string("ChestFrontClose"));
        (void)engine::DOLocalRotate(t, 0.0f, 0.25f).SetEase(engine::Ease::InQuad);
    }
    if (engine::ui::Graphic* halo = GraphicOf(imageChestHalo)) {
        (void)engine::DOFade(*halo, 0.0f, 0.25f).SetId(std::string("ChestBackClose"));
    }
    if (box != nullptr && box->activeInHierarchy()) {
        engine::Transform& t = box->transform();
        (void)engine::DOLocalMove(t, boxRestPos_ - engine::Vec3(0.0f, 1.0f, 0.0f), 0.3f)
            .SetDelay(0.25f)
            .SetEase(engine::Ease::InQuad)
            .SetId(std::string("ChestHide"));
        // The callback hangs on this tween, which ends the closing animation; without it the
        // pop-up would stay. An inactive box takes the other branch.
        engine::DOScale(t, 0.0f, 0.3f)
            .SetDelay(0.25f)
            .SetEase(engine::Ease::InBack)
            .SetId(std::string("ChestHideScale"))
            .OnComplete(destroyMe);
    } else {
        // No box on screen (it never opened): nothing to close, go at once.
        Invoke("DestroyMe", destroyMe, 0.0f);
    }
    // Runs the requester's follow-up while the box is still closing. HatAwardInputs::instance is
    // still set then, so the follow-up must not expect to open another award at once.
    CanvasGameOverWonDailyMode::ClosePopup();
}

// Fades the background and then hands back the game screen and hides the pop-up. Without a
// background there is nothing to wait for, so both happen immediately.
void CanvasAddMagicHat::DestroyMe() {
    // 8.
    if (destroying_) return;
    destroying_ = true;
    engine::ui::Graphic* background = GraphicOf(spBackgroundBlack);
    if (background == nullptr) {
        RestoreGameAfterAward();
        HidePanelMain();
        return;
    }
    // The panel's 0.2 s and the ribbon's 0.25 s both fit inside the 0.5 s background fade that
    // ends the pop-up.
    if (engine::GameObject* panel = panelMagicHat.get(); panel != nullptr && panel->activeSelf())
        (void)engine::DOMoveY(panel->transform(), kAboveView, kPanelSlideSeconds);
    if (engine::GameObject* ribbon = titleRibbon.get())
        (void)engine::DOScale(ribbon->transform(), 0.0f, 0.25f).SetEase(engine::Ease::InBack);
    // The fade-in lasts a full second and may still be running after a quick claim; two fades
    // would fight over the same alpha.
    engine::DOKill(*background);
    auto self = GetRef<CanvasAddMagicHat>();
    engine::DOFade(*background, 0.0f, kBackgroundFadeOut).OnComplete([self] {
        CanvasAddMagicHat* me = self.get();
        if (me == nullptr) return;
        me->RestoreGameAfterAward();
        me->DidHidePanelMain();
    });
}

// Mirrors the claim-type cases in Awake: a checkpoint award ends with FinishCheckpointAward, a
// daily gift with HideHatAwardCounter. Change both places together.
void CanvasAddMagicHat::RestoreGameAfterAward() {
    GameController* controller = GameController::instance.get();
    if (controller == nullptr || !gameOpenAtCreation_) return;
    if (claimType_ == ClaimType::Reach1000) {
        controller->FinishCheckpointAward();
    } else if (claimType_ == ClaimType::DailyGift && GameController::gameMode != GameMode::DoubleCross) {
        controller->HideHatAwardCounter();
    }
    // Done for the other claim types as well, since the saved count may have changed while the
    // pop-up covered the game.
    controller->UpdateNumMagicHatText();
}

void CanvasAddMagicHat::OnDestroy() {
    // Clears the static only if it points here or at something already gone, so a newer pop-up
    // keeps its registration.
    if (instance.get() == this || !instance) instance.reset();
    // Emptying this is what lets CanvasDailyReward continue its wait or accept its close button.
    if (HatAwardInputs::instance.get() == &gameObject()) HatAwardInputs::instance.reset();
    CanvasGameOverWonDailyMode::OnDestroy();
}

}  // namespace blockhat

// The claim step of a hat award: the claim buttons, the doubled claim through a rewarded video, and the
// timed sequence that credits the hats and flies them one by one to a hat counter.
#include "rewards/CanvasGameOverWonDailyMode.h"

#include <fmt/format.h>

#include <optional>

#include "core/GameController.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenTargets.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/WaitForCompletion.h"
#include "persistence/GameData.h"
#include "persistence/SaveLoad.h"
#include "rewards/CanvasAddMagicHat.h"
#include "rewards/CanvasWatchAdsMoreDaily.h"
#include "rewards/DailyModeButton.h"
#include "rewards/DailyModeGiftAnim.h"
#include "rewards/RewardClock.h"
#include "rewards/RewardFeedback.h"
#include "services/AdsManager.h"
#include "services/FirebaseRemoteConfig.h"
#include "services/FirebaseTracker.h"
#include "services/VersionConfig.h"
#include "services/app/GlobalServices.h"

namespace blockhat {
namespace {

// How long a requested video may stay silent (not viewing) before it counts as not shown.
constexpr float kVideoSilenceSeconds = 1.0f;
// How far the flying hats swing out to the side of their straight path.
constexpr float kFlightBend = 2.5f;

// Searches direct children only and returns the first match; a deeper object of the same name is
// not found.
engine::GameObject* ChildNamed(const engine::Ref<engine::GameObject>& parent, std::string_view name) {
    engine::GameObject* p = parent.get();
    if (p == nullptr) return nullptr;
    for (std::size_t i = 0; i < p->transform().childCount(); ++i) {
        engine::GameObject& child = p->transform().GetChild(i).gameObject();
        if (child.name() == name) return &child;
    }
    return nullptr;
}

// Switches the button's whole object, so its label goes with it; an unassigned button is skipped.
void SetShown(const engine::Ref<engine::ui::Button>& button, bool shown) {
    if (engine::ui::Button* b = button.get()) b->gameObject().SetActive(shown);
}

}  // namespace

std::string CanvasGameOverWonDailyMode::GetClaimTypeNameString(ClaimType type) {
    return GetClaimTypeNameString(static_cast<int>(type));
}

// Share serves as the upper limit, so a claim type placed after it in the enum would be reported
// as "free_gift" until this test is extended.
std::string CanvasGameOverWonDailyMode::GetClaimTypeNameString(int type) {
    if (type < 0 || type > static_cast<int>(ClaimType::Share)) return "free_gift";
    return std::string(ClaimName(static_cast<ClaimType>(type)));
}

void CanvasGameOverWonDailyMode::ClosePopup() {
    if (mHatAwardedDelegate) {
        // Run once: the requester's follow-up must not repeat.
        HatAwarded awarded = std::move(mHatAwardedDelegate);
        // Moving alone need not leave the member empty, so it is cleared before the call. A
        // follow-up that leads back here then finds nothing to run.
        mHatAwardedDelegate = nullptr;
        awarded();
    }
}

void CanvasGameOverWonDailyMode::Start() {
    CanvasGame::Start();
    oldNumHat = GameData::GetSharedGamedata().numMagicHat;
    if (engine::ui::Text* t = textNumHatCurrent.get()) t->text = fmt::format(" x {}", oldNumHat);
}

// Tries to hand the prize to a separate award pop-up and falls back to revealing it on this
// screen. selectedButton is negative until a gift is taken, and the first test makes later presses
// do nothing.
void CanvasGameOverWonDailyMode::ButtonClickRewardNew(int index) {
    if (selectedButton >= 0 || index < 0 || static_cast<std::size_t>(index) >= giftButtons.size()) return;
    engine::ui::Button* picked = giftButtons[static_cast<std::size_t>(index)].get();
    GlobalServices* services = GlobalServices::shareInstance.get();
    if (picked == nullptr || services == nullptr) return;
    // Belongs to the separate pop-up only; the in-place reveal makes its own draw in RevealInPlace
    // and this number is dropped.
    const int hats = DrawHatsInclusive(FirebaseRemoteConfig::magicHatMinRewardDaily,
                                       FirebaseRemoteConfig::magicHatMaxRewardDaily);
    // Position and scale are read while the button is still in place; the award's gift starts its
    // flight from there.
    const engine::Vec3 from = picked->transform().position();
    const float scale = picked->transform().localScale.x;
    engine::Ref<engine::GameObject> award =
        services->ShowCanvasReceivedMagicHatsCanX2(hats, from, scale, ClaimType::DailyMode, false);
    CanvasAddMagicHat* popup = award ? award->GetComponent<CanvasAddMagicHat>() : nullptr;
    if (popup == nullptr) {
        if (hatGift && buttonOK) {
            // Another award pop-up is open: the prize is revealed and claimed on this screen instead.
            engine::Log::Debug("the daily prize is revealed in place");
            // ButtonClickReward sets selectedButton itself and would return early if it were
            // already set, so it must still be negative here.
            ButtonClickReward(index);
        } else {
            engine::Log::Debug("the daily prize could not be awarded now; the gifts stay to pick");
        }
        return;
    }
    // Locked only after the award has opened. Setting it earlier would leave the player without a
    // prize and unable to pick again if the award failed.
    selectedButton = index;
    PlayRewardSound("decide");
    for (std::size_t i = 0; i < giftButtons.size(); ++i) {
        engine::ui::Button* b = giftButtons[i].get();
        if (b == nullptr) continue;
        b->SetInteractable(false);
        if (auto* anim = b->gameObject().GetComponent<DailyModeGiftAnim>()) anim->StopAnim();
        // The picked gift disappears because the pop-up's own flying gift takes over from the same
        // spot; the others stay visible but cannot be pressed.
        if (static_cast<int>(i) == index) b->gameObject().SetActive(false);
    }
    engine::Log::Debug(fmt::format("daily prize: gift {} holds {} hats", index + 1, hats));
    auto self = GetRef<CanvasGameOverWonDailyMode>();
    // Hung on the award pop-up, whose closing starts this screen's closing. The Ref is tested
    // twice, since this screen may vanish before the award closes or during the delay after it.
    popup->mHatAwardedDelegate = [self] {
        CanvasGameOverWonDailyMode* me = self.get();
        if (me == nullptr) return;
        me->Invoke(
            "CloseDailyWinScreen",
            [self] {
                if (CanvasGameOverWonDailyMode* again = self.get()) again->CloseDailyWinScreen();
            },
            kAfterAwardSeconds);
    };
}

// The in-place version of the pick: this screen shows the prize and runs the claim itself, so the
// follow-up goes into its own mHatAwardedDelegate.
void CanvasGameOverWonDailyMode::ButtonClickReward(int index) {
    if (selectedButton >= 0 || index < 0 || static_cast<std::size_t>(index) >= giftButtons.size()) return;
    // Tested before selectedButton is set, so a press on an empty slot leaves the other gifts
    // available.
    if (!giftButtons[static_cast<std::size_t>(index)]) return;
    selectedButton = index;
    PlayRewardSound("decide");
    for (std::size_t i = 0; i < giftButtons.size(); ++i) {
        engine::ui::Button* b = giftButtons[i].get();
        if (b == nullptr) continue;
        if (auto* anim = b->gameObject().GetComponent<DailyModeGiftAnim>()) anim->StopAnim();
        // The picked gift keeps its normal look, as RevealInPlace animates it next.
        if (static_cast<int>(i) == index) continue;
        // Dimmed and still: the same picture in every button state.
        b->transition = engine::ui::Button::Transition::None;
        // Comes after the transition is switched off, so that disabling the button does not bring
        // in a disabled look on top of the dimming.
        b->SetInteractable(false);
        for (engine::ui::Image* image : b->gameObject().GetComponentsInChildren<engine::ui::Image>(false))
            image->color.a = 100.0f / 255.0f;
    }
    // The claim ends with this screen's close step, half a second after the hats have landed.
    auto self = GetRef<CanvasGameOverWonDailyMode>();
    // ClaimSequence ends in ClosePopup, which runs this and so leads to CloseDailyWinScreen.
    mHatAwardedDelegate = [self] {
        if (CanvasGameOverWonDailyMode* me = self.get())
            me->Invoke(
                "CloseDailyWinScreen",
                [self] {
                    if (CanvasGameOverWonDailyMode* again = self.get()) again->CloseDailyWinScreen();
                },
                kAfterAwardSeconds);
    };
    StartCoroutine(RevealInPlace(index));
}

// Plays the hop, draws the prize, lets the hat grow out of the gift and then offers the claim.
// References are looked up again after each wait because objects may go while the coroutine is
// suspended.
engine::Coroutine CanvasGameOverWonDailyMode::RevealInPlace(int index) {
    const engine::Ref<engine::ui::Button> pickedRef = giftButtons[static_cast<std::size_t>(index)];
    // 1. The picked gift hops and wobbles.
    if (engine::ui::Button* picked = pickedRef.get()) {
        engine::Transform& t = picked->transform();
        // Both hop steps are computed from this one height, so the gift ends at restY + kHopUp -
        // kHopDown whatever the first step reached.
        const float restY = t.localPosition.y;
        engine::SequenceHandle hop = engine::Tweens::Sequence();
        hop.Append(engine::DOLocalMoveY(t, restY + kHopUp, 0.2f))
            .Append(engine::DOLocalMoveY(t, restY + kHopUp - kHopDown, 0.3f))
            .Append(engine::DOLocalRotate(t, -30.0f, 0.1f))
            .Append(engine::DOLocalRotate(t, 30.0f, 0.2f))
            .Append(engine::DOLocalRotate(t, 0.0f, 0.1f))
            .AppendInterval(0.2f)
            .SetTarget(engine::TweenTargetOf(t));
        // The steps add up to 1.1 s: 0.2 up, 0.3 down, 0.4 of wobble and a 0.2 pause.
        co_await hop;
    }
    // 2. The prize.
    nHat = DrawHatsInclusive(FirebaseRemoteConfig::magicHatMinRewardDaily,
                             FirebaseRemoteConfig::magicHatMaxRewardDaily);
    // nHat now holds the prize that ClaimSequence will credit and, if asked, double.
    engine::Log::Debug(fmt::format("daily prize in place: gift {} holds {} hats", index + 1, nHat));
    if (engine::ui::Text* number = textNumHat.get()) {
        number->text = fmt::format("x{}", nHat);
        number->gameObject().SetActive(true);
    }
    if (engine::ui::Text* message = textMessage.get()) message->gameObject().SetActive(false);
    if (engine::ui::Button* picked = pickedRef.get()) {
        picked->SetInteractable(false);
        // Hidden but not destroyed, so its position can still be read below as the hat's starting
        // point.
        picked->gameObject().SetActive(false);
    }
    // 3. The hat grows out of the gift, hops, and settles in its place.
    if (engine::GameObject* gift = hatGift.get()) {
        engine::Transform& t = gift->transform();
        // The layout place is saved before the hat is moved onto the gift; the last step of the
        // hop brings it back here.
        const engine::Vec3 place = t.position();
        if (engine::ui::Button* picked = pickedRef.get()) t.SetPosition(picked->transform().position());
        // Zero size before the object is switched on, so the hat is not seen at full size on top
        // of the gift.
        t.localScale = {0.0f, 0.0f, 1.0f};
        gift->SetActive(true);
        co_await engine::DOScale(t, 1.0f, 0.4f).SetEase(engine::Ease::OutBack);
        // Read after the move to the gift, so the hop rises and falls around the gift's height and
        // not around the final place.
        const float y = t.position().y;
        engine::SequenceHandle hop = engine::Tweens::Sequence();
        hop.Append(engine::DOMoveY(t, y + kHatHop, 0.2f))
            .Append(engine::DOMoveY(t, y, 0.2f))
            .AppendInterval(0.5f)
            .Append(engine::DOMove(t, place, 0.2f).SetEase(engine::Ease::InBack))
            .SetTarget(engine::TweenTargetOf(t));
        co_await hop;
    }
    PlayRewardSound("newMagicHat");
    // 4. The claim buttons of this screen.
    SetShown(buttonOK, true);
    // Both buttons appear only now, when nHat is known; an earlier press would have claimed
    // whatever it held before.
    SetShown(buttonClaimX2, true);
    if (engine::ui::Button* x2 = buttonClaimX2.get()) {
        const AdsManager* ads = AdsManager::instance;
        if (ads == nullptr || !ads->IsRewardAdsLoaded()) x2->SetGreyLook();
    }
    // Set last, so Update starts managing the doubled button only after it is on screen.
    revealed_ = true;
}

// Goes to the main menu when no further daily play can be had; otherwise the screen stays and an
// extra play is offered after kOfferDelay.
void CanvasGameOverWonDailyMode::CloseDailyWinScreen() {
    if (!DailyModeButton::CanGetMoreDailyMode()) {
        ChangeSceneTo(VersionConfig::SCENE_MAIN_MENU_NAME);
        return;
    }
    Invoke(
        "OfferExtraPlay", [] { (void)CanvasWatchAdsMoreDaily::Open(false); }, kOfferDelay);
}

// Ignored once a claim runs or while a video is awaited, so a second press neither logs nor claims
// again.
void CanvasGameOverWonDailyMode::ButtonOK() {
    if (claimStarted_ || waitingVideo_) return;
    FirebaseTracker::LogEvent(
        std::optional<std::string>(fmt::format("claim_{}", GetClaimTypeNameString(GetClaimType()))));
    Claim(false);
}

// Passing true means a video closed without its reward still gives the single amount, so pressing
// this never costs the player the hats.
void CanvasGameOverWonDailyMode::ButtonClaimX2() {
    if (claimStarted_ || waitingVideo_) return;
    FirebaseTracker::LogEvent(
        std::optional<std::string>(fmt::format("claimx2_{}", GetClaimTypeNameString(GetClaimType()))));
    RequestVideo(true);
}

// Unlike ButtonClaimX2, a video without its reward claims nothing here and the buttons remain for
// another choice.
void CanvasGameOverWonDailyMode::ShowRewardAds() {
    if (claimStarted_ || waitingVideo_) return;
    RequestVideo(false);
}

// Starts the wait for a video. It ends either in the callback below or, if the video stays silent,
// in Update through VideoNotShown.
void CanvasGameOverWonDailyMode::RequestVideo(bool claimSingleWithoutReward) {
    AdsManager* ads = AdsManager::instance;
    if (ads == nullptr || !ads->IsRewardAdsLoaded()) {
        VideoNotShown();
        return;
    }
    // Both are set before the video is requested. If the callback ran inside that call, setting
    // the flag afterwards would leave it on with nothing left to clear it.
    waitingVideo_ = true;
    videoSilence_ = 0.0f;
    auto self = GetRef<CanvasGameOverWonDailyMode>();
    ads->ShowRewardAds(fmt::format("x2_{}", GetClaimTypeNameString(GetClaimType())),
                       [self, claimSingleWithoutReward](bool rewarded) {
                           CanvasGameOverWonDailyMode* me = self.get();
                           if (me == nullptr) return;
                           // The wait is over whatever the result, so this comes before the
                           // choice; with no reward and no single claim the buttons simply work
                           // again.
                           me->waitingVideo_ = false;
                           if (rewarded)
                               me->Claim(true);
                           else if (claimSingleWithoutReward)
                               me->Claim(false);
                       });
}

// Reached when no video was loaded and when a requested one stayed silent too long. It ends the
// wait without claiming.
void CanvasGameOverWonDailyMode::VideoNotShown() {
    // The buttons stay: the player can still take the single amount, and the doubled one greys out until
    // a video is ready again.
    engine::Log::Debug("the claim video could not be shown");
    waitingVideo_ = false;
    if (engine::ui::Button* b = buttonClaimX2.get()) {
        // A button that is hidden or already disabled is left alone, so the grey look is not
        // applied twice.
        if (b->gameObject().activeSelf() && b->interactable()) b->SetGreyLook();
    }
}

// Does two separate jobs: it keeps the in-place doubled button in step with the loaded video, and
// it watches a requested video for silence.
void CanvasGameOverWonDailyMode::Update() {
    // The in-place claim's doubled button is usable exactly while a video is ready.
    if (revealed_ && !claimStarted_ && !waitingVideo_) {
        if (engine::ui::Button* x2 = buttonClaimX2.get(); x2 != nullptr && x2->gameObject().activeSelf()) {
            const AdsManager* ads = AdsManager::instance;
            const bool loaded = ads != nullptr && ads->IsRewardAdsLoaded();
            // The look changes only when it disagrees with the loaded state, not on each frame.
            if (loaded && !x2->interactable())
                x2->SetNormalLook(engine::ui::Button::Transition::SpriteSwap);
            else if (!loaded && x2->interactable())
                x2->SetGreyLook();
        }
    }
    if (!waitingVideo_) return;
    // A video that failed to show never calls back; its viewing flag drops without a close.
    const AdsManager* ads = AdsManager::instance;
    // No ads manager counts as silence too, so the wait cannot last forever without one.
    if (ads == nullptr || !ads->isViewingRewardAd) {
        videoSilence_ += engine::Time::unscaledDeltaTime();
        // The full second must be unbroken. For example 0.6 s of silence, then viewing, then 0.5 s
        // more does not trigger it, since viewing resets the sum.
        if (videoSilence_ >= kVideoSilenceSeconds) VideoNotShown();
    } else {
        videoSilence_ = 0.0f;
    }
}

// The way into ClaimSequence for buttons, videos and the automatic claim. The flag is raised
// before the coroutine starts and is not lowered here, so one screen claims at most once.
void CanvasGameOverWonDailyMode::Claim(bool x2) {
    if (claimStarted_) return;
    claimStarted_ = true;
    StartCoroutine(ClaimSequence(x2));
}

// True only for checkpoint and daily gifts, with the game open, its plain counter present and a
// mode other than DailyMode or DoubleCross. TargetObject and the star burst both rely on this
// answer.
bool CanvasGameOverWonDailyMode::TargetIsGameCounter() const {
    const GameController* controller = GameController::instance.get();
    if (controller == nullptr || !controller->textNumMagicHatSimple) return false;
    const GameMode mode = GameController::gameMode;
    if (mode == GameMode::DailyMode || mode == GameMode::DoubleCross) return false;
    const ClaimType type = GetClaimType();
    return type == ClaimType::Reach1000 || type == ClaimType::DailyGift;
}

engine::Ref<engine::GameObject> CanvasGameOverWonDailyMode::TargetObject() const {
    if (TargetIsGameCounter()) {
        // The instance needs no test of its own because TargetIsGameCounter has just found it.
        if (engine::ui::Text* t = GameController::instance->textNumMagicHatSimple.get())
            return t->gameObject().GetRef();
    }
    // Used for the remaining claims; with no counter here either, the empty result sends the hats
    // to the origin.
    if (TextMagicHat* counter = targetTextMagicHat.get()) return counter->gameObject().GetRef();
    return {};
}

// Credits and saves first and animates afterwards, so hats are not lost if the screen goes during
// the flight. With 10 hats and a doubled award of 3, nHat becomes 6, 16 is saved at once and the
// counters climb from 11 to 16.
engine::Coroutine CanvasGameOverWonDailyMode::ClaimSequence(bool x2) {
    // 1. Credit the hats.
    (void)engine::Tweens::KillById(engine::TweenId(std::string("HatScale")));
    GameData& data = GameData::GetSharedGamedata();
    if (x2 && hatsCreditedBefore) x2 = false;  // hats already given cannot be doubled afterwards
    int start = data.numMagicHat;
    // The breathing loop killed above can stop at any size up to 1.06, so the scale is put back to
    // one.
    if (engine::GameObject* gift = hatGift.get()) gift->transform().localScale = engine::Vec3::One();
    SetShown(buttonOK, false);
    SetShown(buttonClaimX2, false);
    // Doubled before the credit, because the saved count, the label and the number of flying hats
    // all follow from nHat.
    if (x2) nHat *= 2;
    if (hatsCreditedBefore) {
        start = data.numMagicHat - nHat;
    } else {
        data.numMagicHat += nHat;
        SaveLoad::SaveGame();
    }

    // 2. The doubled number replaces the single one on the awarded hat.
    if (x2) {
        if (engine::ui::Text* number = textNumHat.get()) {
            engine::Transform& t = number->transform();
            // The callback keeps a Ref and its own copy of the string, as it runs after the label
            // may have been destroyed.
            const engine::Ref<engine::ui::Text> label = number->GetRef<engine::ui::Text>();
            const std::string doubled = fmt::format("x{}", nHat);
            engine::SequenceHandle swap = engine::Tweens::Sequence();
            swap.Append(engine::DOScale(t, 0.0f, 0.15f))
                .AppendCallback([label, doubled] {
                    // Changed while the label is at zero scale, so the switch itself is not seen.
                    if (engine::ui::Text* l = label.get()) l->text = doubled;
                    PlayRewardSound("change");
                })
                .Append(engine::DOScale(t, 1.0f, 0.15f))
                .AppendInterval(0.45f)
                .Append(engine::DOScale(t, 0.0f, 0.15f))
                .AppendInterval(0.1f)
                .SetTarget(engine::TweenTargetOf(t));
            // Lasts 1.0 s and leaves the label shrunk to nothing, so the number is out of the way
            // when the hats take off.
            co_await swap;
        }
    }

    // 3. The hats fly to the game's plain counter or to the pop-up's own.
    PlayRewardSound("happyWin");
    const engine::Ref<engine::GameObject> target = TargetObject();
    // Read once for all the hats, so they share one landing point even if the counter moves later.
    const engine::Vec3 to = target ? target->transform().position() : engine::Vec3::Zero();

    // 4. One hat after another; the last one is the awarded hat itself.
    hatsArrived_ = 0;
    // Set before the flights start, since FlyHat counts its arrivals against it.
    hatsToArrive_ = nHat;
    engine::GameObject* gift = hatGift.get();
    // The child named "Hat" is the picture that gets copied. Without it the earlier hats are empty
    // references, yet FlyHat still counts them as arrived.
    engine::GameObject* picture = ChildNamed(hatGift, "Hat");
    for (int i = 1; i <= nHat; ++i) {
        // The first hat leaves after kFlightLead and each later one kFlightStagger after the one
        // before, so the third waits kFlightLead plus two staggers.
        const float delay = static_cast<float>(i - 1) * kFlightStagger + kFlightLead;
        const bool last = i == nHat;
        engine::Ref<engine::GameObject> hat;
        if (last) {
            // With an award of one there are no copies and only this hat flies.
            hat = gift != nullptr ? gift->GetRef() : engine::Ref<engine::GameObject>();
        } else if (picture != nullptr && gift != nullptr) {
            // Copies become siblings of the awarded hat, not its children; otherwise they would be
            // moved and shrunk along with it when it flies.
            engine::GameObject* parent = gift->transform().parentObject();
            hat = engine::GameObject::Instantiate(*picture, parent);
            hat->SetName(fmt::format("FlyingHat {}", i));
            hat->transform().SetPosition(picture->transform().position());
            hat->transform().localScale = picture->transform().localScale;
        }
        // Hats given before the claim are already in the count: the counters then show the total.
        const int shown = hatsCreditedBefore ? data.numMagicHat : start + i;
        // Started without waiting, so the flights overlap; each carries the count to show when it
        // lands.
        StartCoroutine(FlyHat(hat, to, delay, shown, last));
    }

    // 5. Every hat has landed; the daily mode's prize holds a moment longer.
    if (nHat > 0) co_await engine::WaitUntil([this] { return hatsArrived_ >= hatsToArrive_; });
    // Waits before ClosePopup, so the daily mode's follow-up is also held back by this time.
    if (GetClaimType() == ClaimType::DailyMode) co_await engine::Wait(kDailyModeHold);

    // 6.
    ClosePopup();
}

// Takes its arguments by value, because the coroutine outlives the loop pass that started it and
// needs its own copies.
engine::Coroutine CanvasGameOverWonDailyMode::FlyHat(engine::Ref<engine::GameObject> hat, engine::Vec3 to,
                                                     float delay, int shown, bool last) {
    co_await engine::Wait(delay);
    if (engine::GameObject* h = hat.get()) {
        if (last) {
            // The number belongs to the awarded hat, so it goes away just as that hat takes off.
            if (engine::ui::Text* number = textNumHat.get()) number->gameObject().SetActive(false);
        }
        engine::Transform& t = h->transform();
        // Read after the delay, so the flight starts from where the hat is at that moment.
        const engine::Vec3 from = t.position();
        const engine::Vec3 startScale = t.localScale;
        const engine::Ref<engine::GameObject> guard = hat;
        engine::TweenHandle flight = engine::Tweens::To<float>(
            [] { return 0.0f; },
            [guard, from, to, startScale](float progress) {
                engine::GameObject* o = guard.get();
                if (o == nullptr) return;
                o->transform().SetPosition(CurvedFlightPoint(from, to, kFlightBend, progress));
                // Shrinks evenly with progress: full size at the start, 0.775 halfway and 0.55 on
                // landing.
                const float scale = 1.0f - 0.45f * progress;
                o->transform().localScale = {startScale.x * scale, startScale.y * scale, startScale.z};
            },
            1.0f, kFlightSeconds);
        flight.SetEase(engine::Ease::InOutSine).SetTarget(engine::TweenTargetOf(t));
        co_await flight;
        // Looked up again after the flight. The awarded hat is part of the screen and is only
        // hidden, while the copies made in ClaimSequence are destroyed.
        if (engine::GameObject* o = hat.get()) {
            if (last)
                o->SetActive(false);
            else
                engine::GameObject::Destroy(*o);
        }
    }
    // From here on the code runs even if the hat was empty or has gone. Skipping the count below
    // would leave ClaimSequence waiting for an arrival that never comes.
    PlayRewardSound("bestScore");
    UpdateTextMagicHat(shown);
    // Raised last, so the counters show the new number before ClaimSequence can go on to close.
    ++hatsArrived_;
}

// Called once per landing. The pulse and stars need a target, but the tap and the new number are
// given without one.
void CanvasGameOverWonDailyMode::UpdateTextMagicHat(int count) {
    if (const engine::Ref<engine::GameObject> target = TargetObject()) {
        if (engine::GameObject* parent = target->transform().parentObject()) {
            // The parent is pulsed so that whatever sits beside the number grows with it; a
            // counter without a parent does not pulse.
            engine::Transform& t = parent->transform();
            // A pulse still running ends first, so the counter always returns to its own size.
            (void)engine::DOComplete(t);
            // Must follow the completed pulse: read at the 1.05 peak, it would become the new
            // resting size and the next peak would be 1.1025.
            const engine::Vec3 normal = t.localScale;
            engine::Tweens::Sequence()
                .Append(engine::DOScale(t, normal * 1.05f, 0.1f))
                .Append(engine::DOScale(t, normal, 0.1f))
                .SetTarget(engine::TweenTargetOf(t));
        }
        // The stars belong to the game's own counter, so hats landing on the pop-up's counter get
        // only the pulse.
        if (TargetIsGameCounter()) {
            if (engine::GameObject* effect = GameController::instance->particleAddHatGiftSimple.get())
                PlayStarBurst(*effect, 1.4f, 0.45f);
        }
    }
    RewardHapticTap();
    TextMagicHat::UpdateAllInstances(count);
}

}  // namespace blockhat

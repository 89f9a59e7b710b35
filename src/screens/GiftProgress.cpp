// The gift progress bar of the game screen: how far the score has come towards the next checkpoint
// award, with a gift icon that lights up, blinks and finally bounces when the gift is there.
#include "screens/GiftProgress.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/GameController.h"
#include "core/GameControllerAudio.h"
#include "engine/Log.h"
#include "engine/sim/ParticleBurst.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenTargets.h"
#include "engine/tween/Tweens.h"

namespace blockhat {
namespace {

// Draws a score interval as a bar and drives the gift icon beside it. UpdateData turns the points
// into a share, ApplyLook picks the icon's picture and colour from it, and the bar's width is set
// at once or by a fill tween; an animated fill that ends full starts the waiting-gift state.
// haveGift_ and the loop handles decide which icon animation may run, and StopLoops clears them
// together. Awake has to run before a width is set, since it records the fill's left end and the
// icon's resting scale.
constexpr std::string_view kGiftAppeared = "Sounds/giftAppeared";
constexpr float kBlinkGlow = 1.2f;
constexpr float kHaveGiftGlow = 1.5f;
constexpr float kBlinkPeriod = 3.3f;
constexpr float kBlinkScale = 1.2f;
constexpr float kHaveGiftScale = 1.3f;
constexpr float kWobbleDegrees = 30.0f;

// The soft light's alpha for a glow strength (1 is the resting glow).
float GlowAlpha(float glow) {
    // Linear in the glow and clamped: the resting 1.0 gives 0.18, the blink's 1.2 gives 0.27, the
    // waiting gift's 1.5 gives 0.405, and 0.6 or less gives nothing.
    return std::clamp(0.45f * (glow - 0.6f), 0.0f, 1.0f);
}

// The running game's sound and haptic switches; without a game, the defaults (both on).
const GameControllerAudio& Audio() {
    static const GameControllerAudio fallback;
    if (const GameController* controller = GameController::instance.get()) return controller->audio;
    return fallback;
}

}  // namespace

GiftProgress::Look GiftProgress::LookFor(float percent) {
    // The lower bound belongs to Disabled and the upper one to Bright: 0.2 is still Disabled, 0.7
    // already Bright. Negative shares fall into Disabled, shares above 1 into Bright.
    if (percent <= kDisabledUpTo) return Look::Disabled;
    if (percent < kBlinkFrom) return Look::Grey;
    return Look::Bright;
}

void GiftProgress::Awake() {
    if (engine::SpriteRenderer* gift = spGift.get()) startScaleGift = gift->transform().localScale;
    // The fill's starting x is taken as its left end, so it must be read before SetBarWidth moves
    // it.
    if (engine::SpriteRenderer* bar = spProgress.get()) barLeft_ = bar->transform().localPosition.x;
    SetBarWidth(0.0f);
    SetGlow(1.0f);
    if (engine::GameObject* h = halo.get()) h->SetActive(false);
}

void GiftProgress::OnDestroy() {
    StopLoops();
    KillBarTweens();
}

void GiftProgress::UpdateData(int points, int checkpointStart, int checkpointToComplete, bool anim) {
    engine::Log::Debug("gift progress: points {}", points);
    engine::Log::Debug("gift progress: checkpoint start {}", checkpointStart);
    engine::Log::Debug("gift progress: checkpoint length {}", checkpointToComplete);
    // For 130 points in an interval that starts at 100 and is 50 long, this draws 30 out of 50, a
    // share of 0.6.
    UpdateData(points - checkpointStart, checkpointToComplete, anim);
}

void GiftProgress::UpdateData(int deltaPoints, int checkpointToComplete, bool anim) {
    currentDeltaPoints = deltaPoints;
    currentCheckpoint = checkpointToComplete;
    // A zero-length interval would divide by zero; it reads as an empty bar.
    const float percent = checkpointToComplete > 0
                              ? static_cast<float>(deltaPoints) / static_cast<float>(checkpointToComplete)
                              : 0.0f;
    // Redrawn at once for a new interval: a gift that was waiting has been handed out.
    if (!anim && percent < 1.0f && haveGift_) {
        // Clears haveGift_ before ApplyLook runs, so that a new interval already at 0.7 or more
        // can start blinking.
        StopLoops();
        if (engine::GameObject* h = halo.get()) h->SetActive(false);
    }
    ApplyLook(percent);

    // The look and the completion test use the raw share; only the width is clamped. A share of
    // 0.6 gives 3.42 units, 1.2 gives the full 5.7.
    const float width = std::clamp(percent * PROGRESS_FULL, 0.0f, PROGRESS_FULL);
    if (fill_.IsActive()) fill_.Kill();
    if (!anim) {
        SetBarWidth(width);
        return;
    }
    // The callbacks hold a Ref and test it on each call, since the tween may outlive the
    // component. The getter reads barWidth_, so a new fill carries on from the width on screen.
    const engine::Ref<GiftProgress> self = GetRef<GiftProgress>();
    fill_ = engine::Tweens::To<float>([self] { return self.get() != nullptr ? self.get()->barWidth_ : 0.0f; },
                                      [self](float w) {
                                          if (GiftProgress* me = self.get()) me->SetBarWidth(w);
                                      },
                                      width, kFillSeconds)
                .SetTarget(engine::TweenTargetOf(*this))
                .OnComplete([self, percent] {
                    GiftProgress* me = self.get();
                    if (me == nullptr || percent < 1.0f) return;
                    Audio().Play(kGiftAppeared);
                    me->StartHaveGift();
                });
}

void GiftProgress::ApplyLook(float percent) {
    look_ = LookFor(percent);
    engine::SpriteRenderer* gift = spGift.get();
    switch (look_) {
        case Look::Disabled:
            if (gift != nullptr) {
                gift->sprite = spriteGiftDisable;
                gift->color = engine::Color::White().WithAlpha(gift->color.a);
            }
            SetGlow(1.0f);
            break;
        case Look::Grey: {
            // The brightness rises with the share, from just above 0.44 at 0.2 to just under 0.79
            // at 0.7, before Bright jumps to full white.
            const float level = percent * 0.7f + 0.3f;
            if (gift != nullptr) {
                gift->sprite = spriteGiftEnable;
                gift->color = engine::Color{level, level, level, 1.0f};
            }
            break;
        }
        case Look::Bright:
            if (gift != nullptr) {
                gift->sprite = spriteGiftEnable;
                gift->color = engine::Color::White();
            }
            // A further update while Bright leaves a running blink alone, and a waiting gift keeps
            // its own animation.
            if (!seqTweenBlink.IsActive() && !haveGift_) StartBlink();
            break;
    }
}

void GiftProgress::SetBarWidth(float width) {
    barWidth_ = width;
    engine::SpriteRenderer* bar = spProgress.get();
    if (bar == nullptr) return;
    // The fill grows from the frame's left end; with no width it is not drawn at all.
    bar->size.x = width;
    // The fill is placed by its centre, so it moves right by half its width to hold the left end
    // still: with the left end at -2.85, a width of 3.42 puts the centre at -1.14.
    bar->transform().localPosition.x = barLeft_ + width * 0.5f;
    bar->gameObject().SetActive(width > 0.0f);
}

void GiftProgress::SetGlow(float value) {
    glow_ = value;
    if (engine::SpriteRenderer* light = spGlow.get()) light->SetAlpha(GlowAlpha(value));
}

void GiftProgress::StartBlink() {
    engine::SpriteRenderer* gift = spGift.get();
    if (gift == nullptr) return;
    engine::Transform& icon = gift->transform();
    const engine::Ref<GiftProgress> self = GetRef<GiftProgress>();
    const float base = glow_;
    auto glowTo = [self](float to, float seconds) {
        return engine::Tweens::To<float>([self] { return self.get() != nullptr ? self.get()->glow_ : 1.0f; },
                                         [self](float g) {
                                             if (GiftProgress* me = self.get()) me->SetGlow(g);
                                         },
                                         to, seconds);
    };
    auto loop = engine::Tweens::Sequence();
    // A joined tween starts together with the one appended before it, so the glow rises during the
    // first swing and falls back while the icon straightens. The swell follows, then a pause of
    // 3.3 - 0.7 = 2.6 seconds.
    loop.Append(glowTo(kBlinkGlow, 0.2f));
    loop.Join(engine::DOLocalRotate(icon, -kWobbleDegrees, 0.1f));
    loop.Append(engine::DOLocalRotate(icon, kWobbleDegrees, 0.2f));
    loop.Append(engine::DOLocalRotate(icon, 0.0f, 0.1f));
    loop.Join(glowTo(base, 0.2f));
    loop.Append(engine::DOScale(icon, startScaleGift * kBlinkScale, 0.15f));
    loop.Append(engine::DOScale(icon, startScaleGift, 0.15f));
    loop.AppendInterval(kBlinkPeriod - 0.7f);
    loop.SetLoops(-1);
    loop.SetTarget(engine::TweenTargetOf(*this));
    seqTweenBlink = loop.AsTween();
}

void GiftProgress::StartHaveGift() {
    if (seqTweenBlink.IsActive()) seqTweenBlink.Kill();
    engine::SpriteRenderer* gift = spGift.get();
    if (gift == nullptr) return;
    haveGift_ = true;
    engine::Transform& icon = gift->transform();
    // The blink may have been killed halfway, with the icon tilted or swollen, so the pose is put
    // back before the wobble starts.
    icon.localEulerZ = 0.0f;
    icon.localScale = startScaleGift;
    SetGlow(kHaveGiftGlow);
    if (engine::GameObject* h = halo.get()) h->SetActive(true);
    if (engine::GameObject* stars = parStar.get())
        if (auto* burst = stars->GetComponent<engine::ParticleBurst>()) burst->Emit();

    // A short wobble with a light tap, then the icon pulses until the award takes it.
    const engine::Ref<GiftProgress> self = GetRef<GiftProgress>();
    auto wobble = engine::Tweens::Sequence();
    wobble.Append(engine::DOLocalRotate(icon, -15.0f, 0.08f));
    wobble.Append(engine::DOLocalRotate(icon, 15.0f, 0.16f));
    wobble.Append(engine::DOLocalRotate(icon, 0.0f, 0.08f));
    wobble.SetTarget(engine::TweenTargetOf(*this));
    wobble.OnComplete([self] {
        GiftProgress* me = self.get();
        // StopLoops may have withdrawn the gift; without this test a pulse could start with no
        // gift waiting.
        if (me == nullptr || !me->haveGift_) return;
        Audio().Tap(engine::HapticStrength::Light);
        engine::SpriteRenderer* g = me->spGift.get();
        if (g == nullptr) return;
        me->seqTweenHaveGift = engine::DOScale(g->transform(), me->startScaleGift * kHaveGiftScale, 0.45f)
                                   .SetEase(engine::Ease::InOutSine)
                                   .SetLoops(-1, engine::LoopType::Yoyo)
                                   .SetTarget(engine::TweenTargetOf(*me));
    });
    // Kept so that StopLoops can end the wobble before its completion starts the pulse.
    haveGiftWobble_ = wobble.AsTween();
}

// Ends the icon's animations and puts it back upright at its resting scale. The halo and the glow
// are left as they are, so a caller that needs the halo off hides it itself.
void GiftProgress::StopLoops() {
    for (engine::TweenHandle* loop : {&seqTweenBlink, &seqTweenHaveGift, &haveGiftWobble_})
        if (loop->IsActive()) loop->Kill();
    seqTweenBlink = {};
    seqTweenHaveGift = {};
    haveGiftWobble_ = {};
    haveGift_ = false;
    if (engine::SpriteRenderer* gift = spGift.get()) {
        gift->transform().localEulerZ = 0.0f;
        gift->transform().localScale = startScaleGift;
    }
}

void GiftProgress::KillBarTweens() {
    if (fill_.IsActive()) fill_.Kill();
    fill_ = {};
    // The fades are started on the sprites and have no stored handle, so they are killed by
    // target; otherwise a fade from Hide could pull against one from Show.
    for (const engine::Ref<engine::SpriteRenderer>* part : {&spProgress, &spProgressContainer, &spGift})
        if (engine::SpriteRenderer* s = part->get()) engine::DOKill(*s);
}

void GiftProgress::Show() {
    if (engine::SpriteRenderer* gift = spGift.get()) gift->gameObject().SetActive(true);
    KillBarTweens();
    SetBarWidth(0.0f);
    StopLoops();
    if (engine::GameObject* h = halo.get()) h->SetActive(false);
    // Has to follow StopLoops, which would end a blink started here, and precede the alpha changes
    // below, since the Grey and Bright looks overwrite the icon's alpha along with its colour.
    UpdateData(currentDeltaPoints, currentCheckpoint, false);
    for (const engine::Ref<engine::SpriteRenderer>* part : {&spProgressContainer, &spProgress}) {
        if (engine::SpriteRenderer* s = part->get()) {
            s->SetAlpha(0.0f);
            (void)engine::DOFade(*s, 1.0f, kFadeSeconds);
        }
    }
    if (engine::SpriteRenderer* gift = spGift.get()) {
        gift->SetAlpha(0.0f);
        (void)engine::DOFade(*gift, 1.0f, kFadeSeconds);
    }
}

void GiftProgress::Hide() {
    if (engine::GameObject* h = halo.get()) h->SetActive(false);
    KillBarTweens();
    for (const engine::Ref<engine::SpriteRenderer>* part : {&spProgressContainer, &spProgress})
        if (engine::SpriteRenderer* s = part->get()) (void)engine::DOFade(*s, 0.0f, kFadeSeconds);
    // The icon vanishes at once while the bar fades. The last values are kept, and Show redraws
    // from them.
    if (engine::SpriteRenderer* gift = spGift.get()) gift->gameObject().SetActive(false);
}

void GiftProgress::Reset() {
    // currentCheckpoint stays, so a later Show draws an empty bar for the same interval.
    currentDeltaPoints = 0;
    KillBarTweens();
    StopLoops();
    look_ = Look::Disabled;
    if (engine::SpriteRenderer* gift = spGift.get()) {
        gift->sprite = spriteGiftDisable;
        gift->color = engine::Color::White();
    }
    SetGlow(1.0f);
    SetBarWidth(0.0f);
    if (engine::GameObject* h = halo.get()) h->SetActive(false);
}

}  // namespace blockhat

// The gift progress bar of the game screen: how far the score has come towards the next checkpoint
// award, with a gift icon that lights up, blinks and finally bounces when the gift is there.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenHandle.h"

namespace blockhat {

class GiftProgress : public engine::Clonable<GiftProgress> {
  public:
    // The bar's width in world units (before the object's scale) when full.
    static constexpr float PROGRESS_FULL = 5.7f;
    // Percent bounds of the icon's looks: disabled up to kDisabledUpTo, blinking from kBlinkFrom.
    static constexpr float kDisabledUpTo = 0.2f;
    static constexpr float kBlinkFrom = 0.7f;
    static constexpr float kFillSeconds = 0.5f;
    static constexpr float kFadeSeconds = 0.5f;

    enum class Look { Disabled, Grey, Bright };
    // The icon's look for a share of the interval (deltaPoints / checkpointToComplete).
    [[nodiscard]] static Look LookFor(float percent);

    // The gift icon and its two pictures.
    engine::Ref<engine::SpriteRenderer> spGift;
    std::string spriteGiftEnable = "Sprites/Gift/Icon";
    std::string spriteGiftDisable = "Sprites/Gift/IconDisabled";
    // The fill (only its width changes; it grows from the frame's left end) and the frame.
    engine::Ref<engine::SpriteRenderer> spProgress;
    engine::Ref<engine::SpriteRenderer> spProgressContainer;
    // A soft light behind the icon whose strength is the icon's glow.
    engine::Ref<engine::SpriteRenderer> spGlow;
    // Behind the gift once it is there, and its stars (a particle burst).
    engine::Ref<engine::GameObject> halo;
    engine::Ref<engine::GameObject> parStar;

    // The last values drawn, kept to redraw the bar.
    int currentDeltaPoints = 0;
    int currentCheckpoint = 0;
    engine::Vec3 startScaleGift{1.0f, 1.0f, 1.0f};

    void Awake() override;
    void OnDestroy() override;

    // Logs the three values, then draws points - checkpointStart out of checkpointToComplete.
    void UpdateData(int points, int checkpointStart, int checkpointToComplete, bool anim);
    // Draws deltaPoints out of checkpointToComplete: icon look, bar width (over 0.5 s when anim), and
    // the have-gift loop when an animated fill ends full.
    void UpdateData(int deltaPoints, int checkpointToComplete, bool anim);
    void Show();
    void Hide();
    void Reset();

    [[nodiscard]] Look look() const { return look_; }
    [[nodiscard]] float glow() const { return glow_; }
    [[nodiscard]] float barWidth() const { return barWidth_; }
    [[nodiscard]] bool blinking() const { return seqTweenBlink.IsActive(); }
    [[nodiscard]] bool haveGift() const { return haveGift_; }

    engine::TweenHandle seqTweenBlink;
    engine::TweenHandle seqTweenHaveGift;

  private:
    void ApplyLook(float percent);
    void SetBarWidth(float width);
    void SetGlow(float value);
    void StartBlink();
    void StartHaveGift();
    void StopLoops();
    void KillBarTweens();

    Look look_ = Look::Disabled;
    float glow_ = 1.0f;
    float barWidth_ = 0.0f;
    float barLeft_ = -PROGRESS_FULL * 0.5f;
    bool haveGift_ = false;
    engine::TweenHandle fill_;
    engine::TweenHandle haveGiftWobble_;
};

}  // namespace blockhat

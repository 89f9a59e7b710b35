// A prize gift that wobbles, hops and lands again, forever after a configured delay; StopAnim puts it
// back as it was.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/tween/TweenHandle.h"

namespace blockhat {

class DailyModeGiftAnim : public engine::Clonable<DailyModeGiftAnim> {
  public:
    static constexpr float kWobbleDegrees = 10.0f;
    static constexpr float kHopHeight = 0.8671875f;
    static constexpr float kRestSeconds = 0.25f;

    // Seconds before the first wobble.
    float delay = 0.0f;

    void Start() override;
    void OnDestroy() override;
    // Rewinds the gift to its resting place and angle and ends the animation.
    void StopAnim();

    [[nodiscard]] bool playing() const { return loop_.IsActive(); }

  private:
    engine::TweenHandle loop_;
    engine::Vec3 restPosition_;
    float restAngle_ = 0.0f;
};

}  // namespace blockhat

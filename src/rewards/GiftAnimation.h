// A resting gift that wobbles now and then to catch the eye: a ±10° wobble, then 5 s still, forever.
#pragma once

#include "engine/Component.h"
#include "engine/tween/TweenHandle.h"

namespace blockhat {

class GiftAnimation : public engine::Clonable<GiftAnimation> {
  public:
    static constexpr float kWobbleDegrees = 10.0f;
    static constexpr float kRestSeconds = 5.0f;

    void Start() override;
    void OnDestroy() override;

    [[nodiscard]] bool playing() const { return loop_.IsActive(); }

  private:
    engine::TweenHandle loop_;
};

}  // namespace blockhat
